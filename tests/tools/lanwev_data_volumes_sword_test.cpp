#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "format/record_layout.h"
#include "naves/naves_outline.h"
#include "sword/sword_source.h"
#include "volumes/series.h"
#include "volumes/volume_files.h"
#include "writing/checker.h"
#include "writing/compiler.h"

namespace lwd {
namespace {

// The reference of a reference line: "\xff1 Chr 2:24 And after..." -> "1 Chr 2:24".
std::string ReferenceOf(const std::string& record) {
  const std::size_t colon = record.find(':');
  return record.substr(1, record.find(' ', colon) - 1);
}

// The whole series from the installed Nave's and King James modules, as
// `lanwev-data volumes` writes it.
TEST(SeriesOfNaves, EveryVolumeChecksCleanAndEveryCitationIsShownOnceUnderItsEntry) {
  std::string module;
  std::vector<NavesEntry> entries;
  try {
    module = DefaultBibleModule();
    entries = ReadNavesModule();
  } catch (const SwordError& e) {
    GTEST_SKIP() << "Nave's or the King James module is not installed: " << e.what();
  }
  SwordBible kjv(module);
  const Series series = MakeSeries(entries, kjv);

  // Each topic's verses, and each entry's topics, which follow each other in one volume.
  struct Shown {
    std::string key;
    std::size_t volume;
    std::vector<std::string> verses;
  };
  std::vector<Shown> shown;
  for (std::size_t v = 0; v < series.volumes.size(); ++v) {
    const SeriesVolume& volume = series.volumes[v];
    const CheckReport report = CheckDataPair(VolumeIndex(volume), VolumeData(volume));
    EXPECT_TRUE(report.problems.empty()) << volume.folder << ": " << report.problems.front();
    EXPECT_LE(volume.topics.size(), 200u);
    for (const SeriesTopic& t : volume.topics) {
      if (t.part == 1) shown.push_back({t.key, v, {}});
      EXPECT_EQ(shown.back().key, t.key);
      EXPECT_EQ(shown.back().volume, v) << t.name << ": an entry split over two volumes";
      for (std::size_t r = 0; r < t.data.size(); r += lw::kRecordLength) {
        const std::string record = t.data.substr(r, lw::kRecordLength);
        if (record.front() == lw::kReferenceMarker)
          shown.back().verses.push_back(ReferenceOf(record));
      }
    }
  }

  // Every verse an entry cites that the module has, in exactly one place
  // among its topics; every entry with scripture shown.
  Cp437Text text;
  std::size_t next = 0, checked = 0;
  for (const NavesEntry& entry : entries) {
    const NavesOutline outline = ReadNavesOutline(entry.raw);
    std::set<std::string> cited;
    for (const auto& s : outline.sections) {
      for (const Reference& r : s.references) {
        for (const VerseId& v : ExpandOrNone(r, kjv)) cited.insert(VerseName(v));
      }
    }
    if (next < shown.size() && shown[next].key == entry.key) {
      std::map<std::string, int> times;
      for (const auto& v : shown[next].verses) ++times[v];
      for (const auto& [verse, n] : times) EXPECT_EQ(n, 1) << entry.key << ": " << verse;
      for (const auto& verse : cited) {
        if (!times.contains(verse)) {
          ADD_FAILURE() << entry.key << ": " << verse << " is not shown";
          break;
        }
      }
      ++next;
      ++checked;
    } else {
      EXPECT_TRUE(cited.empty()) << entry.key << " cites scripture and is not in the series";
    }
  }
  EXPECT_EQ(next, shown.size()) << "topics of no entry";
  EXPECT_GT(checked, 4600u);
}

}  // namespace
}  // namespace lwd
