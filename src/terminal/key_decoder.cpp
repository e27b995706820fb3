#include "terminal/key_decoder.h"

#include <cwchar>

#include "text/cp437.h"
#include "text/utf8.h"

namespace lw {
namespace {

constexpr char kEscByte = '\x1b';
constexpr std::size_t kLongestSequence = 32;

bool IsFinal(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7e;
}
bool IsParameter(std::uint8_t b) {
  return b >= 0x20 && b <= 0x3f;
}

struct KnownSequence {
  const char* bytes;
  int scanCode;
};

// The strings of xterm and its kin (normal and application cursor mode),
// the Linux console and rxvt.
constexpr KnownSequence kKnown[] = {
    {"\x1b[A", scan::kUp},       {"\x1bOA", scan::kUp},       {"\x1b[B", scan::kDown},
    {"\x1bOB", scan::kDown},     {"\x1b[C", scan::kRight},    {"\x1bOC", scan::kRight},
    {"\x1b[D", scan::kLeft},     {"\x1bOD", scan::kLeft},     {"\x1b[H", scan::kHome},
    {"\x1bOH", scan::kHome},     {"\x1b[1~", scan::kHome},    {"\x1b[7~", scan::kHome},
    {"\x1b[F", scan::kEnd},      {"\x1bOF", scan::kEnd},      {"\x1b[4~", scan::kEnd},
    {"\x1b[8~", scan::kEnd},     {"\x1b[2~", scan::kIns},     {"\x1b[3~", scan::kDel},
    {"\x1b[5~", scan::kPgUp},    {"\x1b[6~", scan::kPgDn},    {"\x1bOP", scan::kF1},
    {"\x1bOQ", scan::kF1 + 1},   {"\x1bOR", scan::kF1 + 2},   {"\x1bOS", scan::kF1 + 3},
    {"\x1b[11~", scan::kF1},     {"\x1b[12~", scan::kF1 + 1}, {"\x1b[13~", scan::kF1 + 2},
    {"\x1b[14~", scan::kF1 + 3}, {"\x1b[15~", scan::kF1 + 4}, {"\x1b[17~", scan::kF1 + 5},
    {"\x1b[18~", scan::kF1 + 6}, {"\x1b[19~", scan::kF1 + 7}, {"\x1b[20~", scan::kF1 + 8},
    {"\x1b[21~", scan::kF10},    {"\x1b[[A", scan::kF1},      {"\x1b[[B", scan::kF1 + 1},
    {"\x1b[[C", scan::kF1 + 2},  {"\x1b[[D", scan::kF1 + 3},  {"\x1b[[E", scan::kF1 + 4},
};

}  // namespace

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {
  for (const auto& k : kKnown) sequences_.push_back({k.bytes, k.scanCode});
}

void KeyDecoder::addSequence(std::string_view bytes, int scanCode) {
  if (bytes.size() < 2 || bytes.front() != kEscByte) return;  // only escape sequences
  for (auto& s : sequences_) {
    if (s.bytes == bytes) {
      s.scanCode = scanCode;
      return;
    }
  }
  sequences_.push_back({std::string(bytes), scanCode});
}

void KeyDecoder::feed(std::string_view bytes) {
  for (const char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t byte) {
  if (!escape_.empty()) {
    escapeByte(byte);
    return;
  }
  if (!character_.empty()) {
    if (IsUtf8Continuation(byte)) {
      utf8Byte(byte);
      return;
    }
    character_.clear();  // a broken character is dropped
  }
  plain(byte);
}

void KeyDecoder::plain(std::uint8_t byte) {
  switch (byte) {
    case 0:
      return;
    case 27:
      escape_.assign(1, kEscByte);
      return;
    case 10:
    case 13:
      keys_.push_back(KeyString(1, kReturn));
      return;
    case 8:
    case 127:
      keys_.push_back(KeyString(1, kBackspace));
      return;
    default:
      break;
  }
  if (byte < 128) {
    keys_.push_back(KeyString(1, static_cast<char>(byte)));
    return;
  }
  if (!utf8_) {
    // A single-byte character set (ISO-8859-1 and the like): the locale
    // names the character; a byte it does not know is dropped.
    const std::wint_t wide = std::btowc(byte);
    if (wide != WEOF) emitCodePoint(static_cast<char32_t>(wide));
    return;
  }
  // A byte that begins no character is dropped.
  if (Utf8Length(byte) > 1) character_.assign(1, static_cast<char>(byte));
}

// A character is decoded once all its bytes are in; one that is not well
// formed (overlong, a surrogate, past U+10FFFF) is dropped.
void KeyDecoder::utf8Byte(std::uint8_t byte) {
  character_.push_back(static_cast<char>(byte));
  if (character_.size() < Utf8Length(static_cast<unsigned char>(character_[0]))) return;
  std::size_t end = 0;
  const char32_t codePoint = DecodeUtf8(character_, end);
  if (end == character_.size()) emitCodePoint(codePoint);
  character_.clear();
}

void KeyDecoder::emitCodePoint(char32_t codePoint) {
  const auto byte = UnicodeToCp437(codePoint);
  // The glyphs of the control bytes would act as Return, Esc or Backspace.
  if (!byte || *byte < 32 || *byte == 127) return;
  keys_.push_back(KeyString(1, static_cast<char>(*byte)));
}

void KeyDecoder::escapeByte(std::uint8_t byte) {
  if (escape_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      escape_.push_back(static_cast<char>(byte));
      return;
    }
    keys_.push_back(KeyString(1, kEsc));
    escape_.clear();
    feed(byte);  // Esc, then the byte as typed (another Esc starts afresh)
    return;
  }
  const bool csi = escape_[1] == '[';
  const bool complete = IsFinal(byte) && !(csi && escape_.size() == 2 && byte == '[');
  if (!complete && !IsParameter(byte) && byte != '[') {
    escape_.clear();  // a broken sequence is dropped
    feed(byte);
    return;
  }
  escape_.push_back(static_cast<char>(byte));
  if (const Sequence* s = find(escape_)) {
    keys_.push_back(ExtendedKey(s->scanCode));
    escape_.clear();
    return;
  }
  if (complete && !isPrefix(escape_)) {
    finishCsi();
    escape_.clear();
    return;
  }
  if (escape_.size() >= kLongestSequence) escape_.clear();
}

// An unknown sequence: one of the known keys with a modifier (Shift, Ctrl,
// Alt) counts as that key; anything else (mouse reports, focus events) is
// dropped.
void KeyDecoder::finishCsi() {
  const char introducer = escape_[1];
  const char final = escape_.back();
  const std::string params = escape_.substr(2, escape_.size() - 3);
  const auto semicolon = params.find(';');
  if (semicolon == std::string::npos) return;
  const std::string first = params.substr(0, semicolon);
  std::vector<std::string> candidates;
  if (introducer == '[') candidates.push_back("\x1b[" + first + final);
  if (first.empty() || first == "1") {
    candidates.push_back(std::string("\x1b[") + final);
    candidates.push_back(std::string("\x1bO") + final);
  }
  for (const auto& c : candidates) {
    if (const Sequence* s = find(c)) {
      keys_.push_back(ExtendedKey(s->scanCode));
      return;
    }
  }
}

void KeyDecoder::expire() {
  if (escape_.empty()) return;
  const std::string pendingBytes = escape_;
  escape_.clear();
  if (pendingBytes.size() > 2) return;  // a cut-off sequence is dropped
  keys_.push_back(KeyString(1, kEsc));
  if (pendingBytes.size() == 2) plain(static_cast<std::uint8_t>(pendingBytes[1]));
}

std::optional<KeyString> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  KeyString key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool KeyDecoder::isPrefix(std::string_view bytes) const {
  for (const auto& s : sequences_) {
    if (s.bytes.size() > bytes.size() &&
        std::string_view(s.bytes).substr(0, bytes.size()) == bytes) {
      return true;
    }
  }
  return false;
}

const KeyDecoder::Sequence* KeyDecoder::find(std::string_view bytes) const {
  for (const auto& s : sequences_) {
    if (s.bytes == bytes) return &s;
  }
  return nullptr;
}

}  // namespace lw
