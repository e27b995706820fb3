/*
 * Compares the first screen of the browser with a golden copy, cell by cell, for characters and
 * for attributes, under the colour and the monochrome scheme. The expected rows are built as text
 * in which letters stand for line-drawing bytes and for attributes, and two helpers turn the real
 * grid into the same notation so that a failure prints readable rows. Smaller tests cover a list
 * longer than the page, the numbers behind each colour role and the menu labels.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/colour_scheme.h"
#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

// Line-drawing bytes as letters, so a golden screen can be written as text.
std::string Symbols(const CellGrid& g, int row) {
  static const std::map<std::uint8_t, char> kSymbols = {
      {205, '='}, {179, '|'}, {213, 'F'}, {184, '7'}, {212, 'L'}, {190, 'J'}, {16, '>'}, {17, '<'}};
  std::string out;
  for (int c = 1; c <= kScreenColumns; ++c) {
    const std::uint8_t ch = g.at(row, c).ch;
    const auto it = kSymbols.find(ch);
    // A byte that is neither in the map nor printable ASCII becomes '#', so an unexpected symbol
    // shows up as a mismatch.
    out.push_back(it != kSymbols.end()   ? it->second
                  : ch >= 32 && ch < 127 ? static_cast<char>(ch)
                                         : '#');
  }
  return out;
}

// Each cell's attribute as the letter the expected map holds where it matches, else '?'.
std::string Letters(const CellGrid& g, int row, const std::string& expected,
                    const std::map<char, std::uint8_t>& legend) {
  std::string out;
  for (int c = 1; c <= kScreenColumns; ++c) {
    const char want = expected[static_cast<std::size_t>(c - 1)];
    // The comparison starts from the expected letter because attributes do not map back to one
    // letter: in monochrome 'w', 'l' and 'p' all stand for 0x07. A letter missing from the legend
    // makes at() throw.
    out.push_back(g.at(row, c).attr == legend.at(want) ? want : '?');
  }
  return out;
}

// The attributes that differ between the two schemes; those that both share are written straight
// into the legend.
struct Scheme {
  bool monochrome;
  std::uint8_t listFrame, name, paneFrame;
};

class StartUpScreen : public ::testing::TestWithParam<Scheme> {};

// Includes a name of exactly 20 characters, which fills its row, and one of 25, which is drawn as
// "A name longer than t".
const std::vector<std::string> kNames = {
    "Faith", "Hope", "ABCDEFGHIJKLMNOPQRST", "Love", "A name longer than twenty", "Peace", "Joy"};

TEST_P(StartUpScreen, CellByCell) {
  const Scheme scheme = GetParam();
  BrowserRig rig(scheme.monochrome);
  std::string index;
  for (std::size_t i = 0; i < kNames.size(); ++i) index += IndexLine(kNames[i], 1, 1);
  rig.data(index, Record("x"));
  rig.run();
  ASSERT_FALSE(rig.ended);
  // Mend: a long name is kept whole in the table.
  EXPECT_EQ(rig.browser.topics[5].name, "A name longer than twenty");

  // w: the first clear, 7 on 0; r: normalFg on 0; t: the title bar, 4 on 0;
  // l: 7 on listBg; n: listFg on listBg; p: 7 on paneBg; h: the highlight bar.
  const std::map<char, std::uint8_t> legend = {{'w', 0x07},        {'r', 0x02},
                                               {'t', 0x04},        {'l', scheme.listFrame},
                                               {'n', scheme.name}, {'p', scheme.paneFrame},
                                               {'h', 0xF0}};
  const std::string rule31(31, '=');
  const std::string paneBlank = "|" + std::string(54, ' ') + "|";
  const std::string paneAttrs(56, 'p');

  // Index 0 is left empty so that the index equals the screen row, which counts from 1.
  std::vector<std::string> text(26), attrs(26);
  text[1] = std::string(80, ' ');
  attrs[1] = std::string(80, 'r');
  // The widths add up to 31 + 1 + 15 + 1 + 31 + 1 = 80; the last cell lies outside the title bar
  // and keeps the colour of the first clear.
  text[2] = rule31 + ">" + " LANTERNWEAVER " + "<" + rule31 + " ";
  attrs[2] = std::string(79, 't') + "w";
  text[3] = "F[Topic Index]" + std::string(8, '=') + "7" + " " + "F[Scriptures]" +
            std::string(42, '=') + "7";
  attrs[3] = std::string(23, 'l') + "w" + paneAttrs;
  for (int row = 4; row <= 23; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 4);
    std::string shown = i < kNames.size() ? kNames[i].substr(0, 20) : "";
    std::string interior = " " + shown + std::string(20 - shown.size(), ' ');
    // The bar covers all 21 interior cells of row 4. On the other rows only the letters of the
    // name take the name colour, so "Hope" gives one 'l', four 'n' and sixteen 'l'.
    std::string interiorAttrs =
        row == 4 ? std::string(21, 'h')
                 : "l" + std::string(shown.size(), 'n') + std::string(20 - shown.size(), 'l');
    text[static_cast<std::size_t>(row)] = "|" + interior + "|" + " " + paneBlank;
    attrs[static_cast<std::size_t>(row)] = "l" + interiorAttrs + "l" + "w" + paneAttrs;
  }
  text[24] = "L" + std::string(21, '=') + "J" + " " + "L" + std::string(54, '=') + "J";
  attrs[24] = attrs[3];
  text[25] = "     Use cursor keys to select topic then press Return or press ESC to quit.    ";
  attrs[25] = std::string(5, 'w') + std::string(71, 'r') + std::string(4, 'w');

  const CellGrid& g = rig.console.grid();
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto r = static_cast<std::size_t>(row);
    // These lengths must hold before Letters runs, since it indexes the expected string for all 80
    // columns.
    ASSERT_EQ(text[r].size(), 80u);
    ASSERT_EQ(attrs[r].size(), 80u);
    EXPECT_EQ(Symbols(g, row), text[r]);
    EXPECT_EQ(Letters(g, row, attrs[r], legend), attrs[r]);
  }
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, StartUpScreen,
                         ::testing::Values(Scheme{false, 0x47, 0x4F, 0x17},
                                           Scheme{true, 0x07, 0x0F, 0x07}),
                         [](const auto& info) {
                           return info.param.monochrome ? "Monochrome" : "Colour";
                         });

TEST(StartUp, OnlyTheFirstTwentyNamesAreDrawn) {
  BrowserRig rig;
  std::string index;
  for (int i = 1; i <= 25; ++i) index += IndexLine("Topic" + std::to_string(i), 1, 1);
  rig.data(index, Record("x"));
  rig.run();
  EXPECT_EQ(rig.browser.topicCount, 25);
  // Rows 4 to 23 hold twenty names, so topic 20 lands on row 4 + 19 = 23, and row 24 must still be
  // the frame.
  EXPECT_EQ(Printable(rig.console.grid(), 23, 2, 22), " Topic20             ");
  EXPECT_EQ(rig.console.grid().at(24, 3).ch, 205);
  EXPECT_EQ(rig.browser.currentTopic, 1);
  EXPECT_EQ(rig.browser.currentRow, 4);
}

TEST(StartUp, ColourSchemeRoles) {
  const ColourScheme colour = ChooseColourScheme(false);
  const ColourScheme mono = ChooseColourScheme(true);
  const std::vector<std::int16_t> c = {colour.barFg,  colour.normalFg, colour.listFg,
                                       colour.listBg, colour.accentFg, colour.textFg,
                                       colour.paneBg};
  const std::vector<std::int16_t> m = {mono.barFg,    mono.normalFg, mono.listFg, mono.listBg,
                                       mono.accentFg, mono.textFg,   mono.paneBg};
  // The schemes differ in three roles only: listBg 4 or 0, textFg 11 or 2, and paneBg 1 or 0.
  EXPECT_EQ(c, (std::vector<std::int16_t>{0, 2, 15, 4, 14, 11, 1}));
  EXPECT_EQ(m, (std::vector<std::int16_t>{0, 2, 15, 0, 14, 2, 0}));
}

TEST(StartUp, MenuLabels) {
  const MenuLabels labels = TakeMenuLabels();
  // Element 0 is skipped; the labels are compared from index 1.
  EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.end()),
            (std::vector<std::string>{"New topic", "Save to diskfile", "Print Scriptures", "Quit",
                                      "Lumenquest", "Rootframe", "Harrowdeck", "Exit to DOS"}));
}

}  // namespace
}  // namespace lw::test
