#include "cp437_text.h"

#include <cstdio>
#include <optional>

#include "console/cp437.h"

namespace lwd {
namespace {

// The next code point of UTF-8 text, or 0xFFFD for a byte that begins no
// well-formed sequence (that byte alone is used up).
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int length = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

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
    const char32_t cp = NextCodePoint(utf8, i);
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
