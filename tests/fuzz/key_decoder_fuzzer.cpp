// The key decoder of the terminal backend.
//
// Input: a first byte whose bit 0 chooses UTF-8 or not and whose bit 1
// chooses the mode; then either
// - raw mode: arbitrary bytes fed as they come, with a timeout (expire)
//   after every byte 0xfe, checked for well-formed keys; or
// - typing mode: each byte picks a key from a table of what a terminal
//   sends for it (a character, an escape sequence, a UTF-8 character, a
//   lone Esc followed by a pause), and the keys read back must be exactly
//   the keys typed.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "terminal/key_decoder.h"

using namespace lw;
using namespace lw::fuzz;

namespace {

struct Typed {
  const char* bytes;  // what the terminal sends
  int scanCode;       // the extended key it stands for, or 0
  const char* key;    // else the key string it stands for ("" for none)
  bool needsUtf8;     // a character only a UTF-8 terminal sends
};

const Typed kTyped[] = {
    {"\r", 0, "\r", false},
    {"\x7f", 0, "\b", false},
    {"\x1b", 0, "\x1b", false},
    {"\x1b[A", scan::kUp, "", false},
    {"\x1bOA", scan::kUp, "", false},
    {"\x1b[B", scan::kDown, "", false},
    {"\x1bOB", scan::kDown, "", false},
    {"\x1b[C", scan::kRight, "", false},
    {"\x1b[D", scan::kLeft, "", false},
    {"\x1b[H", scan::kHome, "", false},
    {"\x1b[1~", scan::kHome, "", false},
    {"\x1b[F", scan::kEnd, "", false},
    {"\x1b[4~", scan::kEnd, "", false},
    {"\x1b[2~", scan::kIns, "", false},
    {"\x1b[3~", scan::kDel, "", false},
    {"\x1b[5~", scan::kPgUp, "", false},
    {"\x1b[6~", scan::kPgDn, "", false},
    {"\x1bOP", scan::kF1, "", false},
    {"\x1b[15~", scan::kF1 + 4, "", false},
    {"\x1b[21~", scan::kF10, "", false},
    {"\x1b[1;5A", scan::kUp, "", false},
    {"\x1b[6;2~", scan::kPgDn, "", false},
    {"\xc3\xa9", 0, "\x82", true},
    {"\xe2\x95\x90", 0, "\xcd", true},
    {"\xc3\xbc", 0, "\x81", true},
    {"\xe2\x82\xac", 0, "", true},
};
constexpr std::size_t kTypedCount = sizeof(kTyped) / sizeof(kTyped[0]);

std::vector<KeyString> Drain(KeyDecoder& decoder) {
  std::vector<KeyString> keys;
  while (auto key = decoder.take()) keys.push_back(*key);
  return keys;
}

void RawMode(bool utf8, Bytes& in) {
  KeyDecoder decoder(utf8);
  std::size_t fed = 0;
  std::vector<KeyString> keys;
  while (!in.empty()) {
    const std::uint8_t b = in.byte();
    if (b == 0xfe) {
      decoder.expire();
      Require(!decoder.pending(), "a timeout ends every pending sequence");
    } else {
      decoder.feed(b);
      ++fed;
    }
    for (KeyString& k : Drain(decoder)) keys.push_back(std::move(k));
  }
  decoder.expire();
  for (KeyString& k : Drain(decoder)) keys.push_back(std::move(k));
  Require(keys.size() <= fed, "no more keys than bytes");
  for (const KeyString& k : keys) {
    Require(k.size() == 1 || (k.size() == 2 && k[0] == '\0'),
            "a key is one character or 0 and a scan code");
    if (k.size() == 1) {
      const auto c = static_cast<std::uint8_t>(k[0]);
      Require(c != 0, "no key is a lone NUL");
      Require(utf8 || c < 128, "without UTF-8 no byte above 127 is typed");
      Require(c != 10 && c != 127, "line feed and delete arrive as Return and Backspace");
    }
  }
}

void TypingMode(bool utf8, Bytes& in) {
  KeyDecoder decoder(utf8);
  std::vector<KeyString> expected;
  while (!in.empty()) {
    const std::uint8_t b = in.byte();
    if (b < 0x80) {
      const char c = static_cast<char>(32 + b % 95);
      decoder.feed(static_cast<std::uint8_t>(c));
      expected.push_back(KeyString(1, c));
      continue;
    }
    const Typed& t = kTyped[(b - 0x80) % kTypedCount];
    decoder.feed(std::string_view(t.bytes));
    if (std::string_view(t.bytes) == "\x1b") decoder.expire();  // the pause after a lone Esc
    if (t.needsUtf8 && !utf8) continue;
    if (t.scanCode != 0) {
      expected.push_back(ExtendedKey(t.scanCode));
    } else if (*t.key != '\0') {
      expected.push_back(KeyString(t.key));
    }
  }
  Require(!decoder.pending(), "every typed sequence is complete");
  Require(Drain(decoder) == expected, "the keys read are the keys typed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t mode = in.byte();
  if (mode & 2) {
    TypingMode((mode & 1) != 0, in);
  } else {
    RawMode((mode & 1) != 0, in);
  }
  return 0;
}
