/*
 * Checks index lines from both ends: what IndexLine writes must come back unchanged through
 * ItemReader and ParseIndexEntry, the path the browser reads by. Names that would not survive that
 * path must be refused before anything is written. NameProblem gives the reason, and IndexLine
 * throws for the same names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/text_items.h"
#include "format/index_entry.h"

namespace lw {
namespace {

struct Written {
  std::string name;
  int first;
  int last;
};

// The entries of an index file as the browser reads them.
std::vector<TopicEntry> ReadBack(const std::string& file) {
  ItemReader reader(file);
  std::vector<TopicEntry> entries;
  // Blanks left after the last line are no entry, so the loop stops at them as well as at the end
  // of the file.
  while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
    entries.push_back(ParseIndexEntry(reader.readItem()));
  }
  return entries;
}

TEST(IndexLine, EveryNameReadsBackExactlyThroughTheBrowsersReader) {
  // A comma would split a bare item and a leading blank would be skipped, so these names need
  // quoting. Twenty characters is the longest name accepted.
  const std::vector<Written> topics = {
      {"Faith", 1, 12},
      {"Jesus, the Christ", 13, 200},
      {" Leading blank", 201, 210},
      {"Trailing blank ", 211, 212},
      {"A, B, C", 213, 213},
      {"Angel (A Spirit)", 214, 300},
      {"Tab\x82s caf\x82", 301, 302},
      {"Exactly twenty chars", 303, 32767},
  };
  std::string file;
  for (const auto& t : topics) file += IndexLine(t.name, t.first, t.last);
  const auto entries = ReadBack(file);
  // The loop below indexes entries by topic, so a wrong count has to end the test here.
  ASSERT_EQ(entries.size(), topics.size());
  for (std::size_t i = 0; i < topics.size(); ++i) {
    SCOPED_TRACE(topics[i].name);
    EXPECT_EQ(entries[i].name, topics[i].name);
    EXPECT_EQ(entries[i].firstRecord, topics[i].first);
    EXPECT_EQ(entries[i].lastRecord, topics[i].last);
  }
}

TEST(IndexLine, PlainNamesAreWrittenBareWithCrLf) {
  EXPECT_EQ(IndexLine("Faith", 120, 131), "Faith|120|131\r\n");
  // The quotes go round the whole line, numbers included, since the file is split into items
  // before an item is split at its bars.
  EXPECT_EQ(IndexLine("Hope, Love", 1, 2), "\"Hope, Love|1|2\"\r\n");
}

TEST(IndexLine, RefusesNamesTheReaderWouldChange) {
  struct Case {
    const char* name;
    std::string text;
    // Words that the text of the problem must contain.
    const char* because;
  };
  const std::vector<Case> cases = {
      {"empty", "", "empty"},
      {"21 characters", "Twenty-one characters", "21 characters"},
      {"double quote", "The \"Way\"", "double quote"},
      {"bar", "A|B", "\"|\""},
      {"line end", "A\r\nB", "control character"},
      {"tab", "\tIndented", "control character"},
      {"Ctrl-Z ends the file", "A\x1a", "control character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(NameProblem(c.text).has_value());
    EXPECT_NE(NameProblem(c.text)->find(c.because), std::string::npos) << *NameProblem(c.text);
    EXPECT_THROW(IndexLine(c.text, 1, 1), IndexNameError);
  }
}

}  // namespace
}  // namespace lw
