/*
 * Drives the browser with scripted keys and checks how the command bar over an open passage
 * answers them: redraw, ignore, return to the topic list, quit, print or save. Browse writes the
 * data, queues the keys and runs; the tests then look at screen cells and the browser's fields. To
 * show which state a key led to, some tests go on with the same rig through resume, giving a state
 * and further keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

std::string Label(int i) {
  return std::string("Line ") + (i < 10 ? "0" : "") + std::to_string(i);
}

// Five topics over the same 30 records, four of them reference records.
void Data(BrowserRig& rig) {
  std::string index;
  for (int k = 1; k <= 5; ++k) index += IndexLine("Topic " + std::to_string(k), 1, 30);
  std::string records;
  for (int i = 1; i <= 30; ++i) {
    const bool reference = i == 3 || i == 9 || i == 15 || i == 27;
    records += reference ? ReferenceRecord(Label(i) + " 1:1") : Record(Label(i));
  }
  rig.data(index, records);
}

void Browse(BrowserRig& rig, const std::vector<KeyString>& keys) {
  Data(rig);
  for (const auto& key : keys) rig.backend.type(key);
  rig.run();
}

// Topic 3 chosen, the bar on row 6, its passage paged down once.
const std::vector<KeyString> kViewing = {kDownKey, kDownKey, kReturnKey, kPgDnKey};

std::vector<KeyString> Then(std::vector<KeyString> keys, const std::vector<KeyString>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// 69 characters for columns 8 to 76. Six blanks follow each label, which puts the next one 15, 22
// and 22 columns further on: 8, 23, 45, 67.
const std::string kCommandBar =
    "New topic      Save to diskfile      Print Scriptures      Quit      ";

void ExpectCommandBar(const CellGrid& grid) {
  EXPECT_EQ(Printable(grid, 1, 8, 76), kCommandBar);
  std::string attrs(69, 'n');
  // The first letter of each label has attribute 0x0e and the rest 0x02. Subtracting 8 turns a
  // screen column into an index of the string, so column 23 is index 15.
  for (const int column : {8, 23, 45, 67}) attrs[static_cast<std::size_t>(column - 8)] = 'a';
  EXPECT_EQ(AttributeMap(grid, 1, "a=0x0e n=0x02", 8, 76), attrs);
}

// Rows 1 and 25 of the topic list, the pane cleared, the passage erased, the
// bar back on topic 3; everything else as the list showed it before Return.
void ExpectBackInTheList(const BrowserRig& rig, int paneBlank) {
  // A second rig, in the same colour mode, moves to topic 3 without opening it and serves as the
  // expected screen, so the cells of the list need not be written out here.
  BrowserRig list(rig.backend.monochrome());
  Browse(list, {kDownKey, kDownKey});
  const CellGrid& grid = rig.console.grid();
  EXPECT_EQ(Printable(grid, 1), std::string(kScreenColumns, ' '));
  EXPECT_EQ(AttributeMap(grid, 1, "g=0x02"), std::string(kScreenColumns, 'g'));
  EXPECT_EQ(Printable(grid, 25), Padded(std::string(5, ' ') + kTopicStatusLine));
  EXPECT_EQ(AttributeMap(grid, 25, "g=0x02"), std::string(kScreenColumns, 'g'));
  for (int row = 2; row <= 24; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const bool interior = row >= 4 && row <= 23 && column >= 26 && column <= 79;
      const Cell want = interior ? Cell{' ', static_cast<std::uint8_t>(paneBlank)}
                                 : list.console.grid().at(row, column);
      // ASSERT leaves only this function at the first wrong cell; the calling test goes on.
      ASSERT_EQ(grid.at(row, column), want) << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(rig.browser.currentTopic, 3);
  EXPECT_EQ(rig.browser.currentRow, 6);
  for (int j = 1; j <= 201; ++j) ASSERT_TRUE(rig.browser.passage.line(j).empty()) << "line " << j;
}

TEST(CommandLoop, DrawsTheCommandBarOnRowOne) {
  for (const bool monochrome : {false, true}) {
    SCOPED_TRACE(monochrome ? "monochrome" : "colour");
    BrowserRig rig(monochrome);
    Browse(rig, {kReturnKey});
    ExpectCommandBar(rig.console.grid());
    EXPECT_EQ(Printable(rig.console.grid(), 1, 1, 7), std::string(7, ' '));
    EXPECT_EQ(Printable(rig.console.grid(), 1, 77, 80), std::string(4, ' '));
  }
}

TEST(CommandLoop, RedrawsTheBarBeforeEveryKeyAndLeavesTheRestOfRowOne) {
  for (const KeyString& key : {KeyString("x"), kDownKey, ExtendedKey(scan::kUp), kPgDnKey}) {
    SCOPED_TRACE(testing::PrintToString(key));
    TempFolder folder;
    EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
    // Row 1 is scribbled over as each key is read.
    ScribblingBackend backend(1, 1, 1, kScreenColumns, Cell{'#', 0x70});
    Console console(backend);
    // The console is built on the backend and the backend needs the console, so this link can only
    // be set once both exist, and it must be there before Run reads a key.
    backend.console = &console;
    Browser browser(console);
    std::string records;
    for (int i = 1; i <= 30; ++i) records += Record(Label(i));
    folder.write("LANWEV.INX", IndexLine("Topic", 1, 30));
    folder.write("LANWEV.DTA", records);
    for (const auto& k : {kReturnKey, key, key}) backend.type(k);
    // No key in the script ends the loop: Run leaves by this exception when a read finds the
    // script empty, after the bar was drawn for that read.
    EXPECT_THROW(browser.Run(), ScriptExhausted);
    ExpectCommandBar(console.grid());
    // Columns 1 to 7 and 77 to 80 lie outside the bar, so the scribble must survive there; a
    // redraw of the whole row would wipe it out.
    EXPECT_EQ(Printable(console.grid(), 1, 1, 7), "#######");
    EXPECT_EQ(Printable(console.grid(), 1, 77, 80), "####");
  }
}

TEST(CommandLoop, IgnoresOtherKeys) {
  BrowserRig before;
  Browse(before, kViewing);
  const std::vector<KeyString> ignored = {
      "x",
      "L",
      "R",
      "H",
      "E",
      "e",
      "a",
      "1",
      " ",
      kReturnKey,
      KeyString(1, '\t'),
      KeyString(1, kBackspace),
      ExtendedKey(scan::kF1),
      ExtendedKey(scan::kLeft),
      ExtendedKey(scan::kRight),
      ExtendedKey(scan::kIns),
      ExtendedKey(scan::kDel),
  };
  for (const auto& key : ignored) {
    SCOPED_TRACE(testing::PrintToString(key));
    BrowserRig rig;
    // Each key gets a new rig, so the effect of one cannot be masked by the next, and the full
    // grid must equal that of the run that stopped just before the key.
    Browse(rig, Then(kViewing, {key}));
    EXPECT_TRUE(rig.console.grid() == before.console.grid());
    EXPECT_EQ(rig.browser.bottomLine, before.browser.bottomLine);
    EXPECT_TRUE(rig.backend.printerDevice.bytes.empty());
    // Still on the command bar: n goes back to the list.
    rig.resume(State::CommandLoop, {"n"});
    EXPECT_EQ(Printable(rig.console.grid(), 25, 6, 76), kTopicStatusLine);
  }
}

TEST(CommandLoop, NnAndEscReturnToTheTopicList) {
  struct Case {
    KeyString key;
    bool monochrome;
    int paneBlank;  // 0 on paneBg
  };
  const std::vector<Case> cases = {
      {"N", false, 0x10}, {"n", false, 0x10}, {kEscKey, false, 0x10}, {"n", true, 0x00}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.key) + (c.monochrome ? " monochrome" : " colour"));
    BrowserRig rig(c.monochrome);
    Browse(rig, Then(kViewing, {c.key}));
    ExpectBackInTheList(rig, c.paneBlank);
    // The list reads keys again.
    rig.resume(State::TopicLoop, {kDownKey});
    EXPECT_EQ(rig.browser.currentTopic, 4);
  }
}

TEST(CommandLoop, QReturnsToTheListAndThenOpensTheExitMenu) {
  for (const KeyString& key : {KeyString("Q"), KeyString("q")}) {
    SCOPED_TRACE(key);
    BrowserRig rig;
    Browse(rig, Then(kViewing, {key}));
    EXPECT_EQ(Printable(rig.console.grid(), 1, 1, 17), "       Lumenquest");
    EXPECT_EQ(Printable(rig.console.grid(), 25),
              Padded(std::string(17, ' ') + "Press  ESC  to return to Lanternweaver Program."));
    EXPECT_EQ(rig.browser.currentTopic, 3);
    EXPECT_TRUE(rig.browser.passage.line(1).empty());
    for (int row = 4; row <= 23; ++row) {
      ASSERT_EQ(Printable(rig.console.grid(), row, 26, 79), std::string(54, ' ')) << row;
    }
    // Topic 3 sits on row 6; the highlight over its 21 columns, 2 to 22, stays while the exit menu
    // is open.
    EXPECT_EQ(AttributeMap(rig.console.grid(), 6, "b=0xf0", 2, 22), std::string(21, 'b'));

    // Esc leaves the reader in the list on the topic that was shown.
    rig.resume(State::ExitMenu, {kEscKey});
    ExpectBackInTheList(rig, 0x10);
  }
}

TEST(CommandLoop, LowerCaseLettersActLikeCapitals) {
  for (const char* key : {"P", "p"}) {
    SCOPED_TRACE(key);
    BrowserRig rig;
    Browse(rig, {kReturnKey, key});
    // Record 30 lies below the 20 lines the pane shows after Return, so finding it proves that
    // printing goes beyond the visible page.
    EXPECT_NE(rig.backend.printerDevice.bytes.find("Line 30"), std::string::npos);
    ExpectCommandBar(rig.console.grid());
    EXPECT_EQ(Printable(rig.console.grid(), 1, 1, 7), std::string(7, ' '));
  }
  for (const char* key : {"S", "s"}) {
    SCOPED_TRACE(key);
    BrowserRig prompt;
    Browse(prompt, {kReturnKey, key});
    EXPECT_EQ(Printable(prompt.console.grid(), 1, 1, 25), "Enter path and filename: ");
    // An empty name comes back to the command bar.
    BrowserRig rig;
    Browse(rig, {kReturnKey, key, kReturnKey});
    ExpectCommandBar(rig.console.grid());
    EXPECT_EQ(Printable(rig.console.grid(), 1, 1, 7), std::string(7, ' '));
  }
}

TEST(CommandLoop, NewTopicThenReturnLoadsThePassageAfresh) {
  BrowserRig rig;
  Browse(rig, Then(kViewing, {kDownKey, "N", kReturnKey}));
  EXPECT_EQ(rig.browser.currentTopic, 3);
  EXPECT_EQ(rig.browser.endLine, 31);
  EXPECT_EQ(rig.browser.referenceCount, 4);
  EXPECT_EQ(rig.browser.bottomLine, 20);
  const CellGrid& grid = rig.console.grid();
  for (int row = 4; row <= 23; ++row) {
    EXPECT_NE(Printable(grid, row, 27, 79).find(Label(row - 3)), std::string::npos) << row;
  }
  EXPECT_EQ(Printable(grid, 25, 1, 20), " 4 Scriptures found.");
  ExpectCommandBar(grid);
}

}  // namespace
}  // namespace lw::test
