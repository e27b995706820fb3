/*
 * Drives the browser with typed keys and checks the passage pane on rows 4 to 23 and the count
 * line on row 25. A rig is loaded with records and a topic opened with Return; later keys go
 * through resume, which carries on with the same browser and screen. Once the pane is filled down
 * to row 23, bottomLine is the line on that row and row 4 shows bottomLine - 19. Marks put on the
 * screen beforehand tell a redraw from a key that did nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

std::string Label(int i) {
  return std::string("Line ") + (i < 10 ? "0" : "") + std::to_string(i);
}

// A topic of endLine - 1 plain records labelled "Line 01" and on.
void OpenPassage(BrowserRig& rig, int endLine) {
  // The end line takes the number endLine itself, so an endLine of 45 means 44 records.
  std::string records;
  for (int i = 1; i < endLine; ++i) records += Record(Label(i));
  rig.data(IndexLine("Topic", 1, endLine - 1), records);
  rig.backend.type(kReturnKey);
  rig.run();
}

// Rows 4 to 23 show lines first to first + 19 of the passage from OpenPassage,
// lines past the end line as blank rows; record lines in textFg and the end
// line in accentFg on paneBg (colour scheme).
void ExpectPane(const BrowserRig& rig, int first) {
  const CellGrid& grid = rig.console.grid();
  const int endLine = rig.browser.endLine;
  for (int row = 4; row <= 23; ++row) {
    const int i = first + row - 4;
    SCOPED_TRACE("row " + std::to_string(row) + ", line " + std::to_string(i));
    if (i < endLine) {
      // A blank in column 26, a record of 50 characters and three blanks make up the 54 cells.
      ASSERT_EQ(Printable(grid, row, 26, 79), " " + Record(Label(i)) + "   ");
      // Columns 78 and 79 hold blanks that a one-line scroll does not move.
      ASSERT_EQ(AttributeMap(grid, row, "t=0x1b", 27, 77), std::string(51, 't'));
    } else if (i == endLine) {
      ASSERT_EQ(Printable(grid, row, 26, 79), " " + kEndLine + "  ");
      ASSERT_EQ(AttributeMap(grid, row, "a=0x1e", 27, 77), std::string(51, 'a'));
    } else {
      ASSERT_EQ(Printable(grid, row, 26, 79), std::string(54, ' '));
    }
  }
}

// A cell no key of the pane writes unless it redraws or scrolls row 5.
void Tamper(BrowserRig& rig) {
  rig.console.grid().at(5, 40) = Cell{'#', 0x07};
  // This mark sits on the count line, where it shows whether Home wrote that line again.
  rig.console.grid().at(25, 3) = Cell{'#', 0x07};
}

TEST(ScripturePane, LineRulesColourEveryCell) {
  struct Row {
    const char* what;
    std::string record;
    int accent;  // cells from column 27 in accentFg; the rest of 53 in textFg
  };
  // The accent of a reference runs two cells past its first colon: a colon at 9 gives 11, at 50
  // gives 52 and at 4 gives 6. Without a colon it is 0. A < colours all 53 cells of a plain
  // record, but in a reference the colon rule wins, so "Mark 4:3 <Hearken>" gives 10.
  const std::vector<Row> rows = {
      {"reference, colon at 9", ReferenceRecord("Psalm 1:1 Blessed is the man"), 11},
      {"line with <", Record("   < see also Hope >"), 53},
      {"plain line after a < line", Record("that walketh not in the counsel"), 0},
      {"reference without a colon", ReferenceRecord("Jude one, no colon here"), 0},
      {"reference holding <", ReferenceRecord("Mark 4:3 <Hearken>"), 10},
      {"colon in byte 50", ReferenceRecord(std::string(48, 'x') + ":"), 52},
      {"first colon before the marker", Record("v 2:1 then \xff Luke 2:4 text"), 6},
  };
  std::string records;
  for (const auto& r : rows) records += r.record;
  struct Scheme {
    bool monochrome;
    int accent;
    int text;
  };
  for (const auto& s : {Scheme{false, 0x1e, 0x1b}, Scheme{true, 0x0e, 0x02}}) {
    SCOPED_TRACE(s.monochrome ? "monochrome" : "colour");
    BrowserRig rig(s.monochrome);
    rig.data(IndexLine("Kinds", 1, static_cast<int>(rows.size())), records);
    rig.backend.type(kReturnKey);
    rig.run();
    const CellGrid& grid = rig.console.grid();
    // The legend is written in decimal here, so 0x1e and 0x1b become a=30 t=27.
    const std::string legend = "a=" + std::to_string(s.accent) + " t=" + std::to_string(s.text);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(rows[k].what);
      const int row = static_cast<int>(k) + 4;
      std::string shown = rows[k].record + "   ";
      // The marker byte is part of the record but shows as a blank, so the expected text needs the
      // same change.
      for (char& c : shown) c = c == '\xff' ? ' ' : c;
      EXPECT_EQ(Printable(grid, row, 27, 79), shown);
      EXPECT_EQ(grid.at(row, 26).ch, ' ');
      EXPECT_EQ(AttributeMap(grid, row, legend, 27, 79),
                std::string(rows[k].accent, 'a') + std::string(53 - rows[k].accent, 't'));
    }
    // Seven records fill rows 4 to 10, which puts the end line on row 11 and the first blank row
    // at 12.
    const int endRow = static_cast<int>(rows.size()) + 4;
    EXPECT_EQ(Printable(grid, endRow, 27, 77), kEndLine);
    EXPECT_EQ(AttributeMap(grid, endRow, legend, 27, 77), std::string(51, 'a'));
    EXPECT_EQ(Printable(grid, endRow + 1, 26, 79), std::string(54, ' '));
  }
}

TEST(ScripturePane, CountLineTellsTheScripturesFound) {
  struct Case {
    int references;
    const char* counted;
  };
  for (const auto& c : {Case{12, " 12 Scriptures found."}, Case{0, " 0 Scriptures found."}}) {
    SCOPED_TRACE(c.counted);
    std::string records;
    for (int k = 1; k <= 14; ++k) {
      records += k <= c.references ? ReferenceRecord("Acts 2:" + std::to_string(k)) : Record("x");
    }
    BrowserRig rig;
    rig.data(IndexLine("Counted", 1, 14), records);
    rig.backend.type(kReturnKey);
    rig.run();
    const std::string counted = c.counted;
    std::string row = counted + "         Use arrow keys to scroll or choose menu option.";
    // The length is taken before padding because the colours depend on it. The hint follows the
    // count directly, so it ends at column 77 after 21 characters of count and at 76 after 20.
    const std::size_t used = row.size();
    row.resize(kScreenColumns, ' ');
    EXPECT_EQ(Printable(rig.console.grid(), 25), row);
    EXPECT_EQ(AttributeMap(rig.console.grid(), 25, "w=0x0f y=0x0e"),
              std::string(counted.size(), 'w') + std::string(used - counted.size(), 'y') +
                  std::string(kScreenColumns - used, 'w'));
    if (c.references == 12) {
      EXPECT_EQ(used, 77u);  // the hint ends at column 77
    }
  }
}

TEST(ScripturePane, WorkedExampleOfFortyFiveLines) {
  struct Step {
    const char* what;
    std::vector<KeyString> keys;
    int bottomLine;
    bool changes;  // false: the screen stays as it was
  };
  const std::vector<Step> steps = {
      {"Down, six times", std::vector<KeyString>(6, kDownKey), 26, true},
      {"PgDn with exactly 19 lines left", {kPgDnKey}, 46, true},
      {"Down past the end", {kDownKey}, 46, false},
      {"Up", {kUpKey}, 45, true},
      {"PgDn on the last page", {kPgDnKey}, 45, false},
      {"PgUp", {kPgUpKey}, 25, true},
      {"PgUp below line 1", {kPgUpKey}, 20, true},
      {"PgDn", {kPgDnKey}, 40, true},
      {"PgDn clamped to the end", {kPgDnKey}, 45, true},
      {"End", {kEndKey}, 45, true},
      {"Home", {kHomeKey}, 20, true},
  };
  BrowserRig rig;
  OpenPassage(rig, 45);
  ASSERT_EQ(rig.browser.endLine, 45);
  EXPECT_EQ(rig.browser.bottomLine, 20);
  ExpectPane(rig, 1);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const CellGrid clean = rig.console.grid();
    // Marks go in where nothing may change, and before Home, which must wipe them out. A one-line
    // scroll would carry the row 5 mark along to row 4 or 6, so those steps go without.
    if (!step.changes || step.keys.front() == kHomeKey) Tamper(rig);
    const CellGrid before = rig.console.grid();
    rig.resume(State::CommandLoop, step.keys);
    EXPECT_EQ(rig.browser.bottomLine, step.bottomLine);
    if (step.changes) {
      ExpectPane(rig, step.bottomLine - 19);
    } else {
      EXPECT_TRUE(rig.console.grid() == before);
      // The marks are taken out again, or the next step's ExpectPane could meet them.
      rig.console.grid() = clean;
    }
  }
  // Home wrote the count line again.
  EXPECT_EQ(Printable(rig.console.grid(), 25, 1, 20), " 0 Scriptures found.");
}

TEST(ScripturePane, ScrollKeysAtTheEdgesOfShortPassages) {
  struct Case {
    int endLine;
    std::vector<KeyString> setUp;
    KeyString key;
    bool acts;
    int bottomLine;
    int first;  // the line on row 4 afterwards
  };
  // A passage opens with bottomLine at 20 or at endLine + 1, whichever is less: 6 gives 7 and 19
  // gives 20. In the last two cases PgDn goes to 40 and Down to 41, and PgUp takes off 20, which
  // leaves 21 and 20.
  const std::vector<Case> cases = {
      {20, {}, kDownKey, false, 20, 1},
      {20, {}, kUpKey, false, 20, 1},
      {20, {}, kPgDnKey, false, 20, 1},
      {20, {}, kEndKey, false, 20, 1},
      {20, {}, kHomeKey, true, 20, 1},
      {20, {}, kPgUpKey, true, 20, 1},
      {21, {}, kDownKey, true, 21, 2},
      {21, {kDownKey}, kDownKey, false, 21, 2},
      {21, {}, kEndKey, true, 21, 2},
      {21, {}, kUpKey, false, 20, 1},
      {21, {}, kPgDnKey, true, 21, 2},
      {19, {}, kDownKey, false, 20, 1},
      {19, {}, kUpKey, false, 20, 1},
      {19, {}, kPgDnKey, false, 20, 1},
      {19, {}, kEndKey, false, 20, 1},
      {19, {}, kHomeKey, true, 20, 1},
      {19, {}, kPgUpKey, true, 20, 1},
      {6, {}, kDownKey, false, 7, 1},
      {6, {}, kUpKey, false, 7, 1},
      {6, {}, kPgDnKey, false, 7, 1},
      {6, {}, kEndKey, false, 7, 1},
      {6, {}, kHomeKey, false, 7, 1},
      {6, {}, kPgUpKey, true, 7, 1},
      {60, {kPgDnKey, kDownKey}, kPgUpKey, true, 21, 2},
      {60, {kPgDnKey}, kPgUpKey, true, 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("endLine " + std::to_string(c.endLine) + ", scan code " +
                 std::to_string(ScanCode(c.key)) + " after " + std::to_string(c.setUp.size()) +
                 " keys");
    BrowserRig rig;
    OpenPassage(rig, c.endLine);
    rig.resume(State::CommandLoop, c.setUp);
    const bool scrolls = c.key == kDownKey || c.key == kUpKey;
    // A scroll key that acts moves row 5 instead of redrawing it, so a mark there would fail
    // ExpectPane. For the other keys that act, the row 5 mark must be gone afterwards.
    if (!(c.acts && scrolls)) Tamper(rig);
    const CellGrid before = rig.console.grid();
    rig.resume(State::CommandLoop, {c.key});
    EXPECT_EQ(rig.browser.bottomLine, c.bottomLine);
    if (c.acts) {
      ExpectPane(rig, c.first);
    } else {
      EXPECT_TRUE(rig.console.grid() == before);
    }
    if (c.acts && c.key == kHomeKey) {
      EXPECT_EQ(Printable(rig.console.grid(), 25, 1, 20), " 0 Scriptures found.");
    }
  }
}

// 18 records fill rows 4 to 21 and the end line takes row 22. bottomLine still counts the blank
// row 23, which is why it is 20 and not 19.
TEST(ScripturePane, NineteenLinesLeaveRowTwentyThreeBlank) {
  BrowserRig rig;
  OpenPassage(rig, 19);
  EXPECT_EQ(rig.browser.bottomLine, 20);
  EXPECT_EQ(Printable(rig.console.grid(), 22, 27, 77), kEndLine);
  EXPECT_EQ(Printable(rig.console.grid(), 23, 26, 79), std::string(54, ' '));
}

}  // namespace
}  // namespace lw::test
