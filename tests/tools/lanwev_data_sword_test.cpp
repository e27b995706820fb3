#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "choosing/curated_list.h"
#include "choosing/curated_topics.h"
#include "dos/text_items.h"
#include "format/index_entry.h"
#include "naves/naves_outline.h"
#include "sword/sword_source.h"
#include "text/escaped.h"
#include "writing/compiler.h"
#include "writing/layout.h"
#include "writing/topic_list_file.h"

namespace lwd {
namespace {

// Against the installed King James module (sword-text-kjv), when there is one.
TEST(SwordBible, BuildsTheFirstRecordOfHebrews11FromTheKingJamesModule) {
  std::string module;
  try {
    module = DefaultBibleModule();
  } catch (const SwordError& e) {
    GTEST_SKIP() << "no King James module installed (apt-get install sword-text-kjv): " << e.what();
  }
  SwordBible kjv(module);
  const auto topics = ParseTopicList(
      "# three topics\n"
      "Faith|Heb 11:1-3; Rom 10:17\n"
      "Love|1 Cor 13:4-7\n"
      "Hope|Rom 15:13\n");
  const BuildResult result = CompileTopics(topics, kjv);
  EXPECT_TRUE(result.warnings.empty());
  ASSERT_GE(result.data.size(), 2 * kRecordLength);
  // "Now faith is the substance of things hoped for, the evidence of things
  // not seen.": the marker, "Heb 11:1" and the words that fit in 50 bytes.
  std::string first = "\xffHeb 11:1 Now faith is the substance of things";
  first.resize(kRecordLength, ' ');
  std::string second = "hoped for, the evidence of things not seen.";
  second.resize(kRecordLength, ' ');
  EXPECT_EQ(result.data.substr(0, kRecordLength), first);
  EXPECT_EQ(result.data.substr(kRecordLength, kRecordLength), second);
  EXPECT_EQ(result.topics, 3u);
  EXPECT_EQ(result.scriptures, 9u);
  EXPECT_EQ(result.index.substr(0, 7), "Faith|1");
}

TEST(SwordBible, KnowsTheKingJamesVersification) {
  SwordVersification kjv("KJV");
  EXPECT_EQ(kjv.chapterCount(19), 150);
  EXPECT_EQ(kjv.verseCount(19, 119), 176);
  EXPECT_EQ(kjv.verseCount(65, 1), 25);
  EXPECT_EQ(kjv.verseCount(19, 151), 0);
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kData = std::filesystem::path(LANWEV_SOURCE_DIR) / "data";

std::vector<NavesEntry> NavesOrSkip() {
  try {
    return ReadNavesModule("Nave");
  } catch (const SwordError& e) {
    return {};
  }
}

// The installed version of a module, empty when it is not installed.
std::string InstalledVersion(const std::string& module) {
  try {
    return ModuleVersion(module);
  } catch (const SwordError&) {
    return {};
  }
}

// The topic a line of a topic list or an index belongs to: the name of the
// last topic line at or above it.
std::string TopicAt(const std::vector<std::string>& lines, std::size_t at) {
  for (std::size_t i = at + 1; i-- > 0;) {
    const std::string& line = lines[i];
    const auto bar = line.find('|');
    if (bar != std::string::npos && !line.starts_with("#")) return line.substr(0, bar);
  }
  return "(before the first topic)";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// Where a rebuilt text file first differs from the committed one, as the
// topic and the line (the texts' first line being `firstLine` of the file):
// empty when they are the same.
std::string FirstDifferingLine(const std::string& committed, const std::string& rebuilt,
                               std::size_t firstLine = 1) {
  const auto want = Lines(committed), got = Lines(rebuilt);
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(the end)";
    const std::string g = i < got.size() ? got[i] : "(the end)";
    if (w == g) continue;
    return "topic \"" + TopicAt(i < want.size() ? want : got, i) + "\", line " +
           std::to_string(i + firstLine) + ": committed \"" + lw::Escaped(w) + "\", rebuilt \"" +
           lw::Escaped(g) + "\"";
  }
  return {};
}

// Where rebuilt records first differ from the committed data file, as the
// topic (from the committed index) and the record: empty when the same.
std::string FirstDifferingRecord(const std::string& index, const std::string& committed,
                                 const std::string& rebuilt) {
  const std::size_t records = std::max(committed.size(), rebuilt.size()) / kRecordLength;
  for (std::size_t r = 0; r < records; ++r) {
    const std::string w =
        committed.substr(std::min(r * kRecordLength, committed.size()), kRecordLength);
    const std::string g =
        rebuilt.substr(std::min(r * kRecordLength, rebuilt.size()), kRecordLength);
    if (w == g) continue;
    std::string topic = "(no topic)";
    lw::ItemReader reader(index);
    while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
      const auto e = lw::ParseIndexEntry(reader.readItem());
      if (e.firstRecord <= static_cast<int>(r + 1) && static_cast<int>(r + 1) <= e.lastRecord) {
        topic = e.name;
      }
    }
    return "topic \"" + topic + "\", record " + std::to_string(r + 1) + ": committed \"" +
           lw::Escaped(w) + "\", rebuilt \"" + lw::Escaped(g) + "\"";
  }
  return {};
}

// Each bundled set is what the committed list of Nave's entries gives with
// its Bible: the same topic list, and the same data files byte for byte, when
// the installed modules are the versions the set was made from.
TEST(BundledSets, AreRebuiltByteForByteFromTheListOfNavesEntries) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "reads every verse of 200 topics twice; the plain build runs it";
#endif
  const auto list = ParseCuratedList(Slurp(kData / "naves-topics.txt"));
  ASSERT_FALSE(list.empty());
  std::string skipped;
  std::optional<std::vector<NavesEntry>> entries;
  for (const auto& folder : {kData, kData / "web"}) {
    const std::string topicList = Slurp(folder / "topics.txt");
    const auto madeFrom = ModulesMadeFrom(topicList);
    ASSERT_EQ(madeFrom.size(), 2u) << folder << "/topics.txt names no modules (make data)";
    const std::string differ = VersionsDiffer(madeFrom, InstalledVersion);
    if (!differ.empty()) {
      skipped += "\n" + folder.string() + ": " + differ;
      continue;
    }
    SCOPED_TRACE(madeFrom[0].module);
    if (!entries) entries = ReadNavesModule(madeFrom[1].module);
    SwordBible bible(madeFrom[0].module);
    const auto chosen = ChooseCuratedTopics(*entries, list, bible).topics;
    // The topics as the list writes them, below the heading comments that end
    // with the modules' line.
    const std::size_t heading = topicList.find("# " + ModulesComment(madeFrom) + "\n");
    ASSERT_NE(heading, std::string::npos);
    const std::size_t topicsFrom = topicList.find('\n', heading) + 1;
    const auto headingLines = std::count(topicList.begin(), topicList.begin() + topicsFrom, '\n');
    EXPECT_EQ(FirstDifferingLine(topicList.substr(topicsFrom), FormatTopicList({}, chosen),
                                 headingLines + 1),
              "")
        << "rebuild with make data";
    const BuildResult built = CompileTopics(ParseTopicList(topicList), bible);
    const std::string index = Slurp(folder / "LANWEV.INX");
    EXPECT_EQ(FirstDifferingLine(index, built.index), "") << "rebuild with make data";
    EXPECT_EQ(FirstDifferingRecord(index, Slurp(folder / "LANWEV.DTA"), built.data), "")
        << "rebuild with make data";
  }
  if (!skipped.empty()) {
    GTEST_SKIP() << "the installed modules are not the versions a set was made from, so it "
                    "would not come out the same:"
                 << skipped;
  }
}

// The Faith passage of the bundled set heads every section of Nave's FAITH
// that the budget holds, and the topic list names those it left out.
TEST(BundledSets, FaithShowsNavesSectionsAsHeadings) {
  const auto entries = NavesOrSkip();
  if (entries.empty())
    GTEST_SKIP() << "no Nave module installed (apt-get install sword-dict-naves)";
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const NavesEntry& e) { return e.key == "FAITH"; });
  ASSERT_NE(entry, entries.end());

  const std::string index = Slurp(kData / "LANWEV.INX");
  const std::string data = Slurp(kData / "LANWEV.DTA");
  lw::ItemReader reader(index);
  std::optional<lw::TopicEntry> faith;
  while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
    const auto e = lw::ParseIndexEntry(reader.readItem());
    if (e.name == "Faith") faith = e;
  }
  ASSERT_TRUE(faith.has_value());
  std::vector<std::string> headings;
  std::size_t scriptures = 0;
  for (int r = faith->firstRecord; r <= faith->lastRecord; ++r) {
    const std::string record =
        data.substr(static_cast<std::size_t>(r - 1) * kRecordLength, kRecordLength);
    if (record.find(kReferenceMarker) != std::string::npos) {
      ++scriptures;
    } else if (record.find('<') != std::string::npos) {
      headings.push_back(record);
    }
  }
  std::string note;  // the comment above Faith in the topic list
  const std::string list = Slurp(kData / "topics.txt");
  const std::size_t at = list.find("\nFaith|");
  ASSERT_NE(at, std::string::npos);
  const std::size_t noteStart = list.rfind('\n', at - 1);
  if (list.compare(noteStart + 1, 8, "# Faith:") == 0)
    note = list.substr(noteStart, at - noteStart);

  std::size_t sections = 0;
  for (const auto& section : ReadNavesOutline(entry->raw).sections) {
    if (section.references.empty() || section.heading.empty()) continue;
    ++sections;
    const std::string heading = SectionHeading(section.heading);
    SCOPED_TRACE(heading);
    const bool shown =
        std::find(headings.begin(), headings.end(), HeadingRecord(heading)) != headings.end();
    EXPECT_TRUE(shown || note.find(heading) != std::string::npos)
        << "neither shown nor named as left out in: " << note;
  }
  EXPECT_GE(sections, 8u);
  EXPECT_GE(headings.size(), sections / 2);
  EXPECT_GE(scriptures, 40u);
}

}  // namespace
}  // namespace lwd
