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

// Each bundled set is what the committed editor's list gives, counted with
// both Bibles: the same topic list, and the same data files byte for byte,
// when the installed modules are the versions the sets were made from.
TEST(BundledSets, AreRebuiltByteForByteFromTheEditorsList) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "reads every verse of 200 topics in two Bibles; the plain build runs it";
#endif
  std::string skipped;
  for (const auto& set : kSets) {
    const auto dir = set.folder.empty() ? kData : kData / set.folder;
    const auto madeFrom = ModulesMadeFrom(Slurp(dir / "topics.txt"));
    ASSERT_EQ(madeFrom.size(), 3u) << dir << "/topics.txt names no modules (make data)";
    if (const std::string differ = VersionsDiffer(madeFrom, InstalledVersion); !differ.empty()) {
      skipped += "\n" + dir.string() + ": " + differ;
    }
  }
  if (!skipped.empty()) {
    GTEST_SKIP() << "the installed modules are not the versions the sets were made from, so "
                    "they would not come out the same:"
                 << skipped;
  }
  const auto entries = NavesOrSkip();
  ASSERT_FALSE(entries.empty());
  const auto bibles = InstalledBibles();
  ASSERT_EQ(bibles.size(), kSets.size());
  const auto list = ParseCuratedList(Slurp(kData / "naves-topics.txt"));
  ASSERT_FALSE(list.topics.empty());
  const auto result = ChooseCuratedTopics(
      entries, list, {{kSets[0].module, bibles[0].get()}, {kSets[1].module, bibles[1].get()}});
  const auto& chosen = result.topics;
  for (std::size_t b = 0; b < kSets.size(); ++b) {
    SCOPED_TRACE(kSets[b].module);
    const auto dir = kSets[b].folder.empty() ? kData : kData / kSets[b].folder;
    const std::string topicList = Slurp(dir / "topics.txt");
    // The topics as the list writes them, below the heading comments that end
    // with the modules' line.
    const std::string modules = "# " + ModulesComment(ModulesMadeFrom(topicList)) + "\n";
    const std::size_t heading = topicList.find(modules);
    ASSERT_NE(heading, std::string::npos);
    const std::size_t topicsFrom = heading + modules.size();
    const auto headingLines = std::count(topicList.begin(), topicList.begin() + topicsFrom, '\n');
    EXPECT_EQ(FirstDifferingLine(topicList.substr(topicsFrom), FormatTopicList({}, chosen),
                                 headingLines + 1),
              "")
        << "rebuild with make data";
    const BuildResult built = CompileTopics(ParseTopicList(topicList), *bibles[b]);
    const std::string index = Slurp(dir / "LANWEV.INX");
    EXPECT_EQ(FirstDifferingLine(index, built.index), "") << "rebuild with make data";
    EXPECT_EQ(FirstDifferingRecord(index, Slurp(dir / "LANWEV.DTA"), built.data), "")
        << "rebuild with make data";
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
