#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/text_items.h"
#include "format/index_entry.h"
#include "format/record_layout.h"
#include "writing/cp437_text.h"
#include "writing/topic_list_file.h"

namespace lwd {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = LANWEV_SOURCE_DIR;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a bundled set holds, counted from its files: the index's topics, the
// data file's reference lines and records, and the topic list's own report
// of the sections shown.
std::string Figures(const fs::path& dir) {
  const std::string index = Slurp(dir / "LANWEV.INX");
  const std::string data = Slurp(dir / "LANWEV.DTA");
  lw::ItemReader reader(index);
  std::size_t topics = 0;
  while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
    reader.readItem();
    ++topics;
  }
  std::size_t scriptures = 0;
  for (std::size_t r = 0; r < data.size(); r += lw::kRecordLength) {
    if (data.substr(r, lw::kRecordLength).find(lw::kReferenceMarker) != std::string::npos)
      ++scriptures;
  }
  // "... 1773 of 2380 sections shown." in the topic list's opening comments.
  const std::string list = Slurp(dir / "topics.txt");
  const std::size_t end = list.find(" sections shown");
  if (end == std::string::npos) return "no report in topics.txt";
  const std::size_t start = list.find_last_of(",\n", end) + 2;
  const std::string sections = list.substr(start, end - start);
  return std::to_string(topics) + " | " + std::to_string(scriptures) + " | " +
         std::to_string(data.size() / lw::kRecordLength) + " | " + sections;
}

// The README's coverage table gives what the committed sets hold, as their
// files and the tool's report say, so that its figures cannot drift.
TEST(BundledSets, TheReadmeGivesTheirCoverage) {
  const std::string readme = Slurp(kSource / "README.md");
  for (const auto& [folder, dir] : {std::pair<std::string, fs::path>{"`data/`", kSource / "data"},
                                    {"`data/web/`", kSource / "data" / "web"}}) {
    SCOPED_TRACE(folder);
    const std::size_t at = readme.find(folder + ") | ");
    ASSERT_NE(at, std::string::npos) << "no row for " << folder << " in the coverage table";
    const std::size_t start = at + folder.size() + 4;
    const std::string row = readme.substr(start, readme.find(" |\n", start) - start);
    EXPECT_EQ(row, Figures(dir)) << "the README's coverage row for " << folder
                                 << " does not match the set; make data writes it";
  }
}

// The two sets show the same topics, sections and verses: the topic lists
// differ in their comments alone.
TEST(BundledSets, ShowTheSamePassagesInBothTranslations) {
  const auto kjv = ParseTopicList(Slurp(kSource / "data" / "topics.txt"));
  const auto web = ParseTopicList(Slurp(kSource / "data" / "web" / "topics.txt"));
  ASSERT_EQ(kjv.size(), web.size());
  for (std::size_t t = 0; t < kjv.size(); ++t) {
    EXPECT_EQ(kjv[t].name, web[t].name);
    EXPECT_EQ(kjv[t].references, web[t].references) << kjv[t].name;
    EXPECT_TRUE(kjv[t].sections == web[t].sections) << kjv[t].name;
  }
}

// A passage shows one heading for each section of its topic list, in one
// heading record or two.
TEST(BundledSets, HeadEachSectionOfTheirTopicLists) {
  for (const fs::path& dir : {kSource / "data", kSource / "data" / "web"}) {
    SCOPED_TRACE(dir.string());
    const auto listed = ParseTopicList(Slurp(dir / "topics.txt"));
    const std::string index = Slurp(dir / "LANWEV.INX");
    const std::string data = Slurp(dir / "LANWEV.DTA");
    lw::ItemReader reader(index);
    for (const ListedTopic& topic : listed) {
      ASSERT_FALSE(reader.atEnd());
      const lw::TopicEntry e = lw::ParseIndexEntry(reader.readItem());
      ASSERT_EQ(e.name, topic.name);
      std::vector<std::string> headings;
      bool inHeading = false;
      for (int r = e.firstRecord; r <= e.lastRecord; ++r) {
        const auto title = lw::HeadingTitle(
            data.substr(static_cast<std::size_t>(r - 1) * lw::kRecordLength, lw::kRecordLength));
        if (title && inHeading) {
          headings.back() += " " + *title;
        } else if (title) {
          headings.push_back(*title);
        }
        inHeading = title.has_value();
      }
      ASSERT_EQ(headings.size(), topic.sections.size()) << topic.name;
      for (std::size_t s = 0; s < headings.size(); ++s) {
        // A title too long for two records is cut after a clause and ends in "...".
        const std::string& h = headings[s];
        const std::string wanted = Cp437Text().encode(topic.sections[s].heading, false);
        if (h != wanted) {
          ASSERT_TRUE(h.ends_with("...")) << topic.name << ": " << h;
          EXPECT_TRUE(wanted.starts_with(h.substr(0, h.size() - 3))) << topic.name << ": " << h;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lwd
