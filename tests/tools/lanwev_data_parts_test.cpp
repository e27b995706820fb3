#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "volumes/parts.h"

namespace lwd {

void PrintTo(const PartRun& run, std::ostream* os) {
  *os << "{section " << run.section << ", " << run.first << " to " << run.last
      << (run.opens ? ", opens}" : "}");
}

namespace {

// Every scripture of every section lies in exactly one run, in order; each
// part keeps within the room; a section's "See" lines come with its first run only.
void ExpectWholeAndWithin(const std::vector<SectionCost>& sections, const std::vector<Part>& parts,
                          std::size_t room) {
  std::vector<std::size_t> next(sections.size(), 0);
  std::size_t lastSection = 0;
  for (const Part& part : parts) {
    ASSERT_FALSE(part.empty());
    std::size_t records = 0;
    for (const PartRun& run : part) {
      ASSERT_LT(run.section, sections.size());
      EXPECT_GE(run.section, lastSection) << "sections out of order";
      lastSection = run.section;
      EXPECT_EQ(run.first, next[run.section]) << "section " << run.section;
      EXPECT_EQ(run.opens, run.first == 0);
      next[run.section] = run.last;
      records += RunRecords(sections[run.section], run);
    }
    EXPECT_LE(records, room);
  }
  for (std::size_t s = 0; s < sections.size(); ++s) {
    EXPECT_EQ(next[s], sections[s].scriptures.size()) << "section " << s;
  }
}

TEST(SplitIntoParts, KeepsSectionsWholeAndStartsAPartWhereOneDoesNotFit) {
  // Records of 4 + 9 + 3 in a room of 12: the second section starts part 2.
  const std::vector<SectionCost> sections = {{1, 0, {1, 2}}, {1, 1, {3, 4}}, {1, 0, {2}}};
  const auto parts = SplitIntoParts(sections, 12);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0], (Part{{0, 0, 2, true}}));
  EXPECT_EQ(parts[1], (Part{{1, 0, 2, true}, {2, 0, 1, true}}));
  ExpectWholeAndWithin(sections, parts, 12);
}

TEST(SplitIntoParts, ASectionLargerThanAPartFillsTheCurrentOneAndContinuesUnderItsHeading) {
  // A small section, then one of 1 + 1 + 3 x 4 = 14 records in a room of 8:
  // it starts after the first (4 records used), and each later part opens
  // with its heading again.
  const std::vector<SectionCost> sections = {{1, 0, {3}}, {1, 1, {2, 2, 2, 2, 2, 2}}};
  const auto parts = SplitIntoParts(sections, 8);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0], (Part{{0, 0, 1, true}, {1, 0, 1, true}}));
  EXPECT_EQ(parts[1], (Part{{1, 1, 4, false}}));
  EXPECT_EQ(parts[2], (Part{{1, 4, 6, false}}));
  ExpectWholeAndWithin(sections, parts, 8);
}

TEST(SplitIntoParts, ALargeSectionThatCannotStartInTheRoomLeftStartsTheNextPart) {
  // 6 of 8 records used: heading, See line and the first scripture (4) do not fit.
  const std::vector<SectionCost> sections = {{0, 0, {6}}, {1, 1, {4, 4, 4}}};
  const auto parts = SplitIntoParts(sections, 8);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[1], (Part{{1, 0, 1, true}}));
  EXPECT_EQ(parts[2], (Part{{1, 1, 2, false}}));
  ExpectWholeAndWithin(sections, parts, 8);
}

TEST(SplitIntoParts, PassesOverEmptySectionsAndKeepsOnesOfSeeLinesAlone) {
  const std::vector<SectionCost> sections = {{1, 0, {}}, {1, 2, {}}, {0, 0, {3}}};
  const auto parts = SplitIntoParts(sections, 10);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0], (Part{{1, 0, 0, true}, {2, 0, 1, true}}));
}

TEST(SplitIntoParts, ManySectionsOfMixedSizesAllFitWholeInOrder) {
  std::vector<SectionCost> sections;
  for (std::size_t s = 0; s < 40; ++s) {
    SectionCost c{s % 3 == 0 ? 0u : 1u, s % 5 == 0 ? 1u : 0u, {}};
    for (std::size_t v = 0; v < (s * 7) % 23 + 1; ++v) c.scriptures.push_back(v % 4 + 2);
    sections.push_back(c);
  }
  ExpectWholeAndWithin(sections, SplitIntoParts(sections, 30), 30);
  ExpectWholeAndWithin(sections, SplitIntoParts(sections), 199);
}

TEST(SplitIntoParts, RefusesAScriptureLargerThanAPartUnderItsHeading) {
  EXPECT_THROW(SplitIntoParts({{1, 0, {2, 10}}}, 10), std::invalid_argument);
  EXPECT_THROW(SplitIntoParts({{1, 0, {10}}}, 10), std::invalid_argument);
}

}  // namespace
}  // namespace lwd
