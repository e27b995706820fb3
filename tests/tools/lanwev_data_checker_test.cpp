/*
 * Tests the checker of an index and data file pair, first on strings in memory and then on
 * folders. CheckDataPair takes the text of both files and returns its problems with the counts of
 * entries and records. CheckFolder finds and reads the two files and sums up the outcome in a
 * status, with an error text when a file cannot be read. The in-memory cases build fixed-length
 * records with the small helpers below, and most start from the same three-record data.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "writing/checker.h"

namespace lwd {
namespace {

// Makes exactly one 50-byte record. A shorter text is filled with blanks and a longer one is cut
// without notice, so test texts must fit or their ends are lost.
std::string Rec(std::string text) {
  text.resize(50, ' ');
  return text;
}
// The leading 0xFF byte marks a reference line and takes one of the 50 bytes, which leaves 49 for
// the text.
std::string RefRec(const std::string& text) {
  return Rec("\xff" + text);
}

// Three records: a two-record scripture and a one-record one.
const std::string kData = RefRec("Heb 11:1 Now faith is the substance of things") +
                          Rec("hoped for, the evidence of things not seen.") +
                          RefRec("Rom 10:17 So then faith cometh by hearing");

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Index lines and data records both count from 1, so a record appended to kData is record 4. Each
// case is made to break one rule alone, so that a second message would show a check firing where
// it should not.
TEST(CheckDataPair, ReportsEachProblemWithItsLine) {
  struct Case {
    const char* name;
    std::string index;
    std::string data;
    // The full list in the order reported; empty for a pair without problems.
    std::vector<std::string> problems;
  };
  // Starts the messages that belong to one index line. Problems of the index as a whole name the
  // file without a line, and those of the data name a record instead.
  const std::string inx = "LANWEV.INX line ";
  // Sizes are chosen to isolate the rule. For the 200-record passage, 197 records are added to the
  // 3 of kData, so the range lies inside the file and only its length is wrong. The 202 entries
  // give one message, at entry 201, not one for each entry too many. Records outside any topic's
  // range are checked too: the stray tag is in record 4, while the topics end at record 3.
  const std::vector<Case> cases = {
      {"a clean pair", "Faith|1|2\r\nHearing|3|3\r\n", kData, {}},
      {"more than 200 entries",
       Repeat("Faith|1|2\r\n", 202),
       kData,
       {inx + "201: entry 201 and those after it are not read; the browser reads 200 topics"}},
      {"a name over 20 characters",
       "Faith|1|2\r\nTwenty-one characters|3|3\r\n",
       kData,
       {inx + "2: topic \"Twenty-one characters\" has 21 characters; the topic list shows 20"}},
      {"an entry without numbers",
       "Faith\r\n",
       kData,
       {inx + "1: topic \"Faith\" has no record numbers"}},
      {"a comma splits an entry",
       "Faith|1|2\r\nHope, Love|3|3\r\n",
       kData,
       {inx + "2: topic \"Hope\" has no record numbers"}},
      {"a record below 1",
       "Faith|0|2\r\n",
       kData,
       {inx +
        "1: topic \"Faith\": records 0 to 2 begin below record 1, which the browser cannot read"}},
      {"a reversed range",
       "Faith|3|2\r\n",
       kData,
       {inx + "1: topic \"Faith\": records 3 to 2 hold no scripture"}},
      {"more than 199 records",
       "Faith|1|200\r\n",
       kData + Repeat(Rec("more"), 197),
       {inx + "1: topic \"Faith\": records 1 to 200 are 200 records; a passage holds at most 199"}},
      {"a range past the end of the data file",
       "Faith|3|5\r\n",
       kData,
       {inx + "1: topic \"Faith\": records 3 to 5 reach past the end of LANWEV.DTA, which holds 3 "
              "records"}},
      {"a passage that begins inside a scripture",
       "Faith|2|3\r\n",
       kData,
       {inx + "1: topic \"Faith\" begins with record 2, which is not a reference line"}},
      {"an empty line",
       "Faith|1|2\r\n\r\nHearing|3|3\r\n",
       kData,
       {inx + "2: an empty entry gives a topic without a name or records"}},
      {"LF-only line ends",
       "Faith|1|2\nHearing|3|3\n",
       kData,
       {"LANWEV.INX: the lines end in LF only; the browser reads lines 1 to 2 as one entry (lines "
        "must end in CR LF)"}},
      {"one LF-only line end",
       "Faith|1|2\r\nHearing|3|3\nLove|1|2\r\n",
       kData,
       {inx + "2: ends in LF only, so the browser joins it to the next line"}},
      {"blanks after the last line end",
       "Faith|1|2\r\nHearing|3|3\r\n  \t",
       kData,
       {inx + "3: blanks after the last line end, which the browser ignores but a reader that "
              "takes them for an entry reads past the end on"}},
      {"a data file of part of a record",
       "Faith|1|2\r\n",
       kData + "x",
       {"LANWEV.DTA: 151 bytes are not a whole number of 50-byte records; the last record reads "
        "with NUL bytes at its end"}},
      {"a reference line without a colon",
       "Faith|1|2\r\n",
       kData + RefRec("Heb 11 Now"),
       {"LANWEV.DTA record 4: a reference line without a colon, so its reference is not "
        "highlighted"}},
      {"an empty index", "", kData, {"LANWEV.INX: no topics"}},
      {"heading records before scriptures",
       "Faith|1|4\r\n",
       Rec("                   < Enjoined >") + kData,
       {}},
      {"a heading that heads nothing",
       "Faith|1|4\r\n",
       kData + Rec("                   < Weak >"),
       {inx + "1: topic \"Faith\" ends with record 4, a heading that heads no scripture"}},

      {"a heading of two records",
       "Faith|1|5\r\n",
       Rec("     < Bastard, Excluded from the Privileges >") +
           Rec("              < of the Congregation >") + kData,
       {}},
      {"three heading records in a row",
       "Faith|1|6\r\n",
       Rec("  < One >") + Rec("  < Two >") + Rec("  < Three >") + kData,
       {"LANWEV.DTA record 3: the third heading record in a row: a heading holds one or two, and "
        "a section without scriptures none"}},
      {"markup left in a scripture",
       "Faith|1|5\r\n",
       kData + RefRec("Amos 3:7 Surely the Lord \\nd GOD") + Rec("will do nothing, but \\add*"),
       {"LANWEV.DTA record 4: markup \"\\nd\" in a scripture, which the reader sees as it is",
        "LANWEV.DTA record 5: markup \"\\add\" in a scripture, which the reader sees as it is"}},
      {"a tag left in a scripture, which the browser takes for a heading",
       "Faith|1|2\r\nHearing|3|3\r\n",
       kData + Rec("the Lord GOD</divineName> will do nothing"),
       {"LANWEV.DTA record 4: markup \"</divineName>\" in a scripture, which the browser draws "
        "as a heading"}},
      {"a stray \"<\" and a reference line that holds one",
       "Faith|1|5\r\n",
       kData + Rec("3 < 4") + RefRec("Ps 1:1 a < b"),
       {"LANWEV.DTA record 4: a \"<\" outside the heading style \"< Title >\", which the browser "
        "draws as a heading",
        "LANWEV.DTA record 5: a reference line that holds \"<\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares whole lists, so a missing, extra, reordered or reworded message fails the case.
    EXPECT_EQ(CheckDataPair(c.index, c.data).problems, c.problems);
  }
}

TEST(CheckDataPair, CountsWhatTheBrowserReads) {
  // 205 entries pass the limit of 200 before the Ctrl-Z is reached, so the first count shows the
  // limit. The second call has a single entry, and there the junk after Ctrl-Z would be reported
  // if it were read.
  const auto report = CheckDataPair(Repeat("Faith|1|2\r\n", 205) +
                                        "\x1a"
                                        "Hope|1|1\r\n",
                                    kData + "x");
  EXPECT_EQ(report.entries, 200u);
  // 151 bytes are three whole records and one byte of a fourth, and the part counts as a record.
  EXPECT_EQ(report.records, 4u);
  // Nothing after Ctrl-Z is read.
  EXPECT_EQ(CheckDataPair("Faith|1|2\r\n\x1a  junk", kData).problems.size(), 0u);
}

// Takes one folder through the states in turn: empty, index only, both files, then an index that
// reaches past the data. Each step builds on the files the one before it left.
TEST(CheckFolder, ExitStatusSaysCleanProblemsOrUnreadable) {
  lw::test::TempFolder folder;
  EXPECT_EQ(CheckFolder(folder.path()).status, CheckStatus::Unreadable);

  folder.write("lanwev.inx", "Faith|1|2\r\n");
  const auto noData = CheckFolder(folder.path());
  EXPECT_EQ(noData.status, CheckStatus::Unreadable);
  EXPECT_NE(noData.error.find("LANWEV.DTA: cannot be read"), std::string::npos) << noData.error;

  // The mixed case is deliberate: the files are found whatever the case of their names, while
  // messages use the upper-case form.
  folder.write("Lanwev.Dta", kData);
  EXPECT_EQ(CheckFolder(folder.path()).status, CheckStatus::Clean);

  // Records 1 to 9 of a file that holds 3, so the range is the one problem.
  folder.write("lanwev.inx", "Faith|1|9\r\n");
  const auto bad = CheckFolder(folder.path());
  EXPECT_EQ(bad.status, CheckStatus::Problems);
  EXPECT_EQ(bad.report.problems.size(), 1u);
}

// Opening a FIFO for reading normally blocks until a writer comes, so a checker that simply opened
// the index would hang here instead of failing.
TEST(CheckFolder, RefusesFilesThatAreNotRegularWithoutWaiting) {
  lw::test::TempFolder folder;
  // A good data file is in place throughout, so the index alone can make the folder unreadable.
  folder.write("LANWEV.DTA", kData);
  const auto index = folder.path() / "LANWEV.INX";
  struct Case {
    const char* name;
    // An ASSERT inside the lambda leaves only the lambda: if mkfifo fails, the failure is recorded
    // and the loop still goes on to check the folder.
    std::function<void()> make;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a FIFO without a writer", [&] { ASSERT_EQ(mkfifo(index.c_str(), 0600), 0); },
       "it is a FIFO, not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(index); },
       "it is a folder, not a regular file"},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/null", index); },
       "it is a character device, not a regular file"},
      {"a dangling link", [&] { std::filesystem::create_symlink(folder.path() / "gone", index); },
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, and creating a link where something exists would throw. For a
    // link, remove_all removes the link and not its target, and a path that does not exist is no
    // error, as in the first round.
    std::filesystem::remove_all(index);
    c.make();
    const auto outcome = CheckFolder(folder.path());
    EXPECT_EQ(outcome.status, CheckStatus::Unreadable);
    EXPECT_NE(outcome.error.find("LANWEV.INX: cannot be read: " + std::string(c.why)),
              std::string::npos)
        << outcome.error;
  }
}

// Runs the checker on the real data in the source tree. On failure the message gives the read
// error or the first problem found.
TEST(CheckFolder, TheBundledDataIsClean) {
  const auto outcome = CheckFolder(std::string(LANWEV_SOURCE_DIR) + "/data");
  ASSERT_EQ(outcome.status, CheckStatus::Clean)
      << outcome.error << (outcome.report.problems.empty() ? "" : outcome.report.problems.front());
  // A lower limit, not an exact count, so topics can be added freely while an index that has lost
  // many of them still fails.
  EXPECT_GE(outcome.report.entries, 150u);
}

}  // namespace
}  // namespace lwd
