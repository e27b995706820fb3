#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lw {

// What the terminal can show in colour.
enum class ColourDepth {
  None,     // attributes only: the monochrome display
  Eight,    // eight colours; bright foregrounds by bold
  Sixteen,  // sixteen foregrounds
};

// How one PC attribute byte shows on the terminal: curses colour numbers
// and the video attributes to add.
struct CellLook {
  int foreground = 7;  // curses colour, 0 to 15 (0 to 7 below Sixteen)
  int background = 0;  // curses colour, 0 to 7
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The curses colour of a PC palette colour (0 to 15): the PC counts blue,
// green, cyan, red where curses counts red, green, yellow, blue.
int CursesColour(int pcColour);

// The look of a cell attribute. Only backgrounds 0 to 7 exist, so the high
// bit of the background shows as the background below it (the highlight
// bar, black on white, is light grey behind black). Without colours a lit
// background shows as reverse video and a bright foreground as bold.
CellLook LookOf(std::uint8_t attribute, ColourDepth depth);

// The number of colour pairs a depth needs: one for each foreground and
// background it can show.
int PairCount(ColourDepth depth);
// The colour pair of a look. Pair 0 is fixed by curses; with fewer pairs
// than PairCount() + 1 it stands for light grey on black (the terminal is
// told so) and the pair of black on black takes that one's place.
int PairOf(const CellLook& look, ColourDepth depth, int availablePairs);

// For a terminal without UTF-8: the character of the VT100 alternate
// character set (as the terminfo "acsc" string names them) that stands for
// a line-drawing or block byte, double lines as single ones; 0 for others.
char AcsLetterOf(std::uint8_t byte);

// What a terminal cell shows for a code page 437 byte: a character of the
// locale, or a letter of the terminal's line-drawing set.
struct CellGlyph {
  char32_t character = U' ';
  char acsLetter = 0;  // not 0: this letter of the alternate character set
  bool operator==(const CellGlyph&) const = default;
};

// The glyph of a byte. Bytes 0 and 255 are blanks. In a locale that is not
// UTF-8, frame lines and shades come from the terminal's line-drawing set.
// Any other glyph shows as itself where `shows` says the locale has it in
// one cell, else as its nearest plain ASCII character; so every byte takes
// exactly one cell.
CellGlyph GlyphOf(std::uint8_t byte, bool utf8Locale, const std::function<bool(char32_t)>& shows);

// A terminfo string without its padding ("$<5>").
std::string WithoutPadding(std::string_view capability);

}  // namespace lw
