#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "choosing/topic_choice.h"
#include "memory_verses.h"

namespace lwd {

void PrintTo(const TopicSection& s, std::ostream* os) {
  *os << "<" << s.heading << "> " << FormatReferences(s.references);
}

namespace {

constexpr int kPs = 19, kProv = 20, kRom = 45;
using Rank = MaterialSection::Rank;

Reference V(int book, int chapter, int verse) {
  return {book, chapter, verse, chapter, verse};
}

// A section with a one-record heading (none for "").
MaterialSection Sec(const std::string& heading, std::vector<Reference> references,
                    Rank rank = Rank::Own, int story = -1) {
  return {heading, std::move(references), heading.empty() ? 0u : 1u, false, rank, story};
}

// Every verse takes two records; none is cited more than another unless set.
struct Fixture {
  test::MemoryVerses verses{30, 30};
  Citations citations;
  RecordCost cost = [](const VerseId&) -> std::size_t { return 2; };
  ChoiceLimits limits;

  ChosenScriptures choose(const TopicMaterial& m, std::size_t budget,
                          const Relevance& relevance = {}) {
    return ChooseScriptures(m, citations, cost, budget, limits, verses, relevance);
  }
};

TEST(ChooseScriptures, KeepsKeyPassagesInTheirSectionsWhateverTheBudget) {
  Fixture f;
  const TopicMaterial m{{Sec("Enjoined", {V(kPs, 1, 1), V(kPs, 1, 2)}),
                         Sec("Exemplified", {V(kRom, 4, 1), V(kRom, 4, 2)})},
                        {V(kRom, 4, 2), V(kProv, 3, 5)}};
  const auto chosen = f.choose(m, 0);
  // Rom 4:2 is kept in the section that cites it; Prov 3:5, which no
  // section cites, comes first without a heading.
  EXPECT_EQ(chosen.topic.references, (std::vector<Reference>{V(kProv, 3, 5)}));
  ASSERT_EQ(chosen.topic.sections.size(), 1u);
  EXPECT_EQ(chosen.topic.sections[0], (TopicSection{"Exemplified", {V(kRom, 4, 2)}}));
  EXPECT_EQ(chosen.keyOutside, (std::vector<Reference>{V(kProv, 3, 5)}));
  EXPECT_EQ(chosen.records, 5u);  // two scriptures and one heading
  EXPECT_EQ(chosen.shown, (std::vector<bool>{false, true}));
  // A key passage the topic's records cannot hold is named.
  f.limits.topicRecords = 3;
  EXPECT_EQ(f.choose(m, 0).keyUnshown, (std::vector<Reference>{V(kProv, 3, 5)}));
}

// Inside a section the key passages lead, in the editor's order, and the
// other verses follow in Nave's order.
TEST(ChooseScriptures, ListsKeyPassagesFirstInTheEditorsOrder) {
  Fixture f;
  const TopicMaterial m{{Sec("Enjoined", {V(kPs, 1, 1), V(kPs, 1, 3), V(kPs, 1, 5), V(kPs, 1, 7)})},
                        {V(kPs, 1, 5), V(kPs, 1, 3)}};
  const auto chosen = f.choose(m, 100);
  ASSERT_EQ(chosen.topic.sections.size(), 1u);
  EXPECT_EQ(chosen.topic.sections[0].references,
            (std::vector<Reference>{V(kPs, 1, 5), V(kPs, 1, 3), V(kPs, 1, 1), V(kPs, 1, 7)}));
}

// A chosen verse next to a key passage in its chapter is read with it, in
// order, so that a key passage of Gen 1:27 shows as Gen 1:26-27; another key
// passage is not drawn along.
TEST(ChooseScriptures, ReadsTheVersesNextToAKeyPassageWithIt) {
  Fixture f;
  const TopicMaterial m{{Sec("Enjoined", {{kPs, 1, 1, 1, 2}, {kPs, 1, 4, 1, 5}, V(kPs, 1, 8)})},
                        {V(kPs, 1, 5), V(kPs, 1, 1)}};
  const auto chosen = f.choose(m, 100);
  ASSERT_EQ(chosen.topic.sections.size(), 1u);
  EXPECT_EQ(chosen.topic.sections[0].references,
            (std::vector<Reference>{{kPs, 1, 4, 1, 5}, {kPs, 1, 1, 1, 2}, V(kPs, 1, 8)}));
}

TEST(ChooseScriptures, GivesEverySectionItsFirstScriptureBeforeAnyASecond) {
  Fixture f;
  TopicMaterial m;
  for (int s = 1; s <= 4; ++s) {
    m.sections.push_back(Sec("S" + std::to_string(s), {V(kPs, s, 1), V(kPs, s, 2), V(kPs, s, 3)}));
  }
  // Four headings and four scriptures, and one second scripture.
  const auto chosen = f.choose(m, 4 * 3 + 2);
  ASSERT_EQ(chosen.topic.sections.size(), 4u);
  EXPECT_EQ(chosen.topic.sections[0].references, (std::vector<Reference>{{kPs, 1, 1, 1, 2}}));
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(chosen.topic.sections[static_cast<std::size_t>(s - 1)].references,
              (std::vector<Reference>{V(kPs, s, 1)}));
  }
  EXPECT_EQ(chosen.records, 14u);
  EXPECT_EQ(chosen.scriptures, 5u);
  // A budget for fewer sections than the entry has spreads them over it:
  // two of four are the first and the third, not the first two.
  const auto two = f.choose(m, 6);
  EXPECT_EQ(two.shown, (std::vector<bool>{true, false, true, false}));
  const auto three = f.choose(m, 9);
  EXPECT_EQ(three.shown, (std::vector<bool>{true, true, true, false}));
  // Of eight sections, four: every other one, across the whole entry.
  TopicMaterial eight;
  for (int s = 1; s <= 8; ++s)
    eight.sections.push_back(Sec("S" + std::to_string(s), {V(kPs, s, 1)}));
  EXPECT_EQ(f.choose(eight, 12).shown,
            (std::vector<bool>{true, false, true, false, true, false, true, false}));
  // A section that names one of the people the topic is about has its
  // turn first, so the steps shown stand under whose they are.
  eight.sections[3].leads = true;
  EXPECT_EQ(f.choose(eight, 12).shown,
            (std::vector<bool>{true, false, true, true, true, false, false, false}));
}

// The sections the editor's list places have the first turns, in its order;
// the generic ones come last.
TEST(ChooseScriptures, SectionPriorityDecidesWhatATightBudgetKeeps) {
  Fixture f;
  TopicMaterial m;
  for (int s = 1; s <= 4; ++s) m.sections.push_back(Sec("S" + std::to_string(s), {V(kPs, s, 1)}));
  EXPECT_EQ(f.choose(m, 6).shown, (std::vector<bool>{true, false, true, false}));
  m.sections[0].rank = Rank::Placed;
  m.sections[3].rank = Rank::Placed;
  EXPECT_EQ(f.choose(m, 6).shown, (std::vector<bool>{true, false, false, true}));
  m.sections[3].rank = Rank::Own;
  m.sections[1].rank = Rank::Generic;
  EXPECT_EQ(f.choose(m, 9).shown, (std::vector<bool>{true, false, true, true}));
}

// A story's sections are shown together or not at all; a key passage in one
// of them brings the others in.
TEST(ChooseScriptures, KeepsOrLeavesOutAStoryWhole) {
  Fixture f;
  TopicMaterial m{
      {Sec("Anointed", {V(kPs, 1, 1)}, Rank::Placed), Sec("Sins", {V(kPs, 2, 1)}, Rank::Placed, 0),
       Sec("Rebuked", {V(kPs, 3, 1)}, Rank::Placed, 0),
       Sec("Repents", {V(kPs, 4, 1)}, Rank::Placed)},
      {}};
  // Room for two sections and a heading: the story does not fit after the
  // first, so the last one has its place.
  EXPECT_EQ(f.choose(m, 8).shown, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(f.choose(m, 12).shown, (std::vector<bool>{true, true, true, true}));
  m.keyPassages = {V(kPs, 3, 1)};
  EXPECT_EQ(f.choose(m, 3).shown, (std::vector<bool>{false, true, true, false}));
  // Also at the topic's own limit, where the sections before the story
  // would take its room: the story's other sections have theirs before the
  // first round, and the section before it has none left.
  f.limits.topicRecords = 6;
  EXPECT_EQ(f.choose(m, 6).shown, (std::vector<bool>{false, true, true, false}));
}

TEST(ChooseScriptures, AfterTheFirstRoundLargerSectionsTakeMoreTurns) {
  Fixture f;
  TopicMaterial m;
  m.sections.push_back(Sec("Small", {V(kPs, 1, 1), V(kPs, 1, 2), V(kPs, 1, 3)}));
  std::vector<Reference> nine;
  for (int v = 1; v <= 9; ++v) nine.push_back(V(kPs, 2, v));
  m.sections.push_back(Sec("Large", nine));
  // Two headings and eight scriptures: each section its first, then the
  // large one three turns for each of the small one's.
  const auto chosen = f.choose(m, 2 + 8 * 2);
  ASSERT_EQ(chosen.topic.sections.size(), 2u);
  EXPECT_EQ(chosen.topic.sections[0].references, (std::vector<Reference>{{kPs, 1, 1, 1, 2}}));
  EXPECT_EQ(chosen.topic.sections[1].references, (std::vector<Reference>{{kPs, 2, 1, 2, 6}}));
}

TEST(ChooseScriptures, RanksInsideASectionByCitationsAndShowsNavesOrder) {
  Fixture f;
  f.citations[{kPs, 1, 3}] = 5;
  f.citations[{kPs, 1, 2}] = 5;  // a tie with Ps 1:3, which Nave's lists later
  f.citations[{kPs, 1, 4}] = 2;
  const TopicMaterial m{{Sec("", {V(kPs, 1, 1), V(kPs, 1, 3), V(kPs, 1, 4), V(kPs, 1, 2)})}, {}};
  // No heading: three scriptures of two records.
  const auto chosen = f.choose(m, 6);
  EXPECT_EQ(chosen.topic.references, (std::vector<Reference>{{kPs, 1, 3, 1, 4}, V(kPs, 1, 2)}));
  EXPECT_TRUE(chosen.topic.sections.empty());
}

TEST(ChooseScriptures, AVerseThatSpeaksToTheSectionComesBeforeAMuchCitedOne) {
  Fixture f;
  f.citations[{kPs, 1, 1}] = 9;  // cited everywhere, but not on the section
  const TopicMaterial m{{Sec("", {V(kPs, 1, 1), V(kPs, 1, 2), V(kPs, 1, 3)})}, {}};
  const Relevance relevance = [](const VerseId& v, std::size_t) -> std::size_t {
    return v.verse == 3 ? 2 : 0;
  };
  EXPECT_EQ(f.choose(m, 2, relevance).topic.references, (std::vector<Reference>{V(kPs, 1, 3)}));
  // Without a word to go on, the citations decide.
  EXPECT_EQ(f.choose(m, 2).topic.references, (std::vector<Reference>{V(kPs, 1, 1)}));
}

// Inside a range the verses that use the topic's words come first; a turn
// gives at most three verses of a range, and none without those words after
// one with them.
TEST(ChooseScriptures, ARangeGivesTheVersesThatSpeakFirstThenTheOthersInOrder) {
  Fixture f;
  const TopicMaterial m{{Sec("Long", {{kRom, 4, 1, 4, 25}}), Sec("Short", {V(kPs, 2, 12)})}, {}};
  const Relevance relevance = [](const VerseId& v, std::size_t) -> std::size_t {
    return v.book == kRom && (v.verse == 10 || v.verse == 20) ? 1 : 0;
  };
  const auto first = f.choose(m, 1 + 4 + 1 + 2, relevance);
  EXPECT_EQ(first.topic.sections[0].references,
            (std::vector<Reference>{V(kRom, 4, 10), V(kRom, 4, 20)}));
  EXPECT_EQ(first.topic.sections[1].references, (std::vector<Reference>{V(kPs, 2, 12)}));
  // Then the others in order, three a turn.
  const auto more = f.choose(m, 1 + 10 + 1 + 2, relevance);
  EXPECT_EQ(more.topic.sections[0].references,
            (std::vector<Reference>{{kRom, 4, 1, 4, 3}, V(kRom, 4, 10), V(kRom, 4, 20)}));
  // Without words to go on, a range starts at its beginning.
  EXPECT_EQ(f.choose(m, 1 + 6 + 1 + 2).topic.sections[0].references,
            (std::vector<Reference>{{kRom, 4, 1, 4, 3}}));
  f.limits.maxScriptures = 2;
  EXPECT_EQ(f.choose(m, 100).scriptures, 2u);
}

// A heading of two records costs two.
TEST(ChooseScriptures, CountsEachHeadingRecord) {
  Fixture f;
  TopicMaterial m{{Sec("Long", {V(kPs, 1, 1)}), Sec("Short", {V(kPs, 2, 1)})}, {}};
  m.sections[0].headingRecords = 2;
  EXPECT_EQ(f.choose(m, 100).records, 2u + 2 + 1 + 2);
  EXPECT_EQ(f.choose(m, 4).shown, (std::vector<bool>{true, false}));
}

TEST(AllotRecords, StaysWithinTheLimitsAndGivesLargerTopicsMore) {
  ChoiceLimits limits;
  std::vector<std::size_t> needs;
  for (std::size_t i = 0; i < 200; ++i) needs.push_back(20 + i * 15);  // 20 to 3005 records
  const auto allotted = AllotRecords(needs, limits);
  ASSERT_EQ(allotted.size(), needs.size());
  EXPECT_LE(std::accumulate(allotted.begin(), allotted.end(), std::size_t{0}), 32767u);
  EXPECT_GE(std::accumulate(allotted.begin(), allotted.end(), std::size_t{0}), 32767u - 200);
  EXPECT_EQ(allotted[0], 20u);     // all it needs, under the floor
  EXPECT_EQ(allotted[199], 199u);  // the cap
  for (std::size_t i = 0; i < needs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(allotted[i], std::min<std::size_t>(needs[i], 199));
    EXPECT_GE(allotted[i], std::min<std::size_t>(needs[i], 60));
    if (i > 0) {
      EXPECT_GE(allotted[i], allotted[i - 1]);
    }
  }
  EXPECT_LT(allotted[10], allotted[40]);
  // What a topic must keep raises its floor.
  std::vector<std::size_t> least(needs.size(), 0);
  least[10] = 150;
  EXPECT_EQ(AllotRecords(needs, limits, least)[10], 150u);
  // When every topic fits whole, each gets its need.
  EXPECT_EQ(AllotRecords({10, 500, 150}, limits), (std::vector<std::size_t>{10, 199, 150}));
}

}  // namespace
}  // namespace lwd
