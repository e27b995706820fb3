/*
 * Checks the rules for reading an index file by starting the browser on one and comparing its
 * topic table. Each case writes its index beside a one-record data file, runs the start-up, then
 * checks that no failure was signalled and that the table holds the expected rows and nothing
 * more. A last test covers an index with more entries than the table has rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

struct Topic {
  std::string name;
  // The zeros stand for numbers the entry lacks, so {} describes the row that an empty line makes.
  std::int16_t first = 0;
  std::int16_t last = 0;
};

struct Case {
  const char* what;
  std::string index;
  std::vector<Topic> topics;
};

// Loads the index through the browser's start-up and checks the TopicTable.
void ExpectTopics(const Case& c) {
  SCOPED_TRACE(c.what);
  BrowserRig rig;
  // The data file only has to exist for the start-up; no record of it is compared here.
  rig.data(c.index, Record("x"));
  rig.run();
  const Browser& b = rig.browser;
  // A failed load sounds tones and puts a message on row 1, so silence and a blank row mean that
  // it went through.
  EXPECT_TRUE(rig.backend.tones.empty()) << "the load failed";
  EXPECT_EQ(Printable(rig.console.grid(), 1), std::string(80, ' '));
  // A wrong count ends this case before rows are compared one by one.
  ASSERT_EQ(b.topicCount, static_cast<std::int16_t>(c.topics.size()));
  for (std::size_t i = 0; i < c.topics.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // Table rows count from 1, the expected topics from 0.
    const TopicEntry& t = b.topics[i + 1];
    EXPECT_EQ(t.name, c.topics[i].name);
    EXPECT_EQ(t.firstRecord, c.topics[i].first);
    EXPECT_EQ(t.lastRecord, c.topics[i].last);
  }
  // Rows above the count must be empty as well, so that a stray entry shows even when topicCount
  // is right.
  for (std::size_t i = c.topics.size() + 1; i <= kMaxTopics; ++i) {
    ASSERT_TRUE(b.topics[i].name.empty() && b.topics[i].firstRecord == 0 &&
                b.topics[i].lastRecord == 0)
        << "row " << i << " is not empty";
  }
}

TEST(IndexRules, Table) {
  // An LF alone does not end an entry: in "Faith|1|2\nHope|3|4\n" the third field is 2, LF, Hope,
  // which converts to 2, and the fourth is ignored. A dropped NUL joins its neighbours, so 1, NUL,
  // 2 gives 12. Ctrl-Z cuts the entry where it stands, which leaves 12 as the first record and no
  // last one.
  const std::vector<Case> cases = {
      {"one entry", "Faith|120|131\r\n", {{"Faith", 120, 131}}},
      {"name only", "Faith\r\n", {{"Faith", 0, 0}}},
      {"no last record", "Faith|120\r\n", {{"Faith", 120, 0}}},
      {"fields after the third ignored", "Faith|120|131|x\r\n", {{"Faith", 120, 131}}},
      {"three lines", "A|1|2\r\nB|3|4\r\nC|5|6\r\n", {{"A", 1, 2}, {"B", 3, 4}, {"C", 5, 6}}},
      {"comma inside quotes",
       "\"Faith, Hope|1|2\"\r\nLove|3|4\r\n",
       {{"Faith, Hope", 1, 2}, {"Love", 3, 4}}},
      {"quote across a line end",
       "\"Peace\r\nJoy|5|6\"\r\nLove|7|8\r\n",
       {{"Peace\r\nJoy", 5, 6}, {"Love", 7, 8}}},
      {"blanks after the closing quote",
       "\"Joy|5|6\"   \r\nLove|7|8\r\n",
       {{"Joy", 5, 6}, {"Love", 7, 8}}},
      {"comma after the closing quote",
       "\"Joy|5|6\",Love|7|8\r\n",
       {{"Joy", 5, 6}, {"Love", 7, 8}}},
      {"quoted entry keeps its blanks", "\"  Joy  \"\r\n", {{"  Joy  ", 0, 0}}},
      {"other character after the quote begins the next entry",
       "\"Faith\"|1|2\r\n",
       {{"Faith", 0, 0}, {"", 1, 2}}},
      {"comma splits entries", "Hope, Faith|120|131\r\n", {{"Hope", 0, 0}, {"Faith", 120, 131}}},
      {"CR only", "Faith|1|2\rHope|3|4\r", {{"Faith", 1, 2}, {"Hope", 3, 4}}},
      {"LF only is one entry", "Faith|1|2\nHope|3|4\n", {{"Faith", 1, 2}}},
      {"LF CR inside an entry dropped", "Fai\n\rth|1|2\r\n", {{"Faith", 1, 2}}},
      {"Ctrl-Z ends the file", "Faith|1|2\r\n\x1aHope|3|4\r\n", {{"Faith", 1, 2}}},
      {"Ctrl-Z inside an entry",
       "Faith|12\x1a"
       "3|4\r\n",
       {{"Faith", 12, 0}}},
      {"NUL dropped",
       std::string("Fa\0ith|1\0"
                   "2|3\r\n",
                   14),
       {{"Faith", 12, 3}}},
      {"leading blanks and tabs skipped", " \t  Faith|1|2\r\n", {{"Faith", 1, 2}}},
      {"trailing blanks removed, inner blank kept",
       "Faith |1|2\r\nHope   \r\nLove\t\r\n",
       {{"Faith ", 1, 2}, {"Hope", 0, 0}, {"Love\t", 0, 0}}},
      {"empty line", "Faith|1|2\r\n\r\nHope|3|4\r\n", {{"Faith", 1, 2}, {}, {"Hope", 3, 4}}},
      {"line of blanks", "Faith|1|2\r\n   \r\nHope|3|4\r\n", {{"Faith", 1, 2}, {}, {"Hope", 3, 4}}},
      {"last line without line end", "Faith|1|2\r\nHope|3|4", {{"Faith", 1, 2}, {"Hope", 3, 4}}},
      {"extra empty line at the end", "Faith|1|2\r\n\r\n", {{"Faith", 1, 2}, {}}},
      {"Ctrl-Z after the last line", "Faith|1|2\r\n\x1a", {{"Faith", 1, 2}}},
      {"blanks after the last line end", "Faith|1|2\r\n  \t ", {{"Faith", 1, 2}}},
      {"empty file", "", {}},
  };
  // An ASSERT in ExpectTopics leaves only that call, so the cases after a failed one still run.
  for (const Case& c : cases) ExpectTopics(c);
}

TEST(IndexRules, MoreThan200EntriesKeepTheFirst200) {
  std::string index;
  // Entry i carries i in its name and in both numbers, so a shifted row would show in the checks
  // below.
  for (int i = 1; i <= 205; ++i) index += IndexLine("T" + std::to_string(i), i, i);
  BrowserRig rig;
  rig.data(index, Record("x"));
  rig.run();
  // Too many entries are no error: the load goes on in silence without the last five.
  EXPECT_TRUE(rig.backend.tones.empty());
  EXPECT_EQ(rig.browser.topicCount, 200);
  EXPECT_EQ(rig.browser.topics[200].name, "T200");
  EXPECT_EQ(rig.browser.topics[200].lastRecord, 200);
  EXPECT_EQ(Printable(rig.console.grid(), 23, 3, 5), "T20");
}

}  // namespace
}  // namespace lw::test
