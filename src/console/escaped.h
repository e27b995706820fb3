#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

namespace escaped_detail {

// The length of the UTF-8 sequence of a letter (U+00A0 and up) that starts
// text, or 0 when text does not start with one.
inline std::size_t LetterLength(std::string_view text) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead == 0xc2) {
    length = 2;
    low = 0xa0;  // U+0080 to U+009F are the C1 controls
  } else if (lead >= 0xc3 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // no overlong form
    if (lead == 0xed) high = 0x9f;  // no surrogate
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xbf) return 0;
  }
  return length;
}

}  // namespace escaped_detail

// Text from outside (a terminal type, a file name, a system's message) as it
// may be shown on standard error: control bytes and bytes that are not whole
// UTF-8 letters are written as \n, \r, \t or \xNN, so none of them can act on
// the terminal. Printable ASCII and UTF-8 letters stay as they are.
inline std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    std::size_t taken = 1;
    if (byte >= 0x20 && byte < 0x7f) {
      out.push_back(text.front());
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (const std::size_t letter = byte >= 0x80 ? escaped_detail::LetterLength(text) : 0) {
      out.append(text.substr(0, letter));
      taken = letter;
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0f]);
    }
    text.remove_prefix(taken);
  }
  return out;
}

}  // namespace lw
