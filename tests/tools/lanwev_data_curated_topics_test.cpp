#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choosing/curated_topics.h"
#include "memory_verses.h"
#include "writing/compiler.h"

namespace lwd {

void PrintTo(const TopicSection& s, std::ostream* os) {
  *os << "<" << s.heading << "> " << FormatReferences(s.references);
}

namespace {

constexpr int kPs = 19;

Reference V(int chapter, int verse) {
  return {kPs, chapter, verse, chapter, verse};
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

// Made-up entries in the module's shape. LOVE has a part before its first
// heading, two sections of one name and Nave's notes on a translation.
const std::vector<NavesEntry> kEntries = {
    Entry("LOVE", R("Ps.1.1") + kArrow + "OF MAN FOR GOD " + R("Ps.2.1") + kArrow +
                      "OF MAN FOR MAN " + R("Ps.3.1") + R("Ps.3.2") + kArrow +
                      "MISCELLANY OF MINOR SUB-TOPICS " + R("Ps.4.1") + kArrow +
                      "IN THE R. V. IT APPEARS ONLY IN " + R("Ps.5.1") + kArrow + "INSTANCES OF " +
                      R("Ps.6.1") + kArrow + "INSTANCES OF " + R("Ps.7.1")),
    Entry("GOD", kArrow + "LOVE OF " + R("Ps.8.1-Ps.8.3") + kArrow + "ONNIPRESENT " + R("Ps.9.1")),
    Entry("PEACE", kArrow + "GENERAL " + R("Ps.10.1-Ps.10.9") + kArrow + "OF MIND " + R("Ps.11.1") +
                       kArrow + "WITH GOD " + R("Ps.12.1")),
    Entry("JOY", kArrow + "GENERAL " + R("Ps.13.1")),
};

std::vector<std::string> Headings(const ListedTopic& t) {
  std::vector<std::string> out;
  for (const auto& s : t.sections) out.push_back(s.heading);
  return out;
}

TopicChoiceResult Choose(const std::string& list, const ChoiceLimits& limits = {}) {
  test::MemoryVerses bible(30, 30);
  return ChooseCuratedTopics(kEntries, ParseCuratedList(list), bible, limits);
}

// The editor's directives place, draw in, shorten and leave out sections;
// the sections they do not name follow in Nave's order, the generic ones
// last. A section drawn in keeps Nave's own references and its heading
// names its entry.
TEST(ChooseCuratedTopics, PlacesSectionsAsTheEditorsListSays) {
  const auto result = Choose(
      "correct Onnipresent = Omnipresent\n"
      "LOVE|Love|\n"
      "  take GOD > Love of\n"
      "  show of man for man = Brotherly Love\n"
      "  omit In the R. V...\n"
      "  short Instances of #2 = Later Instances\n"
      "  take GOD > ONNIPRESENT\n");
  ASSERT_EQ(result.topics.size(), 1u);
  const ListedTopic& love = result.topics[0];
  const std::vector<TopicSection> sections = {
      {"God, Love of", {{kPs, 8, 1, 8, 3}}},
      {"Brotherly Love", {{kPs, 3, 1, 3, 2}}},
      {"God, Omnipresent", {V(9, 1)}},
      {"Of Man for God", {V(2, 1)}},
      {"Instances of", {V(6, 1)}},
      {"Later Instances", {V(7, 1)}},
      {"Miscellany of Minor Sub-Topics", {V(4, 1)}},
  };
  EXPECT_EQ(love.sections, sections);
  // The part before the first heading comes first, without one.
  EXPECT_EQ(love.references, std::vector<Reference>{V(1, 1)});
  EXPECT_EQ(result.coverage[0].sectionsOmitted,
            std::vector<std::string>{"In the R. V. It Appears Only in"});
  EXPECT_TRUE(result.warnings.empty());
}

// "take KEY" draws in all of an entry, each section under "Key, Heading";
// a short heading stands for the key, or for the one section there is.
TEST(ChooseCuratedTopics, TakesAWholeEntryUnderItsKeyOrAShortHeading) {
  const auto result = Choose(
      "PEACE|Peace|\n"
      "  take GOD\n"
      "  take GOD = The Lord\n"
      "  take JOY = Gladness\n"
      "  omit General\n"
      "  omit Of Mind\n"
      "  omit With God\n");
  const std::vector<TopicSection> sections = {
      {"God, Love of", {{kPs, 8, 1, 8, 3}}},
      {"God, Onnipresent", {V(9, 1)}},
      {"Gladness", {V(13, 1)}},
  };
  ASSERT_EQ(result.topics.size(), 1u);
  EXPECT_EQ(result.topics[0].sections, sections);
  // The second take of GOD shows nothing new: each verse is shown once.
  EXPECT_EQ(result.coverage[0].sectionsLeft,
            (std::vector<std::string>{"The Lord, Love of", "The Lord, Onnipresent"}));
}

// A section left out leaves nothing behind: no heading, no verse, and the
// note above the topic names it.
TEST(ChooseCuratedTopics, ASectionLeftOutLeavesNothingBehind) {
  const auto result = Choose(
      "LOVE|Love|Ps 5:1\n"
      "  omit (untitled)\n"
      "  omit In the R. V. It Appears Only in\n");
  ASSERT_EQ(result.topics.size(), 1u);
  const ListedTopic& love = result.topics[0];
  for (const auto& s : love.sections) {
    EXPECT_EQ(s.heading.find("R. V."), std::string::npos);
    for (const Reference& r : s.references) EXPECT_NE(r, V(5, 1));
  }
  // A key passage that only the omitted section cites is still shown,
  // first, and named as no section's.
  EXPECT_EQ(love.references, std::vector<Reference>{V(5, 1)});
  EXPECT_EQ(love.note,
            "Love: 5 of 5 sections, 7 of 7 verses, 12 records; omitted by the list: (untitled); In "
            "the R. V. It Appears Only in; key passages no section shown cites: Ps 5:1");
  EXPECT_EQ(result.warnings,
            std::vector<std::string>{"line 1: LOVE: key passage Ps 5:1 is cited "
                                     "by no section the topic shows; shown first"});
}

// Section priority: with room for two sections, the ones the list places
// are kept; without directives the turns spread over the entry.
TEST(ChooseCuratedTopics, SectionPriorityChangesWhatATightShareKeeps) {
  ChoiceLimits limits;
  limits.totalRecords = 4;  // two headings and two one-record verses
  limits.floorRecords = 0;
  limits.versesPerTurn = 1;
  const auto placed = Choose("PEACE|Peace|\n  show With God\n  show Of Mind\n", limits);
  EXPECT_EQ(Headings(placed.topics.at(0)), (std::vector<std::string>{"With God", "Of Mind"}));
  const auto spread = Choose("PEACE|Peace|\n", limits);
  EXPECT_EQ(Headings(spread.topics.at(0)), (std::vector<std::string>{"General", "With God"}));
  EXPECT_EQ(spread.topics[0].note,
            "Peace: 2 of 3 sections, 2 of 11 verses, 4 records; left out: Of Mind");
}

// A dropped verse is shown under no section that cites it, own or drawn
// in; the sections keep their headings and their other verses, one whose
// every verse is dropped is left out, and the need does not count them.
TEST(ChooseCuratedTopics, DropsAVerseWhereverASectionCitesIt) {
  const auto result = Choose(
      "PEACE|Peace|Ps 10:1\n"
      "  take GOD > Love of\n"
      "  drop Ps 8:2; 10:5\n"
      "  drop Ps 11:1\n");
  ASSERT_EQ(result.topics.size(), 1u);
  const std::vector<TopicSection> sections = {
      {"God, Love of", {V(8, 1), V(8, 3)}},
      {"General", {{kPs, 10, 1, 10, 4}, {kPs, 10, 6, 10, 9}}},
      {"With God", {V(12, 1)}},
  };
  EXPECT_EQ(result.topics[0].sections, sections);
  EXPECT_EQ(result.coverage[0].verses, 11u);
  EXPECT_EQ(result.topics[0].note,
            "Peace: 3 of 3 sections, 11 of 11 verses, 14 records; omitted by the list: Of Mind; "
            "dropped by the list: Ps 8:2; 10:5; 11:1");
  EXPECT_TRUE(result.warnings.empty());
}

TEST(ChooseCuratedTopics, NamesEveryDropThatCannotStand) {
  try {
    Choose(
        "PEACE|Peace|Ps 10:2\n"
        "  drop Ps 10:1-3\n"
        "  drop Ps 13:1\n"
        "  omit Of Mind\n"
        "  drop Ps 11:1; 40:1\n");
    FAIL() << "no error";
  } catch (const CuratedListError& e) {
    EXPECT_STREQ(e.what(),
                 "line 2: PEACE: drop Ps 10:1-3: Ps 10:2 is a key passage of the topic\n"
                 "line 3: PEACE: drop Ps 13:1: no section of the topic cites it\n"
                 "line 5: PEACE: drop Ps 11:1: no section of the topic cites it\n"
                 "line 5: PEACE: drop Ps 40:1: the Bibles' versification lacks it");
  }
}

// A topic's words stand for the words of its name when a verse is matched
// (stemmed as the name's are); the heading's words still count.
TEST(ChooseCuratedTopics, MatchesVersesByTheTopicsWordsInPlaceOfItsName) {
  test::MemoryVerses bible(30, 30);
  bible.set({kPs, 14, 1}, "the child was lying in the manger");
  bible.set({kPs, 14, 2}, "they spake deceit");
  bible.set({kPs, 14, 3}, "a lie is abomination");
  bible.set({kPs, 14, 4}, "the tongue deviseth mischief");
  const std::vector<NavesEntry> entries = {
      Entry("LYING", kArrow + "OF THE TONGUE " + R("Ps.14.1-Ps.14.4"))};
  ChoiceLimits limits;
  limits.totalRecords = 4;  // the heading and three of the four verses
  limits.floorRecords = 0;
  const auto shown = [&](const std::string& list) {
    const auto result = ChooseCuratedTopics(entries, ParseCuratedList(list), bible, limits);
    return result.topics.at(0).sections.at(0).references;
  };
  EXPECT_EQ(shown("LYING|Lying|\n"), (std::vector<Reference>{{kPs, 14, 1, 14, 2}, V(14, 4)}));
  EXPECT_EQ(shown("LYING|Lying|\n  words lie deceitful\n"),
            (std::vector<Reference>{{kPs, 14, 2, 14, 4}}));
}

TEST(ChooseCuratedTopics, NamesEveryDirectiveThatNamesNothing) {
  try {
    Choose(
        "LOVE|Love|\n"
        "  show Of Man...\n"
        "  show Love of\n"
        "  take GRACE > General\n"
        "  take GOD > Love\n"
        "  show Instances of #3\n"
        "  show Instances of\n"
        "  omit instances OF\n"
        "MISSING|Missing|\n");
    FAIL() << "no error";
  } catch (const CuratedListError& e) {
    EXPECT_STREQ(e.what(),
                 "line 2: LOVE: \"Of Man...\" could be any of Of Man for God; Of Man for Man; "
                 "write more of the heading\n"
                 "line 3: LOVE: no section \"Love of\"; its sections: (untitled); Of Man for God; "
                 "Of Man for Man; Miscellany of Minor Sub-Topics; In the R. V. It Appears Only "
                 "in; Instances of; Instances of #2\n"
                 "line 4: LOVE: take: no entry \"GRACE\" in Nave's\n"
                 "line 5: LOVE: GOD: no section \"Love\"; its sections: Love of; Onnipresent\n"
                 "line 6: LOVE: \"Instances of #3\": only 2 sections are so named: Instances of; "
                 "Instances of #2\n"
                 "line 8: LOVE: \"instances OF\" is already placed on line 7\n"
                 "line 9: MISSING: no such entry in Nave's");
  }
}

// An entry of cross-references only shows the sections of the entries it
// names, one level deep; a section of cross-references only shows the
// section it names under its own heading.
TEST(ChooseCuratedTopics, FollowsCrossReferencesOneLevelAndWarns) {
  test::MemoryVerses bible(30, 30);
  const std::vector<NavesEntry> entries = {
      Entry("AFFLICTIONS AND ADVERSITIES", kArrow + "OF SAINTS " + R("Ps.1.1") + kArrow +
                                               "CONSOLATION IN " + R("Ps.2.1") + R("Ps.2.2")),
      Entry("COMFORT", kArrow + "See " + See("AFFLICTION") + ", CONSOLATION IN " + kArrow + "See " +
                           See("HOPE") + kArrow + "See " + See("LOOP")),
      Entry("HOPE", R("Ps.3.1") + kArrow + "OF THE WICKED " + R("Ps.3.2")),
      Entry("LOOP", kArrow + "See " + See("COMFORT")),
      Entry("FORGIVENESS", kArrow + "OF ENEMIES " + R("Ps.4.1") + kArrow +
                               "OF SINS <list><item>See " + See("SIN") +
                               ", FORGIVENESS OF</item></list>"),
      Entry("SIN", kArrow + "CONFESSION OF " + R("Ps.5.1") + kArrow + "FORGIVENESS OF " +
                       R("Ps.6.1") + R("Ps.6.2")),
  };
  const auto result = ChooseCuratedTopics(entries,
                                          ParseCuratedList("COMFORT|Comfort|Ps 2:2; 9:9\n"
                                                           "HOPE|Hope of a twenty-one c|\n"
                                                           "LOOP|Loop|\n"
                                                           "FORGIVENESS|Forgiveness|\n"
                                                           "  show Of Sins\n"),
                                          bible);
  ASSERT_EQ(result.topics.size(), 2u);
  const ListedTopic& comfort = result.topics[0];
  EXPECT_EQ(comfort.references, (std::vector<Reference>{V(9, 9)}));
  const std::vector<TopicSection> sections = {
      // The key passage, Ps 2:2, is read with the verse before it.
      {"Afflictions and Adversities, Consolation in", {{kPs, 2, 1, 2, 2}}},
      {"Hope", {V(3, 1)}},
      {"Hope, of the Wicked", {V(3, 2)}},
  };
  EXPECT_EQ(comfort.sections, sections);
  EXPECT_EQ(result.topics[1].sections, (std::vector<TopicSection>{{"Of Sins", {{kPs, 6, 1, 6, 2}}},
                                                                  {"Of Enemies", {V(4, 1)}}}));
  const std::vector<std::string> warnings = {
      "line 2: HOPE: \"Hope of a twenty-one c\": the name has 22 characters; the topic list "
      "shows 20; left out",
      "line 3: LOOP: the entry and its cross-references hold no scripture; left out",
      "line 1: COMFORT: key passage Ps 9:9 is cited by no section the topic shows; shown first",
  };
  EXPECT_EQ(result.warnings, warnings);
}

// The same list for two Bibles whose texts differ in length: the records
// are counted with the longer text of each verse, so that both give the
// same topics, sections and verses, and each built set fits; a verse one of
// them lacks is in neither.
TEST(ChooseCuratedTopics, TwoBiblesGetTheSameVersesCountedWithTheLongerText) {
  test::MemoryVerses shortTexts(30, 30), longTexts(30, 30);
  const std::string word = "word ";
  for (int v = 1; v <= 9; ++v) {
    shortTexts.set({kPs, 10, v}, "short");
    std::string text;
    for (int w = 0; w < 10 * (v % 3 + 1); ++w) text += word;  // two to four records
    longTexts.set({kPs, 10, v}, text);
  }
  longTexts.set({kPs, 11, 1}, "");
  ChoiceLimits limits;
  limits.totalRecords = 14;
  limits.floorRecords = 0;
  const CuratedList list = ParseCuratedList("PEACE|Peace|\n");
  const auto one =
      ChooseCuratedTopics(kEntries, list, {{"S", &shortTexts}, {"L", &longTexts}}, limits);
  const auto other =
      ChooseCuratedTopics(kEntries, list, {{"L", &longTexts}, {"S", &shortTexts}}, limits);
  ASSERT_EQ(one.topics.size(), 1u);
  EXPECT_EQ(one.topics[0].sections, other.topics[0].sections);
  EXPECT_EQ(one.topics[0].references, other.topics[0].references);
  for (const auto& s : one.topics[0].sections) EXPECT_NE(s.heading, "Of Mind");
  EXPECT_NE(one.topics[0].note.find("Ps 11:1 (no text in L)"), std::string::npos);
  for (VerseSource* bible :
       {static_cast<VerseSource*>(&shortTexts), static_cast<VerseSource*>(&longTexts)}) {
    const BuildResult built = CompileTopics(one.topics, *bible);
    EXPECT_LE(built.data.size() / kRecordLength, limits.totalRecords);
    EXPECT_EQ(built.scriptures, one.coverage[0].scriptures);
  }
  // Counted with the short texts alone, the share holds more verses.
  const auto alone = ChooseCuratedTopics(kEntries, list, shortTexts, limits);
  EXPECT_GT(alone.coverage[0].scriptures, one.coverage[0].scriptures);
}

TEST(ChooseCuratedTopics, NotesAboveATopicWhatWasCut) {
  ChoiceLimits limits;
  limits.totalRecords = 9;  // Peace needs 14 records and gets 7, Joy all its 2
  limits.floorRecords = 2;
  const auto result = Choose("PEACE|Peace|\nJOY|Joy|\n", limits);
  ASSERT_EQ(result.topics.size(), 2u);
  EXPECT_EQ(result.topics[0].note,
            "Peace: 2 of 3 sections, 5 of 11 verses, 7 records; left out: Of Mind");
  EXPECT_EQ(result.topics[1].note, "");
  EXPECT_EQ(result.coverage[0].sectionsLeft, std::vector<std::string>{"Of Mind"});
}

TEST(SectionHeading, TitleCasesAndMendsNavesHeadings) {
  const struct {
    const char* naves;
    const char* shown;
  } cases[] = {
      {"IN CHRIST, EXEMPLIFIED", "In Christ, Exemplified"},
      {"Condition of God' s favor", "Condition of God's Favor"},
      {"Not punished for parents' sake", "Not Punished for Parents' Sake"},
      {"Moses' benediction", "Moses' Benediction"},
      {"0F MAN FOR JESUS", "Of Man for Jesus"},
      {"INSTANCES OF .Abraham", "Instances of"},
      {"\xE2\x80\x9CNow we know in part,\xE2\x80\x9D",
       "\xE2\x80\x9CNow We Know in Part\xE2\x80\x9D"},
      {"Surnamed \xE2\x80\x9CIscariot;\xE2\x80\x9D", "Surnamed \xE2\x80\x9CIscariot\xE2\x80\x9D"},
      {"Judgments upon, unto the wicked", "Judgments upon, unto the Wicked"},
      {"PENITENCE IN:", "Penitence in"},
      // Never cut: a long heading is laid out over two records.
      {"PROPHECIES CONCERNING UNIVERSALITY OF THE KINGDOM OF",
       "Prophecies Concerning Universality of the Kingdom of"},
  };
  for (const auto& c : cases) EXPECT_EQ(SectionHeading(c.naves), c.shown) << c.naves;
  // Corrections mend whole words of the heading as shown, case-sensitive.
  const HeadingCorrections corrections = {{"Onnipresent", "Omnipresent"}, {"Upon", "upon"}};
  EXPECT_EQ(SectionHeading("ONNIPRESENT", corrections), "Omnipresent");
  EXPECT_EQ(SectionHeading("Onnipresents", corrections), "Onnipresents");
  EXPECT_EQ(CorrectedHeading("Upon Upon Uponly", corrections), "upon upon Uponly");
}

}  // namespace
}  // namespace lwd
