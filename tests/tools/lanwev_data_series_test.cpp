/*
 * Checks how entries of sections, citations and cross-references become a series of volumes:
 * entries are split into topics within a limit of records, topics are named, and volumes are
 * filled and listed in a catalogue. What is written is read back through the catalogue parser, the
 * checker and the ordinary build, so writers and readers must agree. One series, built by
 * SmallSeries, is shared and only read; the tests of clashing names and of the sink build their
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos/text_items.h"
#include "format/catalogue.h"
#include "format/index_entry.h"
#include "format/record_layout.h"
#include "memory_verses.h"
#include "volumes/series.h"
#include "volumes/volume_files.h"
#include "writing/checker.h"
#include "writing/compiler.h"

namespace lwd {
namespace {

// An arrow after a line break opens a section, unless "See" follows it, as at the end of ALPHA.
constexpr char kArrow[] = "<lb/>\xE2\x86\x92 ";

// The shown text is a mere "x", so verses in the result can only come from osisRef.
std::string R(const std::string& osis) {
  return "<ref osisRef=\"" + osis + "\">x</ref> ";
}
std::string See(const std::string& key) {
  return "<ref target=\"Nave:" + key + "\">" + key + "</ref>";
}
NavesEntry Entry(const std::string& key, const std::string& body) {
  return {key, "<entryFree n=\"" + key + "\"> <def> " + body + "</def> </entryFree>"};
}

// Made-up entries: a large one (ALPHA), a small one (BETA), one of nothing,
// and three of cross-references only, to a section (GAMMA), to a small
// entry (EPSILON) and to a large one (DELTA). Each verse is one record.
const std::vector<NavesEntry> kEntries = {
    Entry("ALPHA", kArrow + std::string("FIRST PART ") + R("Gen.1.1-Gen.1.10") + kArrow +
                       "SECOND PART " + R("Gen.2.1-Gen.2.5") + R("Gen.1.3") + kArrow + "THIRD " +
                       R("Gen.3.1") + kArrow + "See " + See("BETA")),
    Entry("BETA", kArrow + std::string("ONE ") + R("Gen.4.1") + kArrow + "TWO " + R("Gen.4.2")),
    Entry("DELTA", "<lb/>See " + See("ALPHA")),
    Entry("EMPTY", "<lb/>Nothing to see here"),
    Entry("EPSILON", "<lb/>See " + See("BETA")),
    Entry("GAMMA", "<lb/>See " + See("BETA") + ", TWO"),
};

// The verses are declared first because members are built in that order and MakeSeries reads from
// them. They are kept so that a test can see what was requested. The limits here include 8 records
// to a topic and 4 topics to a volume.
struct Made {
  test::MemoryVerses verses;
  Series series;
  Made() : series(MakeSeries(kEntries, verses, {8, 4, 100})) {}
};

const Made& SmallSeries() {
  static const Made made;
  return made;
}

// Cuts the data into records and drops their padding. A record of blanks becomes empty, since npos
// + 1 is 0 and erase(0) removes everything.
std::vector<std::string> Records(const SeriesTopic& t) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < t.data.size(); i += lw::kRecordLength) {
    std::string r = t.data.substr(i, lw::kRecordLength);
    r.erase(r.find_last_not_of(' ') + 1);
    out.push_back(r);
  }
  return out;
}

// When no topic matches, the failure is noted and an empty static topic is returned, so the
// reference stays valid while the test goes on.
const SeriesTopic& TopicNamed(const Series& s, const std::string& name) {
  for (const auto& v : s.volumes) {
    for (const auto& t : v.topics) {
      if (t.name == name) return t;
    }
  }
  ADD_FAILURE() << "no topic " << name;
  static const SeriesTopic kNone;
  return kNone;
}

std::string Heading(const std::string& title) {
  std::string r = lw::HeadingRecord(title);
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

// Verse(1, 7) gives the marker byte and "Gen 1:7 verse 7 of chapter 1".
std::string Verse(int chapter, int verse) {
  return "\xffGen " + std::to_string(chapter) + ":" + std::to_string(verse) + " verse " +
         std::to_string(verse) + " of chapter " + std::to_string(chapter);
}

TEST(MakeSeries, SplitsALargeEntryIntoPartsThatEachOpenWithTheHeadingTheyContinue) {
  const Series& s = SmallSeries().series;
  std::vector<std::vector<std::string>> parts;
  for (int p = 1; p <= 4; ++p)
    parts.push_back(Records(TopicNamed(s, "Alpha " + std::to_string(p))));
  // First Part takes 11 records: 8 in part 1, the rest under its heading again.
  ASSERT_EQ(parts[0].size(), 8u);
  EXPECT_EQ(parts[0][0], Heading("First Part"));
  EXPECT_EQ(parts[0][7], Verse(1, 7));
  // The heading and verses 8 to 10 make 4. Second Part needs 6, and 4 + 6 is over 8; in part 3
  // those 6 and the 2 of Third fill the room exactly.
  ASSERT_EQ(parts[1].size(), 4u);
  EXPECT_EQ(parts[1][0], Heading("First Part"));
  EXPECT_EQ(parts[1][1], Verse(1, 8));
  // Second Part (Gen 1:3 again is shown once, where it was first cited) does
  // not fit after it and starts part 3, with Third after it.
  EXPECT_EQ(parts[2],
            (std::vector<std::string>{Heading("Second Part"), Verse(2, 1), Verse(2, 2), Verse(2, 3),
                                      Verse(2, 4), Verse(2, 5), Heading("Third"), Verse(3, 1)}));
  // The "See" line that belongs to no section, under a heading of its own.
  EXPECT_EQ(parts[3], (std::vector<std::string>{Heading("See Also"), "See Beta (volume 2)"}));
  const SeriesTopic& first = TopicNamed(s, "Alpha 1");
  EXPECT_EQ(first.key, "ALPHA");
  EXPECT_EQ(first.parts, 4u);
}

TEST(MakeSeries, AnEntryOfCrossReferencesOnlyShowsItsSeeLinesAndWhatTheyName) {
  const Series& s = SmallSeries().series;
  // A named section is shown; so is a whole entry that fits in one topic.
  EXPECT_EQ(Records(TopicNamed(s, "Gamma")),
            (std::vector<std::string>{Heading("Gamma"), "See Beta, Two", Heading("Beta, Two"),
                                      Verse(4, 2)}));
  // The heading and "See" line take 2 records and BETA's two sections 2 each: 6 in all, within the
  // 8.
  EXPECT_EQ(Records(TopicNamed(s, "Epsilon")),
            (std::vector<std::string>{Heading("Epsilon"), "See Beta", Heading("Beta, One"),
                                      Verse(4, 1), Heading("Beta, Two"), Verse(4, 2)}));
  // A larger one is left to the line, which names its topic and volume.
  EXPECT_EQ(Records(TopicNamed(s, "Delta")),
            (std::vector<std::string>{Heading("Delta"), "See Alpha 1 (volume 1)"}));
  // The six entries divide into three of cross-references, EMPTY, and two with scripture; ALPHA is
  // counted again as split.
  EXPECT_EQ(s.report.seeOnly, 3u);
  EXPECT_EQ(s.report.leftOut, 1u);  // EMPTY
  EXPECT_EQ(s.report.withScripture, 2u);
  EXPECT_EQ(s.report.split, 1u);
}

TEST(MakeSeries, PutsWholeEntriesInVolumesNamedByTheirFirstAndLastTopics) {
  const Series& s = SmallSeries().series;
  ASSERT_EQ(s.volumes.size(), 2u);
  // The four parts of ALPHA reach the limit of 4 topics, so BETA opens volume 2. Folder names take
  // "_" for a blank.
  EXPECT_EQ(s.volumes[0].folder, "01-Alpha_1-Alpha_4");
  EXPECT_EQ(s.volumes[1].folder, "02-Beta-Gamma");
  std::vector<std::string> names;
  for (const auto& t : s.volumes[1].topics) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Beta", "Delta", "Epsilon", "Gamma"}));
  EXPECT_EQ(lw::ParseCatalogue(SeriesCatalogue(s)),
            (std::vector<lw::CatalogueEntry>{{"Alpha 1", "ALPHA", "01-Alpha_1-Alpha_4", 1},
                                             {"Alpha 2", "ALPHA", "01-Alpha_1-Alpha_4", 2},
                                             {"Alpha 3", "ALPHA", "01-Alpha_1-Alpha_4", 3},
                                             {"Alpha 4", "ALPHA", "01-Alpha_1-Alpha_4", 4},
                                             {"Beta", "BETA", "02-Beta-Gamma"},
                                             {"Delta", "DELTA", "02-Beta-Gamma"},
                                             {"Epsilon", "EPSILON", "02-Beta-Gamma"},
                                             {"Gamma", "GAMMA", "02-Beta-Gamma"}}));
  for (const auto& v : s.volumes) {
    const CheckReport report = CheckDataPair(VolumeIndex(v), VolumeData(v));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(report.problems.empty()) << v.folder << ": " << report.problems.front();
    EXPECT_EQ(report.entries, v.topics.size());
    EXPECT_EQ(report.records, v.records);
  }
}

TEST(MakeSeries, ReadsEachVerseOnceAndListsEachTopicsVersesUnderItsSections) {
  const Made& made = SmallSeries();
  const auto& requested = made.verses.requested;
  // A set drops repeats, so equal sizes mean that no verse was read twice, though Gen 1:3 is cited
  // twice and Gen 4:2 is shown in three topics.
  EXPECT_EQ(std::set<VerseId>(requested.begin(), requested.end()).size(), requested.size());
  EXPECT_EQ(made.series.report.versesRead, requested.size());
  const std::string list = VolumeTopicList(made.series.volumes[0], "TEST");
  EXPECT_NE(list.find("# ALPHA, part 2 of 4\nAlpha 2|\n  <First Part> Gen 1:8-10\n"),
            std::string::npos)
      << list;
  // ParseTopicList refuses a topic without references, so this one is written as a comment; the
  // next test needs that to read the list.
  EXPECT_NE(list.find("# ALPHA, part 4 of 4; see BETA\n# Alpha 4| (no scripture of its own)\n"),
            std::string::npos)
      << list;
}

TEST(MakeSeries, LaysOutATopicWithoutSeeLinesAsBuildLaysOutItsTopicList) {
  const Made& made = SmallSeries();
  test::MemoryVerses verses;
  for (const auto& volume : made.series.volumes) {
    const auto listed = ParseTopicList(VolumeTopicList(volume, "TEST"));
    const BuildResult built = CompileTopics(listed, verses);
    std::map<std::string, std::string> data;  // by name, as build lays it out
    lw::ItemReader index(built.index);
    while (!index.atEnd() && !index.onlyBlanksRemain()) {
      const lw::TopicEntry e = lw::ParseIndexEntry(index.readItem());
      // Records are numbered from 1 and both ends count: records 9 to 12 begin after 8 records and
      // run for 4.
      data[e.name] = built.data.substr((e.firstRecord - 1) * lw::kRecordLength,
                                       (e.lastRecord - e.firstRecord + 1) * lw::kRecordLength);
    }
    for (const auto& t : volume.topics) {
      // The list holds "See" lines only in such a note, so a build from it cannot lay them out.
      if (t.listed.note.find("; see ") != std::string::npos) continue;
      // A topic missing from the build gives an empty string here and so fails the comparison.
      EXPECT_EQ(data[t.name], t.data) << t.name;
    }
  }
}

TEST(MakeSeries, KeepsNamesApartAcrossVolumes) {
  // A volume an entry: a key the module holds twice, and a long key
  // shortened to what another key is called.
  const std::vector<NavesEntry> entries = {
      Entry("AMUSEMENTS", kArrow + std::string("ONE ") + R("Gen.5.1")),
      Entry("AMUSEMENTS AND WORLDLY PLEASURES", kArrow + std::string("ONE ") + R("Gen.5.2")),
      Entry("SIN", kArrow + std::string("DESERT OF ") + R("Gen.5.3")),
      Entry("SIN", kArrow + std::string("CONFESSION OF ") + R("Gen.5.4"))};
  test::MemoryVerses verses;
  const Series s = MakeSeries(entries, verses, {8, 1, 100});
  // The long key is cut to 20 characters, full stop included, which keeps it apart from
  // "Amusements"; the second SIN gets a number. Folders drop the full stop and the brackets, while
  // the catalogue keeps the full key.
  std::vector<lw::CatalogueEntry> expected = {
      {"Amusements", "AMUSEMENTS", "01-Amusements-Amusements", 1},
      {"Amusements and Worl.", "AMUSEMENTS AND WORLDLY PLEASURES",
       "02-Amusements_and_Worl-Amusements_and_Worl", 1},
      {"Sin", "SIN", "03-Sin-Sin", 1},
      {"Sin (2)", "SIN", "04-Sin_2-Sin_2", 1}};
  EXPECT_EQ(lw::ParseCatalogue(SeriesCatalogue(s)), expected);
}

TEST(MakeSeries, HandsEachVolumeToTheSinkAndLetsItsRecordsGo) {
  test::MemoryVerses verses;
  std::vector<std::string> seen;
  std::vector<std::size_t> records;
  // The records have to be taken inside the sink: once MakeSeries returns, VolumeData is empty and
  // only the count in records is left to compare.
  const Series s = MakeSeries(kEntries, verses, {8, 4, 100}, [&](const SeriesVolume& v) {
    seen.push_back(v.folder);
    records.push_back(VolumeData(v).size() / lw::kRecordLength);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"01-Alpha_1-Alpha_4", "02-Beta-Gamma"}));
  EXPECT_EQ(records, (std::vector<std::size_t>{s.volumes[0].records, s.volumes[1].records}));
  EXPECT_TRUE(VolumeData(s.volumes[0]).empty());
}

}  // namespace
}  // namespace lwd
