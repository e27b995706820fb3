#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "choosing/curated_topics.h"
#include "memory_verses.h"

namespace lwd {

void PrintTo(const TopicSection& s, std::ostream* os) {
  *os << "<" << s.heading << "> " << FormatReferences(s.references);
}

namespace {

constexpr int kPs = 19, kProv = 20, kRom = 45;

Reference V(int book, int chapter, int verse) {
  return {book, chapter, verse, chapter, verse};
}

// Every verse takes two records; none is cited more than another unless set.
struct Fixture {
  test::MemoryVerses verses{30, 30};
  Citations citations;
  RecordCost cost = [](const VerseId&) -> std::size_t { return 2; };
  ChoiceLimits limits;

  ChosenScriptures choose(const TopicMaterial& m, std::size_t budget) {
    return ChooseScriptures(m, citations, cost, budget, limits, verses);
  }
};

TEST(ChooseScriptures, KeepsKeyPassagesInTheirSectionsWhateverTheBudget) {
  Fixture f;
  const TopicMaterial m{
      {{"Enjoined", {V(kPs, 1, 1), V(kPs, 1, 2)}}, {"Exemplified", {V(kRom, 4, 1), V(kRom, 4, 2)}}},
      {V(kRom, 4, 2), V(kProv, 3, 5)},
      {}};
  const auto chosen = f.choose(m, 0);
  // Rom 4:2 is kept in the section that cites it; Prov 3:5, which no
  // section cites, comes first without a heading.
  EXPECT_EQ(chosen.topic.references, (std::vector<Reference>{V(kProv, 3, 5)}));
  ASSERT_EQ(chosen.topic.sections.size(), 1u);
  EXPECT_EQ(chosen.topic.sections[0], (TopicSection{"Exemplified", {V(kRom, 4, 2)}}));
  EXPECT_EQ(chosen.keyOutside, (std::vector<Reference>{V(kProv, 3, 5)}));
  EXPECT_EQ(chosen.records, 5u);  // two scriptures and one heading
  EXPECT_EQ(chosen.shown, (std::vector<bool>{false, true}));
}

TEST(ChooseScriptures, GivesEverySectionItsFirstScriptureBeforeAnyASecond) {
  Fixture f;
  TopicMaterial m;
  for (int s = 1; s <= 4; ++s) {
    m.sections.push_back({"S" + std::to_string(s), {V(kPs, s, 1), V(kPs, s, 2), V(kPs, s, 3)}});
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
  for (int s = 1; s <= 8; ++s) eight.sections.push_back({"S" + std::to_string(s), {V(kPs, s, 1)}});
  EXPECT_EQ(f.choose(eight, 12).shown,
            (std::vector<bool>{true, false, true, false, true, false, true, false}));
  // A section that names one of the people the topic is about has its
  // turn first, so the steps shown stand under whose they are.
  eight.leads = {false, false, false, true};
  EXPECT_EQ(f.choose(eight, 12).shown,
            (std::vector<bool>{true, false, true, true, true, false, false, false}));
}

TEST(ChooseScriptures, AfterTheFirstRoundLargerSectionsTakeMoreTurns) {
  Fixture f;
  TopicMaterial m;
  m.sections.push_back({"Small", {V(kPs, 1, 1), V(kPs, 1, 2), V(kPs, 1, 3)}});
  std::vector<Reference> nine;
  for (int v = 1; v <= 9; ++v) nine.push_back(V(kPs, 2, v));
  m.sections.push_back({"Large", nine});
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
  const TopicMaterial m{{{"", {V(kPs, 1, 1), V(kPs, 1, 3), V(kPs, 1, 4), V(kPs, 1, 2)}}}, {}, {}};
  // No heading: three scriptures of two records.
  const auto chosen = f.choose(m, 6);
  EXPECT_EQ(chosen.topic.references, (std::vector<Reference>{{kPs, 1, 3, 1, 4}, V(kPs, 1, 2)}));
  EXPECT_TRUE(chosen.topic.sections.empty());
}

TEST(ChooseScriptures, AVerseThatSpeaksToTheSectionComesBeforeAMuchCitedOne) {
  Fixture f;
  f.citations[{kPs, 1, 1}] = 9;  // cited everywhere, but not on the section
  const TopicMaterial m{{{"", {V(kPs, 1, 1), V(kPs, 1, 2), V(kPs, 1, 3)}}}, {}, {}};
  const Relevance relevance = [](const VerseId& v, std::size_t) -> std::size_t {
    return v.verse == 3 ? 2 : 0;
  };
  const auto chosen = ChooseScriptures(m, f.citations, f.cost, 2, f.limits, f.verses, relevance);
  EXPECT_EQ(chosen.topic.references, (std::vector<Reference>{V(kPs, 1, 3)}));
  // Without a word to go on, the citations decide.
  EXPECT_EQ(f.choose(m, 2).topic.references, (std::vector<Reference>{V(kPs, 1, 1)}));
}

TEST(ChooseScriptures, ARangeGivesAtMostThreeVersesATurn) {
  Fixture f;
  const TopicMaterial m{{{"Long", {{kRom, 4, 1, 4, 25}}}, {"Short", {V(kPs, 2, 12)}}}, {}, {}};
  // Room for everything after the first turns: the range still goes three
  // verses at a time, alternating with the other section until it is done.
  const auto first = f.choose(m, 1 + 6 + 1 + 2);
  EXPECT_EQ(first.topic.sections[0].references, (std::vector<Reference>{{kRom, 4, 1, 4, 3}}));
  EXPECT_EQ(first.topic.sections[1].references, (std::vector<Reference>{V(kPs, 2, 12)}));
  const auto more = f.choose(m, 1 + 14 + 1 + 2);
  EXPECT_EQ(more.topic.sections[0].references, (std::vector<Reference>{{kRom, 4, 1, 4, 7}}));
  f.limits.maxScriptures = 2;
  EXPECT_EQ(f.choose(m, 100).scriptures, 2u);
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

NavesEntry Entry(const std::string& key, const std::string& def) {
  return {key, "<entryFree n=\"" + key + "\"> <def>" + def + "</def> </entryFree>"};
}
std::string R(const char* osis) {
  return std::string("<ref osisRef=\"") + osis + "\">x</ref>; ";
}
std::string See(const char* key) {
  return std::string("<ref target=\"Nave:") + key + "\">" + key + "</ref>";
}
const std::string kArrow = "<lb/>\xE2\x86\x92 ";

TEST(ChooseCuratedTopics, FollowsCrossReferencesOneLevelAndWarns) {
  test::MemoryVerses bible(30, 30);
  const std::vector<NavesEntry> entries = {
      Entry("AFFLICTIONS AND ADVERSITIES", kArrow + "OF SAINTS " + R("Ps.1.1") + kArrow +
                                               "CONSOLATION IN " + R("Ps.2.1") + R("Ps.2.2")),
      Entry("COMFORT", kArrow + "See " + See("AFFLICTION") + ", CONSOLATION IN " + kArrow + "See " +
                           See("HOPE") + kArrow + "See " + See("LOOP")),
      Entry("HOPE", R("Ps.3.1") + kArrow + "OF THE WICKED " + R("Ps.3.2")),
      Entry("LOOP", kArrow + "See " + See("COMFORT")),
  };
  const std::vector<CuratedTopic> list = {
      {1, "COMFORT", "Comfort", {V(kPs, 2, 2), V(kPs, 9, 9)}},
      {2, "MISSING", "Missing", {}},
      {3, "HOPE", "Hope of a twenty-one c", {}},
      {4, "LOOP", "Loop", {}},
  };
  const auto result = ChooseCuratedTopics(entries, list, bible);
  ASSERT_EQ(result.topics.size(), 1u);
  const ListedTopic& comfort = result.topics[0];
  EXPECT_EQ(comfort.name, "Comfort");
  EXPECT_EQ(comfort.references, (std::vector<Reference>{V(kPs, 9, 9)}));
  // The named section of AFFLICTIONS (found by the start of its key), then
  // the whole of HOPE; LOOP names only COMFORT, which has no scripture of its own.
  const std::vector<TopicSection> sections = {
      {"Afflictions and Adversities, Consolation in", {{kPs, 2, 1, 2, 2}}},
      {"Hope", {V(kPs, 3, 1)}},
      {"Hope, of the Wicked", {V(kPs, 3, 2)}},
  };
  EXPECT_EQ(comfort.sections, sections);
  const std::vector<std::string> warnings = {
      "line 2: MISSING: no such entry in Nave's; left out",
      "line 3: HOPE: \"Hope of a twenty-one c\": the name has 22 characters; the topic list "
      "shows 20; left out",
      "line 4: LOOP: the entry and its cross-references hold no scripture; left out",
      "line 1: COMFORT: key passage Ps 9:9 is not cited by the entry",
  };
  EXPECT_EQ(result.warnings, warnings);
  ASSERT_EQ(result.coverage.size(), 1u);
  EXPECT_EQ(result.coverage[0].sections, 3u);
  EXPECT_EQ(result.coverage[0].sectionsShown, 3u);
}

TEST(ChooseCuratedTopics, ASectionOfCrossReferencesShowsTheSectionTheyName) {
  test::MemoryVerses bible(30, 30);
  const std::vector<NavesEntry> entries = {
      Entry("FORGIVENESS", kArrow + "OF ENEMIES " + R("Ps.1.1") + kArrow +
                               "OF SINS <list><item>See " + See("SIN") +
                               ", FORGIVENESS OF</item></list>" + kArrow +
                               "OF CHILDREN <list><item>See " + See("SIN") + "</item></list>"),
      Entry("SIN", kArrow + "CONFESSION OF " + R("Ps.2.1") + kArrow + "FORGIVENESS OF " +
                       R("Ps.3.1") + R("Ps.3.2")),
  };
  const auto result = ChooseCuratedTopics(entries, {{1, "FORGIVENESS", "Forgiveness", {}}}, bible);
  ASSERT_EQ(result.topics.size(), 1u);
  // The whole entry that "Of Children" names is not taken.
  const std::vector<TopicSection> sections = {{"Of Enemies", {V(kPs, 1, 1)}},
                                              {"Of Sins", {{kPs, 3, 1, 3, 2}}}};
  EXPECT_EQ(result.topics[0].sections, sections);
}

TEST(ChooseCuratedTopics, NotesAboveATopicWhatWasCut) {
  test::MemoryVerses bible(30, 30);  // one record a verse
  const std::vector<NavesEntry> entries = {
      Entry("PEACE", kArrow + "GENERAL " + R("Ps.1.1-Ps.1.9") + kArrow + "OF MIND " + R("Ps.2.1") +
                         kArrow + "WITH GOD " + R("Ps.3.1")),
      Entry("JOY", kArrow + "GENERAL " + R("Ps.4.1")),
  };
  ChoiceLimits limits;
  limits.totalRecords = 9;  // Peace needs 14 records and gets 7, Joy all its 2
  limits.floorRecords = 2;
  const auto result = ChooseCuratedTopics(
      entries, {{1, "PEACE", "Peace", {}}, {2, "JOY", "Joy", {}}}, bible, limits);
  ASSERT_EQ(result.topics.size(), 2u);
  EXPECT_EQ(result.topics[0].note,
            "Peace: 2 of 3 sections, 5 of 11 verses, 7 records; left out: Of Mind");
  EXPECT_EQ(result.topics[1].note, "");
  EXPECT_EQ(result.coverage[0].sectionsLeft, std::vector<std::string>{"Of Mind"});
}

TEST(SectionHeading, TitleCasesAndMendsNavesHeadings) {
  EXPECT_EQ(SectionHeading("IN CHRIST, EXEMPLIFIED"), "In Christ, Exemplified");
  EXPECT_EQ(SectionHeading("Condition of God' s favor"), "Condition of God's Favor");
  EXPECT_EQ(SectionHeading("0F MAN FOR JESUS"), "Of Man for Jesus");
  EXPECT_EQ(SectionHeading("INSTANCES OF .Abraham"), "Instances of");
  EXPECT_EQ(SectionHeading("\xE2\x80\x9CNow we know in part,\xE2\x80\x9D"),
            "\xE2\x80\x9CNow We Know in Part\xE2\x80\x9D");
  EXPECT_EQ(SectionHeading("Surnamed \xE2\x80\x9CIscariot;\xE2\x80\x9D"),
            "Surnamed \xE2\x80\x9CIscariot\xE2\x80\x9D");
  EXPECT_EQ(SectionHeading("PROPHECIES CONCERNING UNIVERSALITY OF THE KINGDOM OF"),
            "Prophecies Concerning Universality...");
}

}  // namespace
}  // namespace lwd
