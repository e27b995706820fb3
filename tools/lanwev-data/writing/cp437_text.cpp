/*
 * Encodes UTF-8 text as code page 437 bytes and keeps a tally of what had to change. A code point
 * passes unchanged if it is printable ASCII or has a printable byte in the code page; otherwise it
 * gets a plain form if one is known, or a question mark. The tally grows over all encode calls on
 * one object, and report turns it into one line.
 */
#include "writing/cp437_text.h"

#include <cstdio>
#include <optional>

#include "text/cp437.h"
#include "text/utf8.h"

namespace lwd {
namespace {

// Plain forms of typographic signs.
std::optional<std::string_view> PlainForm(char32_t cp) {
  switch (cp) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x02BC:
      return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
      return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x200A:
    case 0x202F:
      return " ";
    case 0x00B6:  // a pilcrow marks a paragraph and is no part of the text
      return "";
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string Cp437Text::encode(std::string_view utf8, bool forRecords) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // DecodeUtf8 moves i past the bytes it read, which is why the loop has no step of its own.
    const char32_t cp = lw::DecodeUtf8(utf8, i);
    if (cp >= 32 && cp < 127 && !(forRecords && cp == '<')) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // Only the code page's printable bytes: its glyphs for control bytes
    // would not survive as text, and 255 is the reference marker.
    const int byte = cp >= 127 ? lw::UnicodeToCp437(cp).value_or(0) : 0;
    if (byte >= 128 && byte < 255) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    ++replaced_[cp];
    if (byte == 32) {
      out.push_back(' ');
    } else if (const auto plain = PlainForm(cp)) {
      // An empty plain form drops the character, while having no plain form leads to the question
      // mark below.
      out += *plain;
    } else {
      out.push_back('?');
    }
  }
  return out;
}

std::size_t Cp437Text::replacedCount() const {
  std::size_t n = 0;
  for (const auto& [cp, count] : replaced_) n += count;
  return n;
}

std::string Cp437Text::report() const {
  if (replaced_.empty()) return {};
  std::string out = std::to_string(replacedCount()) + " character" +
                    (replacedCount() == 1 ? "" : "s") + " replaced:";
  bool first = true;
  // The map's order lists code points ascending; %04X pads short ones, so 0xB6 shows as U+00B6.
  for (const auto& [cp, count] : replaced_) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    out += first ? " " : ", ";
    out += std::string(code) + " (" + std::to_string(count) + ")";
    first = false;
  }
  return out;
}

}  // namespace lwd
