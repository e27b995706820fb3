#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

struct BundledSet {
  std::string folder;  // under data/, "" for data/ itself
  std::string module;
};
const std::vector<BundledSet> kSets = {{"", "engKJV2006eb"}, {"web", "engWEB2015eb"}};

// The Bibles of the bundled sets that are installed, opened.
std::vector<std::unique_ptr<SwordBible>> InstalledBibles() {
  std::vector<std::unique_ptr<SwordBible>> out;
  for (const auto& set : kSets) {
    try {
      out.push_back(std::make_unique<SwordBible>(FindBibleModule(set.module)));
    } catch (const SwordError&) {
      std::cout << set.module << " is not installed\n";
      return {};
    }
  }
  return out;
}

// Each bundled set is what the committed editor's list gives, counted with
// both Bibles: the same topic list, and the same data files byte for byte.
TEST(BundledSets, AreRebuiltByteForByteFromTheEditorsList) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "reads every verse of 200 topics in two Bibles; the plain build runs it";
#endif
  const auto entries = NavesOrSkip();
  if (entries.empty())
    GTEST_SKIP() << "no Nave module installed (apt-get install sword-dict-naves)";
  const auto bibles = InstalledBibles();
  if (bibles.empty())
    GTEST_SKIP() << "both Bible modules are needed (apt-get install sword-text-kjv sword-text-web)";
  const auto list = ParseCuratedList(Slurp(kData / "naves-topics.txt"));
  ASSERT_FALSE(list.topics.empty());
  const auto result = ChooseCuratedTopics(
      entries, list, {{kSets[0].module, bibles[0].get()}, {kSets[1].module, bibles[1].get()}});
  const auto& chosen = result.topics;
  for (std::size_t b = 0; b < kSets.size(); ++b) {
    SCOPED_TRACE(kSets[b].module);
    const auto dir = kSets[b].folder.empty() ? kData : kData / kSets[b].folder;
    const auto listed = ParseTopicList(Slurp(dir / "topics.txt"));
    ASSERT_EQ(listed.size(), chosen.size());
    for (std::size_t t = 0; t < chosen.size(); ++t) {
      EXPECT_EQ(listed[t].name, chosen[t].name);
      EXPECT_EQ(listed[t].references, chosen[t].references) << chosen[t].name;
      EXPECT_EQ(listed[t].sections, chosen[t].sections) << chosen[t].name;
    }
    const BuildResult built = CompileTopics(listed, *bibles[b]);
    EXPECT_TRUE(built.index == Slurp(dir / "LANWEV.INX")) << "rebuild with make data";
    EXPECT_TRUE(built.data == Slurp(dir / "LANWEV.DTA")) << "rebuild with make data";
  }
  // The report accounts for every section: shown, or named as left out.
  for (std::size_t t = 0; t < chosen.size(); ++t) {
    const TopicCoverage& c = result.coverage[t];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sectionsShown + c.sectionsLeft.size(), c.sections);
    std::size_t headed = 0;
    for (const auto& s : chosen[t].sections) headed += s.heading.empty() ? 0 : 1;
    // Each shown section has its heading, but for the part shown first.
    EXPECT_LE(headed, c.sectionsShown);
    EXPECT_GE(headed + (chosen[t].references.empty() ? 0 : 1), c.sectionsShown);
  }
}

// Every verse of every key passage of the editor's list is shown in its
// topic, in both sets.
TEST(BundledSets, ShowEveryKeyPassage) {
  SwordVersification kjv("KJV");
  const auto list = ParseCuratedList(Slurp(kData / "naves-topics.txt"));
  for (const auto& set : kSets) {
    SCOPED_TRACE(set.module);
    const auto dir = set.folder.empty() ? kData : kData / set.folder;
    const auto listed = ParseTopicList(Slurp(dir / "topics.txt"));
    std::map<std::string, std::set<VerseId>> shown;
    for (const auto& t : listed) {
      auto& verses = shown[t.name];
      const auto add = [&](const std::vector<Reference>& refs) {
        for (const Reference& r : refs) {
          for (const VerseId& v : ExpandOrNone(r, kjv)) verses.insert(v);
        }
      };
      add(t.references);
      for (const auto& s : t.sections) add(s.references);
    }
    for (const auto& topic : list.topics) {
      ASSERT_TRUE(shown.contains(topic.name)) << topic.name;
      for (const Reference& r : topic.keyPassages) {
        for (const VerseId& v : ExpandOrNone(r, kjv)) {
          EXPECT_TRUE(shown[topic.name].contains(v)) << topic.name << ": " << VerseName(v);
        }
      }
    }
  }
}

}  // namespace
}  // namespace lwd
