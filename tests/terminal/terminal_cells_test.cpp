/*
 * Checks how a code page 437 byte and its colour attribute become something a curses terminal can
 * show. The colour tests follow the path from a PC colour number to a curses one, from an
 * attribute to a look that fits the colour depth, and from a look to a pair number. The character
 * tests cover the line-drawing letters and the choice between a real glyph, such a letter and an
 * ASCII substitute. Each test builds its own data, so their order does not matter.
 */
#include "terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace lw {
namespace {

// PC numbers hold blue in bit 0 and red in bit 2, curses the other way round; green and the bright
// bit stay. So PC 3 (binary 011, cyan) becomes 6 (110), and PC 9 becomes 12.
TEST(TerminalCells, PcColoursBecomeCursesColours) {
  // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
  const std::vector<int> expected = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    EXPECT_EQ(CursesColour(pc), expected[static_cast<std::size_t>(pc)]);
  }
}

TEST(TerminalCells, AttributesShowByDepth) {
  struct Case {
    const char* name;
    std::uint8_t attribute;
    ColourDepth depth;
    CellLook look;
  };
  // The look lists foreground, background, bold and reverse. 0x1E is foreground 14 on background
  // 1: 14 becomes 11 with sixteen colours, but 3 plus bold with eight. The top background bit is
  // dropped at both depths, so background 12 counts as 4, which is curses red 1.
  const std::vector<Case> cases = {
      {"yellow on blue", 0x1E, ColourDepth::Sixteen, {11, 4, false, false}},
      {"yellow on blue, bright by bold", 0x1E, ColourDepth::Eight, {3, 4, true, false}},
      {"brown on cyan", 0x36, ColourDepth::Eight, {3, 6, false, false}},
      {"the highlight bar: black on light grey", 0xF0, ColourDepth::Sixteen, {0, 7, false, false}},
      {"background 12 shows as red", 0xC7, ColourDepth::Eight, {7, 1, false, false}},
      {"monochrome highlight bar is reverse", 0xF0, ColourDepth::None, {7, 0, false, true}},
      {"monochrome bright is bold", 0x0F, ColourDepth::None, {7, 0, true, false}},
      {"monochrome green on black is plain", 0x02, ColourDepth::None, {7, 0, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LookOf(c.attribute, c.depth), c.look);
  }
}

// Eight backgrounds times the foregrounds gives 128 or 64 looks. With pairs to spare they take
// numbers from 1 up; when the terminal has exactly as many pairs as looks, pair 0 has to serve
// too.
TEST(TerminalCells, EveryLookHasAPairOfItsOwn) {
  struct Case {
    ColourDepth depth;
    int foregrounds;
    int available;
    int highest;
  };
  const std::vector<Case> cases = {
      {ColourDepth::Sixteen, 16, 256, 128},
      {ColourDepth::Eight, 8, 256, 64},
      {ColourDepth::Eight, 8, 64, 63},  // pair 0 serves light grey on black
      {ColourDepth::Sixteen, 16, 128, 127},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.available);
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < c.foregrounds; ++fg) {
        const int pair = PairOf(CellLook{fg, bg}, c.depth, c.available);
        EXPECT_GE(pair, 0);
        EXPECT_LE(pair, c.highest);
        pairs.insert(pair);
      }
    }
    // A set drops duplicates, so a full count proves that no two looks share a pair.
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(8 * c.foregrounds));
    const bool zeroUsed = pairs.count(0) == 1;
    EXPECT_EQ(zeroUsed, c.available <= PairCount(c.depth));
    if (zeroUsed) {
      EXPECT_EQ(PairOf(CellLook{7, 0}, c.depth, c.available), 0);
    }
  }
}

TEST(TerminalCells, FrameBytesHaveAlternateCharacters) {
  struct Case {
    const char* name;
    std::vector<int> bytes;  // top-left, horizontal, top-right, vertical, bottom-left, bottom-right
  };
  const std::vector<Case> frames = {
      {"single", {218, 196, 191, 179, 192, 217}},
      {"double", {201, 205, 187, 186, 200, 188}},
      {"single horizontal, double vertical", {214, 196, 183, 186, 211, 189}},
      {"double horizontal, single vertical", {213, 205, 184, 179, 212, 190}},
  };
  // These are the letters curses uses for its alternate character set, in the order of the bytes
  // above: l is the top-left corner and j the bottom-right one. Double and mixed frames share the
  // single-line letters.
  const std::string letters = "lqkxmj";
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(AcsLetterOf(static_cast<std::uint8_t>(f.bytes[i])), letters[i]) << f.bytes[i];
    }
  }
  EXPECT_EQ(AcsLetterOf(206), 'n');
  EXPECT_EQ(AcsLetterOf(204), 't');
  EXPECT_EQ(AcsLetterOf(219), '0');
  // 0 means the byte has no letter. The byte 'q' must give 0 as well, or ordinary text would turn
  // into lines. The int{} keeps the list of one type, which the loop needs to deduce it.
  for (const int other : {int{'q'}, 16, 17, 130, 255, 0}) {
    EXPECT_EQ(AcsLetterOf(static_cast<std::uint8_t>(other)), 0) << other;
  }
}

