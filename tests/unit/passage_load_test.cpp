/*
 * Loads passages through the whole browser and checks the buffer, the counts, the tones and the
 * screen. The topic's index entry gives a range of 50-byte records; each becomes one buffer line
 * with three blanks added, and the end line follows the last. At most 199 records are loaded.
 * Files and keys are set up before the run, which takes the browser from its start-up to the
 * passage. Later tests cover a data file that is short, absent or a dangling link, and a topic
 * that starts at record zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

std::string Numbered(int n) {
  return "Record " + std::to_string(n);
}

// Records 1 to n, record k reading "Record k"; those in `marked` are
// reference records.
std::string Records(int n, const std::vector<int>& marked = {}) {
  std::string out;
  for (int k = 1; k <= n; ++k) {
    // Looks k up in the whole list, so `marked` needs no order and may name records above n, which
    // have no effect.
    bool reference = false;
    for (const int m : marked) reference = reference || m == k;
    out += reference ? ReferenceRecord(Numbered(k) + " 1:1") : Record(Numbered(k));
  }
  return out;
}

std::string Line(const std::string& record) {
  // A record's 50 bytes and three blanks make the 53 columns, 27 to 79, that a line takes on the
  // screen.
  return record + "   ";
}

// 14 blanks, the words, 16 blanks: 51 characters.

// Opens topic `choose` (counted from 1) of the index and waits in the command loop.
void Load(BrowserRig& rig, const std::string& index, const std::string& records, int choose = 1) {
  rig.data(index, records);
  // The list starts on topic 1, so topic `choose` is choose - 1 steps down.
  for (int k = 1; k < choose; ++k) rig.backend.type(kDownKey);
  rig.backend.type(kReturnKey);
  rig.run();
}

TEST(PassageLoad, RecordLinesEndLineAndCounts) {
  struct Case {
    const char* what;
    int first;
    int last;
    int endLine;
  };
  const std::vector<Case> cases = {
      {"one record", 5, 5, 2},
      {"first above last", 9, 8, 1},
      {"199 records", 1, 199, 200},
      {"a range longer than the buffer loads its first 199", 3, 260, 200},
  };
  const std::string records = Records(260);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserRig rig;
    Load(rig, IndexLine("Topic", c.first, c.last), records);
    const Browser& b = rig.browser;
    // The loops below take their bounds from the expected end line, so a different one has to stop
    // the test.
    ASSERT_EQ(b.endLine, c.endLine);
    EXPECT_EQ(b.referenceCount, 0);
    for (int j = 1; j < c.endLine; ++j) {
      ASSERT_EQ(b.passage.line(j), Line(Record(Numbered(c.first + j - 1)))) << "line " << j;
    }
    EXPECT_EQ(b.passage.line(c.endLine), kEndLine);
    // Nothing may be left in the buffer after the end line.
    for (int j = c.endLine + 1; j <= 201; ++j) {
      ASSERT_TRUE(b.passage.line(j).empty()) << "line " << j;
    }
  }
}

TEST(PassageLoad, CountsEachLineWithAMarkerOnce) {
  struct Case {
    const char* what;
    std::string records;
    int count;
  };
  // Two markers in one record still count as one, because lines are counted and not markers.
  const std::string twice = Record(
      "\xff"
      "John 3:16 \xff again");
  // Keeps 49 bytes and puts the marker in the fiftieth, the last byte that a search of the record
  // must reach.
  const std::string last = Record("Byte fifty holds the marker").substr(0, 49) + "\xff";
  const std::string plain = Record("No marker: 1:1 < here");
  const std::vector<Case> cases = {
      {"marker twice", twice, 1},
      {"marker in byte 50", last, 1},
      {"plain line", plain, 0},
      {"three kinds", twice + plain + last, 2},
      {"12 records, 4 marked", Records(12, {1, 4, 5, 12}), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The topic has to cover exactly the records given: three of 50 bytes are 150 bytes, so n is
    // 3.
    const int n = static_cast<int>(c.records.size()) / kRecordLength;
    BrowserRig rig;
    Load(rig, IndexLine("Topic", 1, n), c.records);
    EXPECT_EQ(rig.browser.endLine, n + 1);
    EXPECT_EQ(rig.browser.referenceCount, c.count);
  }
}

TEST(PassageLoad, MarkersPastTheFirst199RecordsAreNotCounted) {
  // Records 1 and 199 are the first and last that load. The 31 marked ones from 200 on lie inside
  // the topic but past the limit, so the count stays at 2.
  std::vector<int> marked = {1, 199};
  for (int k = 200; k <= 230; ++k) marked.push_back(k);
  BrowserRig rig;
  Load(rig, IndexLine("Long", 1, 230), Records(230, marked));
  EXPECT_EQ(rig.browser.endLine, 200);
  EXPECT_EQ(rig.browser.referenceCount, 2);
  EXPECT_EQ(rig.browser.passage.line(200), kEndLine);
}

TEST(PassageLoad, AShorterPassageAfterTheEraseLeavesNothingAbove) {
  BrowserRig rig;
  Load(rig, IndexLine("Forty", 1, 40) + IndexLine("Ten", 41, 50), Records(50));
  ASSERT_EQ(rig.browser.endLine, 41);
  // The same browser goes on: N gives up the first passage, then Down and Return open the second
  // topic. Its eleven lines land in a buffer that held forty-one.
  rig.resume(State::CommandLoop, {KeyString("N"), kDownKey, kReturnKey});
  ASSERT_EQ(rig.browser.currentTopic, 2);
  EXPECT_EQ(rig.browser.endLine, 11);
  EXPECT_EQ(rig.browser.passage.line(1), Line(Record(Numbered(41))));
  EXPECT_EQ(rig.browser.passage.line(11), kEndLine);
  for (int j = 12; j <= 41; ++j) EXPECT_TRUE(rig.browser.passage.line(j).empty()) << "line " << j;
}

TEST(PassageLoad, RecordsPastTheEndOfTheFileReadAsNulBytes) {
  // 1000 bytes hold records 1 to 20.
  BrowserRig rig;
  Load(rig, IndexLine("Tail", 18, 25), Records(20));
  const Browser& b = rig.browser;
  ASSERT_EQ(b.endLine, 9);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(b.passage.line(j), Line(Record(Numbered(17 + j))));
  // The missing bytes stay NUL in the buffer and are not turned into blanks.
  for (int j = 4; j <= 8; ++j) EXPECT_EQ(b.passage.line(j), Line(std::string(50, '\0')));
  // Three rows of text, five blank rows, then the end line.
  const CellGrid& grid = rig.console.grid();
  EXPECT_EQ(Printable(grid, 6, 27, 79), Line(Record(Numbered(20))));
  for (int row = 7; row <= 11; ++row) {
    EXPECT_EQ(Printable(grid, row, 27, 79), std::string(53, ' ')) << "row " << row;
    // Printable shows a NUL as a blank, so the cell itself is read to tell the two apart.
    EXPECT_EQ(grid.at(row, 27).ch, 0);
  }
  EXPECT_EQ(Printable(grid, 12, 27, 77), kEndLine);

  // A file cut inside a record: its bytes, then NUL bytes.
  BrowserRig cut;
  // The seven bytes of "Partial" begin record 21, and 43 NUL bytes fill it up to 50.
  Load(cut, IndexLine("Cut", 20, 21), Records(20) + "Partial");
  EXPECT_EQ(cut.browser.passage.line(2), Line("Partial" + std::string(43, '\0')));
}

TEST(PassageLoad, AMissingDataFileIsCreatedEmpty) {
  BrowserRig rig;
  // Only the index is written, so the browser finds no data file when it starts.
  rig.folder.write("LANWEV.INX", IndexLine("Faith", 1, 3));
  rig.backend.type(kReturnKey);
  rig.run();
  EXPECT_TRUE(std::filesystem::exists(rig.folder.path() / "LANWEV.DTA"));
  // Checked after records 1 to 3 were loaded, so reading past the end has not made the file longer
  // either.
  EXPECT_EQ(std::filesystem::file_size(rig.folder.path() / "LANWEV.DTA"), 0u);
  EXPECT_EQ(rig.browser.endLine, 4);
  EXPECT_EQ(rig.browser.referenceCount, 0);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(rig.browser.passage.line(j), Line(std::string(50, '\0')));
  EXPECT_EQ(Printable(rig.console.grid(), 25, 1, 20), " 0 Scriptures found.");
}

TEST(PassageLoad, ADanglingLinkAsTheDataFileCreatesNothing) {
  // The targets are a missing file in the same folder, one in a folder that is missing too, and an
  // absolute path.
  for (const std::string target :
       {"elsewhere.dta", "nofolder/elsewhere.dta", "/nonexistent/x.dta"}) {
    SCOPED_TRACE(target);
    BrowserRig rig;
    rig.folder.write("LANWEV.INX", IndexLine("Faith", 1, 3));
    const auto link = rig.folder.path() / "LANWEV.DTA";
    std::filesystem::create_symlink(target, link);
    rig.run();
    EXPECT_EQ(Printable(rig.console.grid(), 1).substr(0, 52), kFileDeviceMessage);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // exists follows the link while is_symlink looks at the link itself. Together they show that
    // the link is still there and still leads nowhere.
    EXPECT_FALSE(std::filesystem::exists(link)) << "the link's target was made";
    EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "nofolder"));
  }
}

TEST(PassageLoad, RecordZeroGoesToTheFileDeviceHandler) {
  // Records count from 1, so the second topic's 0 names none, and opening it must fail.
  const std::string index = IndexLine("Faith", 1, 1) + IndexLine("No numbers", 0, 0);
  std::string message = kFileDeviceMessage;
  // Padded to the full row, so the comparison also shows that nothing else stands on row 1.
  message.resize(kScreenColumns, ' ');
  for (const bool thenEsc : {false, true}) {
    SCOPED_TRACE(thenEsc ? "then Esc" : "waiting for Esc");
    BrowserRig rig;
    rig.data(index, Records(3));
    for (const auto& key : {kDownKey, kReturnKey}) rig.backend.type(key);
    if (thenEsc) rig.backend.type(KeyString(1, kEsc));
    rig.run();
    // One pair of tones is expected in both passes: the failure sounds it, and the restart after
    // Esc adds none.
    EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
    // The failure comes before anything is stored in the buffer.
    EXPECT_TRUE(rig.browser.passage.line(1).empty());
    if (!thenEsc) {
      EXPECT_EQ(Printable(rig.console.grid(), 1), message);
      continue;
    }
    // Esc restarts at the data files and comes back to the topic list.
    EXPECT_EQ(Printable(rig.console.grid(), 1), std::string(kScreenColumns, ' '));
    EXPECT_EQ(Printable(rig.console.grid(), 25, 6, 76), kTopicStatusLine);
    EXPECT_EQ(rig.browser.topicCount, 2);
    // The restart puts the choice back on topic 1, although topic 2 was the one opened.
    EXPECT_EQ(rig.browser.currentTopic, 1);
  }
}

}  // namespace
}  // namespace lw::test
