#pragma once

#include <cstdint>
#include <optional>

namespace lw {

// The glyph that a PC screen shows for a code page 437 byte, as Unicode.
// Bytes 0 and 255 show as blanks; 1 to 31 and 127 as their PC glyphs.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte whose glyph is this code point, if any. Blanks map
// to 32.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// The printable ASCII character nearest to a byte's glyph, for a terminal
// whose character set lacks the glyph: a letter as its base letter (é as
// "e", æ as "a"), an arrow or pointer as the sign it points like (► as ">"),
// a frame line as "-", "|", "=" or "+". ASCII is itself, bytes 0 and 255
// are blanks.
char Cp437PlainForm(std::uint8_t byte);

}  // namespace lw