// What three kinds of locale have: every glyph (UTF-8), Latin-1, ASCII.
bool AnyGlyph(char32_t) {
  return true;
}
bool Latin1(char32_t c) {
  return c < 0x100;
}
bool AsciiOnly(char32_t c) {
  return c < 0x80;
}

TEST(TerminalCells, GlyphsShowAsTheLocaleHasThem) {
  struct Case {
    const char* locale;
    bool utf8;
    bool (*shows)(char32_t);
    std::uint8_t byte;
    CellGlyph glyph;
  };
  // A glyph the locale can show wins; next comes a line-drawing letter beside a blank, and last an
  // ASCII substitute. The smiley row proves that shows is asked under UTF-8 too.
  const std::vector<Case> cases = {
      {"UTF-8", true, AnyGlyph, 0x82, {U'\u00e9'}},
      {"UTF-8", true, AnyGlyph, 205, {U'\u2550'}},
      {"UTF-8", true, AnyGlyph, 0x10, {U'\u25ba'}},
      {"UTF-8", true, AnyGlyph, 255, {U' '}},
      {"UTF-8 without a one-cell smiley", true, AsciiOnly, 1, {U'o'}},
      {"Latin-1", false, Latin1, 0x82, {U'\u00e9'}},
      {"Latin-1", false, Latin1, 0x91, {U'\u00e6'}},
      {"Latin-1", false, Latin1, 0xF8, {U'\u00b0'}},
      {"Latin-1", false, Latin1, 0x10, {U'>'}},
      {"Latin-1", false, Latin1, 0x11, {U'<'}},
      {"Latin-1", false, Latin1, 0xE4, {U'S'}},
      {"Latin-1", false, Latin1, 205, {U' ', 'q'}},
      {"Latin-1", false, Latin1, 0xDF, {U'#'}},
      {"ASCII", false, AsciiOnly, 0x82, {U'e'}},
      {"ASCII", false, AsciiOnly, 0x91, {U'a'}},
      {"ASCII", false, AsciiOnly, 0x14, {U'P'}},
      {"ASCII", false, AsciiOnly, 179, {U' ', 'x'}},
      {"ASCII", false, AsciiOnly, 0, {U' '}},
      {"ASCII", false, AsciiOnly, 'A', {U'A'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " byte " + std::to_string(c.byte));
    EXPECT_EQ(GlyphOf(c.byte, c.utf8, c.shows), c.glyph);
  }
}

TEST(TerminalCells, EveryByteShowsInOneCellOfTheLocale) {
  for (const auto shows : {AnyGlyph, Latin1, AsciiOnly}) {
    for (const bool utf8 : {true, false}) {
      for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const CellGlyph glyph = GlyphOf(static_cast<std::uint8_t>(b), utf8, shows);
        // A letter may appear only outside UTF-8.
        if (glyph.acsLetter != 0) {
          EXPECT_FALSE(utf8);
          EXPECT_EQ(glyph.acsLetter, AcsLetterOf(static_cast<std::uint8_t>(b)));
        } else {
          // Control codes and DEL would move the cursor or print nothing, so they must not come
          // out as characters. Printable ASCII passes without asking the locale.
          EXPECT_TRUE(glyph.character >= 32 && glyph.character != 127);
          EXPECT_TRUE(glyph.character < 127 || shows(glyph.character))
              << static_cast<unsigned>(glyph.character);
        }
      }
    }
  }
}

// A terminfo delay such as $<5> is an instruction to wait, not output. Only a closed $<...> is
// taken out; a lone $ or an unclosed one stays as text.
TEST(TerminalCells, PaddingIsTakenOut) {
  EXPECT_EQ(WithoutPadding("\x1b[H$<5>\x1b[2J$<50/*>"), "\x1b[H\x1b[2J");
  EXPECT_EQ(WithoutPadding("cost $5"), "cost $5");
  EXPECT_EQ(WithoutPadding("$<unclosed"), "$<unclosed");
}

}  // namespace
}  // namespace lw
