/*
 * Turns a PC text cell, one attribute byte and one code page 437 byte, into what a curses terminal
 * can draw. The attribute goes through LookOf to a CellLook and then through PairOf to a pair
 * number, and both steps need the same colour depth. The character byte goes through GlyphOf,
 * which tries blanks, line-drawing letters, the real character and the plain ASCII form in that
 * order.
 */
#include "terminal/terminal_cells.h"

#include <array>

#include "text/cp437.h"

namespace lw {

int CursesColour(int pcColour) {
  // PC 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey.
  constexpr std::array<int, 8> kCurses = {0, 4, 2, 6, 1, 5, 3, 7};
  // The table swaps the red and blue bits of the low three, and the bright bit is added back
  // unchanged: PC 9, bright blue, gives 4 + 8 = 12.
  return kCurses[static_cast<std::size_t>(pcColour & 7)] + (pcColour & 8);
}

CellLook LookOf(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0f;
  const int background = (attribute >> 4) & 0x07;
  CellLook look;
  switch (depth) {
    case ColourDepth::None:
      look.reverse = background != 0;
      look.bold = foreground >= 8;
      break;
    case ColourDepth::Eight:
      // The bright bit is cut off here and comes back as bold: attribute 0x1E gives foreground 3,
      // background 4 and bold.
      look.foreground = CursesColour(foreground & 7);
      look.background = CursesColour(background);
      look.bold = foreground >= 8;
      break;
    case ColourDepth::Sixteen:
      look.foreground = CursesColour(foreground);
      look.background = CursesColour(background);
      break;
  }
  return look;
}

int PairOf(const CellLook& look, ColourDepth depth, int availablePairs) {
  if (depth == ColourDepth::None) return 0;
  const int foregrounds = depth == ColourDepth::Sixteen ? 16 : 8;
  const int index = look.background * foregrounds + look.foreground;
  if (availablePairs > PairCount(depth)) return index + 1;
  // With 64 pairs at depth Eight the numbers end at 63, so index + 1 would overrun. Indices 0 and
  // 7 trade places instead, which keeps each look on its own pair.
  constexpr int kGreyOnBlack = 7;
  if (index == kGreyOnBlack) return 0;
  return index == 0 ? kGreyOnBlack : index;
}

int PairCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::None:
      return 0;
    case ColourDepth::Eight:
      return 64;
    case ColourDepth::Sixteen:
      return 128;
  }
  return 0;
}

char AcsLetterOf(std::uint8_t byte) {
  switch (byte) {
    case 179:
    case 186:  // │ ║
      return 'x';
    case 196:
    case 205:  // ─ ═
      return 'q';
    case 218:
    case 201:
    case 213:
    case 214:  // ┌ ╔ ╒ ╓
      return 'l';
    case 191:
    case 187:
    case 184:
    case 183:  // ┐ ╗ ╕ ╖
      return 'k';
    case 192:
    case 200:
    case 212:
    case 211:  // └ ╚ ╘ ╙
      return 'm';
    case 217:
    case 188:
    case 190:
    case 189:  // ┘ ╝ ╛ ╜
      return 'j';
    case 195:
    case 204:
    case 198:
    case 199:  // ├ ╠ ╞ ╟
      return 't';
    case 180:
    case 185:
    case 181:
    case 182:  // ┤ ╣ ╡ ╢
      return 'u';
    case 194:
    case 203:
    case 209:
    case 210:  // ┬ ╦ ╤ ╥
      return 'w';
    case 193:
    case 202:
    case 207:
    case 208:  // ┴ ╩ ╧ ╨
      return 'v';
    case 197:
    case 206:
    case 216:
    case 215:  // ┼ ╬ ╪ ╫
      return 'n';
    case 176:
    case 177:
    case 178:  // ░ ▒ ▓
      return 'a';
    case 219:  // █
      return '0';
    default:
      return 0;
  }
}

CellGlyph GlyphOf(std::uint8_t byte, bool utf8Locale, const std::function<bool(char32_t)>& shows) {
  if (byte == 0 || byte == 255) return CellGlyph{U' '};
  if (!utf8Locale) {
    if (const char letter = AcsLetterOf(byte)) return CellGlyph{U' ', letter};
  }
  const char32_t glyph = Cp437ToUnicode(byte);
  // ASCII glyphs pass without a call to `shows`.
  if (glyph < 127 || shows(glyph)) return CellGlyph{glyph};
  return CellGlyph{static_cast<char32_t>(Cp437PlainForm(byte))};
}

std::string WithoutPadding(std::string_view capability) {
  std::string out;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      const auto close = capability.find('>', i);
      if (close != std::string_view::npos) {
        // The loop's ++i then steps past the '>', so "a$<5>b" gives "ab"; a "$<" with no '>' after
        // it is copied as it stands.
        i = close;
        continue;
      }
    }
    out.push_back(capability[i]);
  }
  return out;
}

}  // namespace lw
