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
#include "writing/compiler.h"
#include "writing/layout.h"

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

// Each bundled set is what the committed list of Nave's entries gives with
// its Bible: the same topic list, and the same data files byte for byte.
TEST(BundledSets, AreRebuiltByteForByteFromTheListOfNavesEntries) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "reads every verse of 200 topics twice; the plain build runs it";
#endif
  const auto entries = NavesOrSkip();
  if (entries.empty())
    GTEST_SKIP() << "no Nave module installed (apt-get install sword-dict-naves)";
  const auto list = ParseCuratedList(Slurp(kData / "naves-topics.txt"));
  ASSERT_FALSE(list.empty());
  int compared = 0;
  for (const auto& [folder, module] :
       {std::pair<std::string, std::string>{"", "engKJV2006eb"}, {"web", "engWEB2015eb"}}) {
    SCOPED_TRACE(module);
    std::string name;
    try {
      name = FindBibleModule(module);
    } catch (const SwordError&) {
      std::cout << module << " is not installed; its set is not compared\n";
      continue;
    }
    SwordBible bible(name);
    const auto dir = folder.empty() ? kData : kData / folder;
    const auto chosen = ChooseCuratedTopics(entries, list, bible).topics;
    const auto listed = ParseTopicList(Slurp(dir / "topics.txt"));
    ASSERT_EQ(listed.size(), chosen.size());
    for (std::size_t t = 0; t < chosen.size(); ++t) {
      EXPECT_EQ(listed[t].name, chosen[t].name);
      EXPECT_EQ(listed[t].references, chosen[t].references) << chosen[t].name;
      EXPECT_EQ(listed[t].sections, chosen[t].sections) << chosen[t].name;
    }
    const BuildResult built = CompileTopics(listed, bible);
    EXPECT_TRUE(built.index == Slurp(dir / "LANWEV.INX")) << "rebuild with make data";
    EXPECT_TRUE(built.data == Slurp(dir / "LANWEV.DTA")) << "rebuild with make data";
    ++compared;
  }
  if (compared == 0)
    GTEST_SKIP()
        << "neither Bible module is installed (apt-get install sword-text-kjv sword-text-web)";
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
