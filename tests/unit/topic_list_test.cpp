/*
 * Drives the topic list with scripted keys and checks where the bar, the current topic and the
 * scrolled page end up. Most tests queue keys on a rig, run the browser until it has consumed
 * them, and then compare both its state and the drawn rows 4 to 23. Lists of fifty, twenty, fewer
 * than twenty and no topics exercise scrolling, the exact page and the short page. Other tests
 * cover colours, ignored keys, the way out to the exit menu and the redrawing of the bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

std::vector<KeyString> Repeat(const KeyString& key, int times) {
  return std::vector<KeyString>(static_cast<std::size_t>(times), key);
}

// The list is taken by value, so the caller's set-up keys stay unchanged.
std::vector<KeyString> Then(std::vector<KeyString> keys, const KeyString& key) {
  keys.push_back(key);
  return keys;
}

std::string Name(int k) {
  return "Topic " + std::to_string(k);
}

// An index of n topics named "Topic 1" to "Topic n", all over the one record.
std::string Topics(int n) {
  // With n = 0 the index is empty, which is how the empty table is made.
  std::string index;
  for (int k = 1; k <= n; ++k) index += IndexLine(Name(k), 1, 1);
  return index;
}

// Starts a browser over n topics and types the keys.
void Browse(BrowserRig& rig, int n, const std::vector<KeyString>& keys) {
  // The data and all keys must be in place before run, which reads both.
  rig.data(Topics(n), Record("Only record"));
  for (const auto& key : keys) rig.backend.type(key);
  rig.run();
}

// The 21 cells of a list row: a blank, the name, filling blanks.
std::string ListRow(const std::string& name) {
  // "Topic 1" gives one blank, seven letters and thirteen filling blanks. A name over 20
  // characters would be cut here.
  std::string row = " " + name;
  row.resize(21, ' ');
  return row;
}

// Rows 4 to 23 show topics top, top + 1, ... (blank past topic n), the bar
// (0 on 15) covers columns 2 to 22 of barRow, and every name outside the bar
// is in 15 on listBg (attribute `list`).
void ExpectList(const BrowserRig& rig, int top, int barRow, int n, int list = 0x4f) {
  const CellGrid& grid = rig.console.grid();
  const std::string legend = "b=0xf0 l=" + std::to_string(list);
  for (int row = 4; row <= 23; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    // With top 31, row 23 shows topic 31 + 23 - 4 = 50. A number outside 1 to n stands for a blank
    // row.
    const int k = top + row - 4;
    const std::string name = k >= 1 && k <= n ? Name(k) : "";
    EXPECT_EQ(Printable(grid, row, 2, 22), ListRow(name));
    const std::string attrs = AttributeMap(grid, row, legend, 2, 22);
    if (row == barRow) {
      EXPECT_EQ(attrs, std::string(21, 'b'));
    } else {
      // No cell outside barRow may carry the bar's attribute, which catches a bar that was moved
      // but not erased.
      EXPECT_EQ(attrs.find('b'), std::string::npos) << attrs;
      // Only the letters of the name are compared, starting after the leading blank; the blanks
      // around a name may have another foreground.
      EXPECT_EQ(attrs.substr(1, name.size()), std::string(name.size(), 'l'));
    }
  }
}

void ExpectState(const BrowserRig& rig, int row, int topic, int top) {
  EXPECT_EQ(rig.browser.currentRow, row);
  EXPECT_EQ(rig.browser.currentTopic, topic);
  // The topic on row 4 is worked out from the other two values: topic 50 on row 23 gives 50 - 23 +
  // 4 = 31.
  EXPECT_EQ(rig.browser.currentTopic - rig.browser.currentRow + 4, top);
}

std::string ExitPromptRow() {
  std::string row = std::string(17, ' ') + "Press  ESC  to return to Lanternweaver Program.";
  row.resize(kScreenColumns, ' ');
  return row;
}

// One case: the keys that bring the list into position, the key under test, and the row, topic and
// first topic expected afterwards.
struct Move {
  const char* what;
  std::vector<KeyString> setUp;
  KeyString key;
  int row;
  int topic;
  int top;
  int leftRow;  // a row the bar left, now wholly 15 on listBg; 0 for none
};

void CheckMoves(int n, const std::vector<Move>& moves) {
  for (const auto& m : moves) {
    SCOPED_TRACE(std::string(m.what) + ", " + std::to_string(n) + " topics");
    // Each case gets a new rig, so no case depends on where the one before it left the bar.
    BrowserRig rig;
    Browse(rig, n, Then(m.setUp, m.key));
    ExpectState(rig, m.row, m.topic, m.top);
    ExpectList(rig, m.top, m.row, n);
    if (m.leftRow != 0) {
      // 0x4f is 15 on 4, the list colours of the colour scheme, so these cases hold only for a rig
      // that is not monochrome.
      EXPECT_EQ(AttributeMap(rig.console.grid(), m.leftRow, "l=0x4f", 2, 22), std::string(21, 'l'));
    }
  }
}

TEST(TopicList, StartsWithTheBarOnTopicOneAndTheFirstTwentyNames) {
  BrowserRig rig;
  Browse(rig, 50, {});
  ExpectState(rig, 4, 1, 1);
  ExpectList(rig, 1, 4, 50);
}

// The last page starts at 50 - 19 = 31, so PgDn from 21 stops there instead of going to 41.
// Nineteen Downs put the bar on row 23 at topic 20; one more keeps the row, shows topic 21 and
// moves the first topic to 2. PgUp goes back twenty but not below 1: from 31 to 11, and from 2 to
// 1.
TEST(TopicList, KeysMoveTheBarThroughFiftyTopics) {
  CheckMoves(50, {
                     {"Down on the last topic", {kEndKey}, kDownKey, 23, 50, 31, 0},
                     {"Down inside the page", {}, kDownKey, 5, 2, 1, 4},
                     {"Down on row 23 scrolls up", Repeat(kDownKey, 19), kDownKey, 23, 21, 2, 22},
                     {"Up on the first topic", {}, kUpKey, 4, 1, 1, 0},
                     {"Up inside the page", Repeat(kDownKey, 3), kUpKey, 6, 3, 1, 7},
                     {"Up on row 4 scrolls down", {kPgDnKey}, kUpKey, 4, 20, 20, 0},
                     {"Home", {kEndKey}, kHomeKey, 4, 1, 1, 0},
                     {"End", {}, kEndKey, 23, 50, 31, 0},
                     {"PgDn to the next twenty", Repeat(kDownKey, 5), kPgDnKey, 4, 21, 21, 0},
                     {"PgDn short of a full page", {kPgDnKey}, kPgDnKey, 4, 31, 31, 0},
                     {"PgDn on the last page", {kEndKey}, kPgDnKey, 4, 31, 31, 0},
                     {"PgUp to the previous twenty", {kEndKey}, kPgUpKey, 4, 11, 11, 0},
                     {"PgUp near the start", Repeat(kDownKey, 20), kPgUpKey, 4, 1, 1, 0},
                     {"PgUp on the first page", Repeat(kDownKey, 3), kPgUpKey, 4, 1, 1, 0},
                 });
}

TEST(TopicList, PagingWalksFiftyTopics) {
  BrowserRig rig;
  // Seven Downs leave the bar on row 11, so the first PgDn also shows that paging returns it to
  // row 4.
  Browse(rig, 50, Repeat(kDownKey, 7));
  struct Step {
    KeyString key;
    int top;
  };
  // The way back differs from the way out: the second PgDn is held at 31, and PgUp counts twenty
  // from there, giving 11 and then 1.
  const std::vector<Step> walk = {{kPgDnKey, 21}, {kPgDnKey, 31}, {kPgUpKey, 11}, {kPgUpKey, 1}};
  for (const auto& step : walk) {
    SCOPED_TRACE("to topic " + std::to_string(step.top));
    // The same browser goes on from where the last step left it, so the order of the steps
    // matters.
    rig.resume(State::TopicLoop, {step.key});
    ExpectState(rig, 4, step.top, step.top);
    ExpectList(rig, step.top, 4, 50);
  }
}

// Twenty topics fill the page exactly, so the first topic stays 1 throughout. PgDn has no further
// page to show and only moves the bar back to row 4.
TEST(TopicList, KeysMoveTheBarThroughTwentyTopics) {
  CheckMoves(20, {
                     {"Down on the last topic", Repeat(kDownKey, 19), kDownKey, 23, 20, 1, 0},
                     {"Up on the first topic", {}, kUpKey, 4, 1, 1, 0},
                     {"End", {}, kEndKey, 23, 20, 1, 0},
                     {"Home", {kEndKey}, kHomeKey, 4, 1, 1, 0},
                     {"PgDn", Repeat(kDownKey, 5), kPgDnKey, 4, 1, 1, 0},
                     {"PgUp", {kEndKey}, kPgUpKey, 4, 1, 1, 0},
                 });
}

TEST(TopicList, AShortListKeepsItsFirstTopicOnRowFour) {
  for (const int n : {1, 7, 19}) {
    // Topic n stands on row n + 3, for example topic 7 on row 10, and Down stops there rather than
    // on row 23. With a single topic Up has nowhere to go, hence the separate values for n == 1.
    CheckMoves(n, {
                      {"End", {}, kEndKey, n + 3, n, 1, 0},
                      {"PgDn", {}, kPgDnKey, 4, 1, 1, 0},
                      {"PgDn after End", {kEndKey}, kPgDnKey, 4, 1, 1, 0},
                      {"PgUp after End", {kEndKey}, kPgUpKey, 4, 1, 1, 0},
                      {"Home after End", {kEndKey}, kHomeKey, 4, 1, 1, 0},
                      {"Down past the last topic", Repeat(kDownKey, 25), kDownKey, n + 3, n, 1, 0},
                      {"Up from the last topic",
                       {kEndKey},
                       kUpKey,
                       n == 1 ? 4 : n + 2,
                       n == 1 ? 1 : n - 1,
                       1,
                       0},
                  });
    // A cleared list leaves the rows below the last topic blank in 0 on listBg.
    BrowserRig rig;
    Browse(rig, n, {kEndKey});
    for (int row = n + 4; row <= 23; ++row) {
      EXPECT_EQ(AttributeMap(rig.console.grid(), row, "c=0x40", 2, 22), std::string(21, 'c'))
          << n << " topics, row " << row;
    }
  }
}

TEST(TopicList, AnEmptyTableShowsTheBarOverNoNameAndStillLeaves) {
  BrowserRig rig;
  // Moving keys must leave the bar on row 4 when there is no topic to move to, and Return must
  // stay in the list.
  Browse(rig, 0, {kDownKey, kEndKey, kPgDnKey, kUpKey, kReturnKey});
  EXPECT_EQ(rig.browser.topicCount, 0);
  EXPECT_EQ(rig.browser.currentRow, 4);
  EXPECT_EQ(Printable(rig.console.grid(), 4, 2, 22), std::string(21, ' '));
  EXPECT_EQ(AttributeMap(rig.console.grid(), 4, "b=0xf0", 2, 22), std::string(21, 'b'));
  for (int row = 5; row <= 23; ++row) {
    EXPECT_EQ(AttributeMap(rig.console.grid(), row, "b=0xf0", 2, 22).find('b'), std::string::npos);
  }
  // Return loaded nothing: no passage, no count line, no command bar.
  EXPECT_TRUE(rig.browser.passage.line(1).empty());
  EXPECT_EQ(Printable(rig.console.grid(), 1), std::string(kScreenColumns, ' '));
  EXPECT_EQ(Printable(rig.console.grid(), 25, 6, 76), kTopicStatusLine);

  for (const KeyString& key : {kEscKey, KeyString("Q"), KeyString("q")}) {
    SCOPED_TRACE(key);
    BrowserRig leaving;
    // Return comes first to show that the list still takes the leaving keys after a Return that
    // opened nothing.
    Browse(leaving, 0, {kReturnKey, key});
    EXPECT_EQ(Printable(leaving.console.grid(), 25), ExitPromptRow());
    EXPECT_EQ(Printable(leaving.console.grid(), 1, 8, 17), "Lumenquest");
  }
}

TEST(TopicList, BarAndNamesUseTheSchemeColours) {
  struct Scheme {
    bool monochrome;
    int list;  // listFg 15 on listBg
  };
  // Both values are 15 on listBg: 4 * 16 + 15 = 0x4f in colour and 0 * 16 + 15 = 0x0f in
  // monochrome.
  for (const auto& s : {Scheme{false, 0x4f}, Scheme{true, 0x0f}}) {
    SCOPED_TRACE(s.monochrome ? "monochrome" : "colour");
    BrowserRig rig(s.monochrome);
    // A 20-character name fills the bar with no filling blank.
    rig.data(IndexLine("Short", 1, 1) + IndexLine("A", 1, 1) +
                 IndexLine("ABCDEFGHIJKLMNOPQRST", 1, 1) + IndexLine("Last", 1, 1),
             Record("x"));
    // Two Downs take the bar from row 4 over row 5 to the 20-character name on row 6.
    for (const auto& key : Repeat(kDownKey, 2)) rig.backend.type(key);
    rig.run();
    const CellGrid& grid = rig.console.grid();
    const std::string legend = "b=0xf0 l=" + std::to_string(s.list);
    EXPECT_EQ(Printable(grid, 6, 2, 22), " ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(AttributeMap(grid, 6, legend, 2, 22), std::string(21, 'b'));
    // The rows the bar left are whole rows of 15 on listBg.
    EXPECT_EQ(Printable(grid, 4, 2, 22), ListRow("Short"));
    EXPECT_EQ(AttributeMap(grid, 4, legend, 2, 22), std::string(21, 'l'));
    EXPECT_EQ(AttributeMap(grid, 5, legend, 2, 22), std::string(21, 'l'));
    // The bar has not been on row 7, so only the four letters of "Last" are compared, not the
    // whole row.
    EXPECT_EQ(AttributeMap(grid, 7, legend, 3, 6), "llll");
    // The frame on both sides of the bar is untouched.
    EXPECT_NE(grid.at(6, 1).attr, 0xf0);
    EXPECT_NE(grid.at(6, 23).attr, 0xf0);
  }
}

TEST(TopicList, IgnoresEveryOtherKey) {
  // The reference screen: the same two Downs without the extra key. Comparing whole grids shows
  // that an ignored key changes nothing anywhere, not just in the list.
  BrowserRig before;
  Browse(before, 50, Repeat(kDownKey, 2));

  const std::vector<KeyString> ignored = {
      ExtendedKey(scan::kLeft),
      ExtendedKey(scan::kRight),
      ExtendedKey(scan::kF1),
      ExtendedKey(scan::kF10),
      ExtendedKey(scan::kIns),
      ExtendedKey(scan::kDel),
      "x",
      "N",
      "n",
      "P",
      "S",
      "E",
      " ",
      "1",
      KeyString(1, '\t'),
      KeyString(1, kBackspace),
      KeyString(1, '\n'),
  };
  for (const auto& key : ignored) {
    SCOPED_TRACE(testing::PrintToString(key));
    BrowserRig rig;
    Browse(rig, 50, Then(Repeat(kDownKey, 2), key));
    ExpectState(rig, 6, 3, 1);
    EXPECT_TRUE(rig.console.grid() == before.console.grid());
    // Still in the list: the next Down moves the bar.
    rig.resume(State::TopicLoop, {kDownKey});
    ExpectState(rig, 7, 4, 1);
  }
}

TEST(TopicList, EscOrQOpensTheExitMenuWithTheBarDrawn) {
  for (const KeyString& key : {kEscKey, KeyString("Q"), KeyString("q")}) {
    SCOPED_TRACE(key);
    BrowserRig rig;
    Browse(rig, 50, {kDownKey, kDownKey, kUpKey, key});
    // Two Downs and one Up leave the bar on row 5 at topic 2, and opening the exit menu must keep
    // it drawn there.
    ExpectState(rig, 5, 2, 1);
    ExpectList(rig, 1, 5, 50);
    EXPECT_EQ(Printable(rig.console.grid(), 25), ExitPromptRow());
    EXPECT_EQ(Printable(rig.console.grid(), 1, 1, 17), "       Lumenquest");
    EXPECT_FALSE(rig.ended);
  }
}

TEST(TopicList, TheBarIsRedrawnAfterEveryKeyAndBeforeAPendingQ) {
  struct Case {
    const char* what;
    std::vector<KeyString> keys;
    bool exitMenu;
  };
  const std::vector<Case> cases = {
      {"Q typed in the list", {kDownKey, kDownKey, "Q"}, true},
      {"q typed in the list", {kDownKey, kDownKey, "q"}, true},
      {"q on the command bar", {kDownKey, kDownKey, kReturnKey, "q"}, true},
      {"an ignored letter", {kDownKey, kDownKey, "x"}, false},
      {"an ignored extended key", {kDownKey, kDownKey, ExtendedKey(scan::kLeft)}, false},
      {"Down on the last topic", {kDownKey, kDownKey, kDownKey}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
    // The list interior is scribbled over as each key is read.
    ScribblingBackend backend(4, 2, 23, 22, Cell{'#', 7});
    Console console(backend);
    // The backend is built before the console that refers to it, so its pointer back can only be
    // set here, before the first key is read.
    backend.console = &console;
    Browser browser(console);
    folder.write("LANWEV.INX", Topics(3));
    folder.write("LANWEV.DTA", Record("Only record"));
    for (const auto& key : c.keys) backend.type(key);
    // Run leaves by this exception when the typed keys are used up, and the screen is examined as
    // it stood then.
    EXPECT_THROW(browser.Run(), ScriptExhausted);
    // Because reading a key overwrites the interior, the name and bar can be seen on row 6 only if
    // they were drawn again after the last key was read.
    EXPECT_EQ(Printable(console.grid(), 6, 2, 22), ListRow(Name(3)));
    EXPECT_EQ(AttributeMap(console.grid(), 6, "b=0xf0", 2, 22), std::string(21, 'b'));
    // Comparing with the flag also checks that the exit prompt is absent in the cases that stay in
    // the list.
    EXPECT_EQ(Printable(console.grid(), 25) == ExitPromptRow(), c.exitMenu);
  }
}

}  // namespace
}  // namespace lw::test
