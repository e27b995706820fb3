/*
 * Translates between code page 437 bytes and Unicode through constant tables, and gives each byte
 * a printable ASCII fallback. Byte to Unicode is a direct table lookup; the reverse has no table
 * of its own but searches the forward function, so a changed glyph entry alters both directions.
 * The fallback table is separate and must be kept in step by hand.
 */
#include "text/cp437.h"

#include <array>
#include <string_view>

namespace lw {
namespace {

// Code page 437 as the PC screen shows it. Bytes 32 to 126 are ASCII.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte minus 128: 0xC9 (201) reads entry 73, U+2554. The last entry, for byte 255, is a
// plain space.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020};

// Nearest plain forms, one row of sixteen bytes each.
constexpr std::array<std::string_view, 16> kPlainRows = {
    " oo*****#o#o+dd*",   // ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼'
    "><|!PS-|^v><L-^v",   // '►◄↕‼¶§▬↨↑↓→←∟↔▲▼'
    " !\"#$%&'()*+,-./",  // ASCII
    "0123456789:;<=>?",  "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno",
    "pqrstuvwxyz{|}~^",  // ⌂ last
    "CueaaaaceeeiiiAA",  // 'ÇüéâäàåçêëèïîìÄÅ'
    "EaAooouuyOUcLYPf",  // 'ÉæÆôöòûùÿÖÜ¢£¥₧ƒ'
    "aiounNao?--//!<>",  // 'áíóúñÑªº¿⌐¬½¼¡«»'
    ".:#|++++++|+++++",  // '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐'
    "++++-++++++++=++",  // '└┴┬├─┼╞╟╚╔╩╦╠═╬╧'
    "+++++++++++#####",  // '╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀'
    "asGpSsutFOOd8fen",  // 'αßΓπΣσµτΦΘΩδ∞φε∩'
    "=+><||/~o..vn2# ",  // '≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ '
};
// A row of the wrong length would shift glyphs or let a lookup run past its end. A missing row is
// caught too, as it would be an empty view.
static_assert([] {
  for (const auto row : kPlainRows) {
    if (row.size() != 16) return false;
  }
  return true;
}());

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  // Must come before the ASCII test, which would return the control character U+007F.
  if (byte == 127) return 0x2302;
  if (byte < 128) return byte;
  return kHigh[byte - 128];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<std::uint8_t>(codePoint);
  // No table holds the no-break space, so without this line it would find no byte.
  if (codePoint == 0x00A0) return 32;
  // Look-alikes that PC users typed with the code page's own glyphs.
  if (codePoint == 0x03B2) return 0xE1;  // beta as sharp s
  if (codePoint == 0x03BC) return 0xE6;  // mu as micro sign
  if (codePoint == 0x2126) return 0xEA;  // ohm sign as omega
  // Bytes 0 and 255 are left out because they show as blanks, and a blank maps to 32. Control
  // characters such as U+000A match no glyph and give nullopt.
  for (int b = 1; b < 255; ++b) {
    if (b == 32) continue;
    if (Cp437ToUnicode(static_cast<std::uint8_t>(b)) == codePoint)
      return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

char Cp437PlainForm(std::uint8_t byte) {
  // The high four bits pick the row and the low four the column: 0xCD is row 12, column 13, "=".
  return kPlainRows[byte / 16][byte % 16];
}

}  // namespace lw
