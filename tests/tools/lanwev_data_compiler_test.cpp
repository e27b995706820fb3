/*
 * Checks CompileTopics, which turns listed topics and a verse source into an index text and a
 * string of fixed-length records. The tests fill an in-memory source, compile, then cut the data
 * into records by number and compare both outputs, since an index entry holds the first and last
 * record of its topic. Limits on names, topics and records per topic end in warnings and a shorter
 * result, while missing verses and too high a record number throw BuildError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/text_items.h"
#include "format/index_entry.h"
#include "memory_verses.h"
#include "writing/compiler.h"
#include "writing/layout.h"

namespace lwd {
namespace {

constexpr int kPs = 19, kHeb = 58;

// Text longer than a record would be cut here, not refused, so an expected string must fit in
// kRecordLength bytes or its tail goes unchecked.
std::string Padded(std::string s) {
  s.resize(kRecordLength, ' ');
  return s;
}

// Records count from 1, as in the index: record 5 starts after four whole records. With n = 0 the
// unsigned offset would wrap, so n must be at least 1.
std::string RecordAt(const BuildResult& r, int n) {
  return r.data.substr(static_cast<std::size_t>(n - 1) * kRecordLength, kRecordLength);
}

std::vector<lw::TopicEntry> Entries(const std::string& index) {
  lw::ItemReader reader(index);
  std::vector<lw::TopicEntry> out;
  while (!reader.atEnd() && !reader.onlyBlanksRemain())
    out.push_back(lw::ParseIndexEntry(reader.readItem()));
  return out;
}

// The last two fields start empty; tests that need sections assign them afterwards.
ListedTopic Topic(int line, std::string name, std::vector<Reference> refs) {
  return {line, std::move(name), std::move(refs), {}, {}};
}

TEST(CompileTopics, LaysOutEachTopicsVersesAndIndexesTheirRecords) {
  test::MemoryVerses source(30, 30);
  source.set({kHeb, 11, 1},
             "Now faith is the substance of things hoped for, the evidence of things not seen.");
  // The tab has to come out as one space and the closing newline has to vanish, as records 3 and 4
  // show below.
  source.set({kHeb, 11, 2}, "For by it the elders\tobtained a good report.\n");
  source.set({kPs, 23, 1}, "The LORD is my shepherd; I shall not want.");
  const auto r = CompileTopics({Topic(1, "Faith", {{kHeb, 11, 1, 11, 2}}),
                                Topic(2, "Shepherd, Good", {{kPs, 23, 1, 23, 1}})},
                               source);
  EXPECT_TRUE(r.warnings.empty());
  // Both Faith verses wrap to two records, so the next topic starts at 5. The comma in its name
  // puts quotes around the whole entry, numbers included.
  EXPECT_EQ(r.index, "Faith|1|4\r\n\"Shepherd, Good|5|6\"\r\n");
  ASSERT_EQ(r.data.size(), 6 * kRecordLength);
  // Byte 0xFF marks the record where a verse starts; records 2 and 4 carry a verse on and lack it.
  // Lines break between words, so "hoped" moves on whole.
  EXPECT_EQ(RecordAt(r, 1), Padded("\xffHeb 11:1 Now faith is the substance of things"));
  EXPECT_EQ(RecordAt(r, 2), Padded("hoped for, the evidence of things not seen."));
  EXPECT_EQ(RecordAt(r, 3), Padded("\xffHeb 11:2 For by it the elders obtained a good"));
  EXPECT_EQ(RecordAt(r, 4), Padded("report."));
  EXPECT_EQ(RecordAt(r, 5), Padded("\xffPs 23:1 The LORD is my shepherd; I shall not"));
  EXPECT_EQ(RecordAt(r, 6), Padded("want."));
  EXPECT_EQ(r.topics, 2u);
  EXPECT_EQ(r.scriptures, 3u);
}

TEST(CompileTopics, LaysOutAVerseOnceEvenWhenTheTopicNamesItTwice) {
  test::MemoryVerses source;
  const auto r = CompileTopics(
      {Topic(1, "Praise", {{kPs, 1, 1, 1, 2}, {kPs, 1, 2, 1, 3}, {kPs, 1, 1, 1, 1}})}, source);
  // The ranges 1-2, 2-3 and 1-1 name five verses, of which three differ, and each takes one
  // record.
  EXPECT_EQ(r.scriptures, 3u);
  EXPECT_EQ(r.index, "Praise|1|3\r\n");
}

TEST(CompileTopics, MapsTextToCodePage437AndReportsIt) {
  test::MemoryVerses source;
  source.set({kPs, 1, 1}, "\xe2\x80\x9cNa\xc3\xafve\xe2\x80\x9d <tag>");
  const auto r = CompileTopics({Topic(1, "Caf\xc3\xa9", {{kPs, 1, 1, 1, 1}})}, source);
  EXPECT_EQ(r.index, "Caf\x82|1|1\r\n");
  EXPECT_EQ(RecordAt(r, 1), Padded("\xffPs 1:1 \"Na\x8bve\" ?tag>"));
  // The two curly quotes and the < count as replaced; the accented letters have their own places
  // in code page 437 and do not.
  EXPECT_EQ(r.text.replacedCount(), 3u);
}

TEST(CompileTopics, WarnsNamingTheTopicForEveryLimit) {
  test::MemoryVerses source(150, 30);
  const std::string longVerse(30, 'x');  // one record a verse
  for (int v = 1; v <= 30; ++v) {
    for (int c = 1; c <= 7; ++c) source.set({kPs, c, v}, longVerse);
  }
  // Verse 0 at both ends stands for whole chapters: 1:0 to 7:0 gives 7 chapters of 30 verses.
  std::vector<ListedTopic> topics = {
      Topic(1, "A name of twenty-one!", {{kPs, 1, 1, 1, 1}}),
      Topic(2, "Long", {{kPs, 1, 0, 7, 0}}),  // 210 one-record verses
  };
  for (int i = 0; i < 201; ++i)
    topics.push_back(Topic(3 + i, "T" + std::to_string(i), {{kPs, 8, 1, 8, 1}}));
  const auto r = CompileTopics(topics, source);
  ASSERT_EQ(r.warnings.size(), 3u);
  EXPECT_EQ(r.warnings[0],
            "line 1: topic \"A name of twenty-one!\" is left out: the name has 21 characters; the "
            "topic list shows 20");
  EXPECT_EQ(r.warnings[1],
            "line 2: topic \"Long\": 11 of 210 scriptures are left out: a topic holds 199 records");
  EXPECT_EQ(r.warnings[2],
            "line 202: topic \"T199\" and the 1 after it are left out: the index holds 200 topics");
  const auto entries = Entries(r.index);
  ASSERT_EQ(entries.size(), 200u);
  EXPECT_EQ(entries[0].name, "Long");
  // The refused first topic used no record, so Long starts at 1.
  EXPECT_EQ(entries[0].firstRecord, 1);
  EXPECT_EQ(entries[0].lastRecord, 199);
  EXPECT_EQ(entries[199].name, "T198");
  EXPECT_EQ(r.scripturesLeft, 11u);
}

TEST(CompileTopics, FailsOnVersesTheSourceLacksAndPastRecord32767) {
  // Topic 165 below reaches chapter 165 * 7 + 7 = 1162, so the source needs far more chapters than
  // a real book.
  test::MemoryVerses source(1200, 30);
  try {
    CompileTopics({Topic(7, "Faith", {{kHeb, 11, 31, 11, 31}})}, source);
    ADD_FAILURE() << "no error";
  } catch (const BuildError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("line 7: topic \"Faith\": Heb 11:31 does not exist", 0),
              0u)
        << e.what();
  }

  // 165 topics of 199 records pass record 32767 with the 165th.
  const std::string fill(30, 'y');
  std::vector<ListedTopic> topics;
  for (int t = 1; t <= 165; ++t) {
    for (int v = 1; v <= 30; ++v) {
      // Each topic gets seven chapters of its own, topic 1 taking 8 to 14. Its 210 one-record
      // verses are cut to 199, so the topic is full.
      for (int c = 1; c <= 7; ++c) source.set({kPs, t * 7 + c, v}, fill);
    }
    topics.push_back(Topic(t, "T" + std::to_string(t), {{kPs, t * 7 + 1, 0, t * 7 + 7, 0}}));
  }
  ASSERT_GT(165 * 199, 32767);
  ASSERT_LE(164 * 199, 32767);
  try {
    CompileTopics(topics, source);
    ADD_FAILURE() << "no error";
  } catch (const BuildError& e) {
    EXPECT_EQ(
        std::string(e.what()).rfind("line 165: topic \"T165\" would end past record 32767", 0), 0u)
        << e.what();
  }
}

TEST(CompileTopics, NamesEveryReferenceTheSourceLacksWithItsTopic) {
  test::MemoryVerses source(11, 30);
  ListedTopic faith = Topic(3, "Faith", {{kHeb, 11, 29, 11, 31}, {kPs, 1, 1, 1, 1}});
  // References inside sections are checked like the topic's own, so Ps 12:1 must be reported too.
  faith.sections = {{"Enjoined", {{kPs, 12, 1, 12, 1}}}};
  try {
    CompileTopics({faith, Topic(5, "Hope", {{kPs, 2, 40, 2, 40}})}, source);
    ADD_FAILURE() << "no error";
  } catch (const BuildError& e) {
    EXPECT_EQ(std::string(e.what()),
              "line 3: topic \"Faith\": Heb 11:29-31: Heb 11:31 does not exist: Heb 11 has 30 "
              "verses\n"
              "line 3: topic \"Faith\": Ps 12:1: Ps 12 does not exist: Psalms has 11 chapters\n"
              "line 5: topic \"Hope\": Ps 2:40 does not exist: Ps 2 has 30 verses");
  }
}

TEST(CompileTopics, KeepsEachProblemApartForTheCommandToName) {
  test::MemoryVerses source(11, 30);
  try {
    CompileTopics(
        {Topic(3, "Faith", {{kPs, 12, 1, 12, 1}}), Topic(5, "Hope", {{kPs, 2, 40, 2, 40}})},
        source);
    ADD_FAILURE() << "no error";
  } catch (const BuildError& e) {
    EXPECT_EQ(e.problems,
              (std::vector<std::string>{
                  "line 3: topic \"Faith\": Ps 12:1: Ps 12 does not exist: Psalms has 11 chapters",
                  "line 5: topic \"Hope\": Ps 2:40 does not exist: Ps 2 has 30 verses"}));
    // The joined text has a newline between problems and none after the last.
    EXPECT_EQ(std::string(e.what()), e.problems[0] + "\n" + e.problems[1]);
  }
  const BuildError one("one problem");
  EXPECT_EQ(one.problems, (std::vector<std::string>{"one problem"}));
  EXPECT_STREQ(one.what(), "one problem");
}

TEST(CompileTopics, WritesAHeadingRecordBeforeEachSection) {
  test::MemoryVerses source;
  ListedTopic faith = Topic(1, "Faith", {{kPs, 1, 1, 1, 1}});
  // Ps 1:1 stands in record 1, the first heading in record 2 and Ps 1:2 in record 3. "Repeated"
  // cites just those two verses again.
  faith.sections = {{"Enjoined", {{kPs, 1, 2, 1, 2}}}, {"Repeated", {{kPs, 1, 1, 1, 2}}}};
  const auto r = CompileTopics({faith}, source);
  EXPECT_EQ(r.index, "Faith|1|3\r\n");
  EXPECT_EQ(RecordAt(r, 2), HeadingRecord("Enjoined"));
  EXPECT_EQ(RecordAt(r, 3), Padded("\xffPs 1:2 verse 2 of chapter 1"));
  // A section whose verses were all shown before gets no heading.
  EXPECT_EQ(r.sections, 2u);
  EXPECT_EQ(r.sectionsShown, 1u);
  EXPECT_EQ(r.scriptures, 2u);
}

TEST(CompileTopics, LeavesOutVersesWithoutText) {
  test::MemoryVerses source;
  // Blanks alone count as no text. The verse does exist, so this gives a warning and not a
  // BuildError.
  source.set({kPs, 1, 2}, "  ");
  const auto r = CompileTopics({Topic(4, "Law", {{kPs, 1, 1, 1, 3}})}, source);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0],
            "line 4: topic \"Law\": Ps 1:2 has no text in the module and is left out");
  EXPECT_EQ(r.scriptures, 2u);
}

}  // namespace
}  // namespace lwd
