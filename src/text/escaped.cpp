#include "text/escaped.h"

#include <cstddef>

#include "text/utf8.h"

namespace lw {
namespace {

// The length of the well-formed UTF-8 sequence of a letter (U+00A0 and up)
// that starts at pos, or 0 when none starts there; the C1 controls, U+0080
// to U+009F, are no letters.
std::size_t LetterLength(std::string_view text, std::size_t pos) {
  std::size_t next = pos;
  const char32_t cp = DecodeUtf8(text, next);
  return next - pos > 1 && cp >= 0xA0 ? next - pos : 0;
}

}  // namespace

std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::size_t taken = 1;
    if (byte >= 0x20 && byte < 0x7f) {
      out.push_back(text[pos]);
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (const std::size_t letter = byte >= 0x80 ? LetterLength(text, pos) : 0) {
      out.append(text.substr(pos, letter));
      taken = letter;
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0f]);
    }
    pos += taken;
  }
  return out;
}

}  // namespace lw
