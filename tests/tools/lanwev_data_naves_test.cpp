#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_verses.h"
#include "naves.h"

namespace lwd {
namespace {

constexpr int kPs = 19, kRom = 45, kHeb = 58, k3John = 64, kJude = 65;

TEST(ParseOsisRef, ReadsVersesRangesAndChapters) {
  struct Case {
    const char* osis;
    std::optional<Reference> ref;
  };
  const std::vector<Case> cases = {
      {"Heb.11.1", Reference{kHeb, 11, 1, 11, 1}},
      {"Ps.34.1-Ps.34.8", Reference{kPs, 34, 1, 34, 8}},
      {"Ps.23", Reference{kPs, 23, 0, 23, 0}},
      {"Ps.1-Ps.3", Reference{kPs, 1, 0, 3, 0}},
      {"Ps.18.50-Ps.19.2", Reference{kPs, 18, 50, 19, 2}},
      {"Ps.34.8-Ps.34.1", std::nullopt},
      {"Ps.34.1-Prov.1.1", std::nullopt},
      {"Ps.34.1-Ps.35", std::nullopt},
      {"Sir.1.1", std::nullopt},
      {"Ps.x.1", std::nullopt},
      {"Ps", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.osis);
    EXPECT_EQ(ParseOsisRef(c.osis), c.ref);
  }
}

TEST(NavesReferences, ReadsOsisRefsAndMendsOneChapterBooks) {
  const std::string raw =
      "<entryFree n=\"FAITH\"> <def> <lb/>General <ref osisRef=\"Heb.11.1\">Heb 11:1</ref>; "
      "<ref osisRef=\"Ps.34.1-Ps.34.8\">Ps 34:1-8</ref>,<ref osisRef=\"Ps.34.22\">22</ref>; "
      "<ref osisRef=\"Jude.1.1\">Jude 1</ref>:21; "
      "<ref osisRef=\"Jude.1.1\">Jude  1</ref>:8-13,16</item> "
      "<ref osisRef=\"3John.1.1\">3Jo 1</ref>:9,10</item> "
      "<ref osisRef=\"Jude.1.1\">Jude 1</ref>; <ref osisRef=\"Jude.1.3\">Jude 3</ref> "
      "<ref osisRef=\"Bel.1.1\">Bel 1</ref> <ref osisRef=\"Rom.8\">Ro 8</ref></def>";
  std::size_t unreadable = 0;
  const std::vector<Reference> wanted = {
      {kHeb, 11, 1, 11, 1}, {kPs, 34, 1, 34, 8},   {kPs, 34, 22, 34, 22}, {kJude, 1, 21, 1, 21},
      {kJude, 1, 8, 1, 13}, {kJude, 1, 16, 1, 16}, {k3John, 1, 9, 1, 9},  {k3John, 1, 10, 1, 10},
      {kJude, 1, 1, 1, 1},  {kJude, 1, 3, 1, 3},   {kRom, 8, 0, 8, 0},
  };
  EXPECT_EQ(NavesReferences(raw, unreadable), wanted);
  EXPECT_EQ(unreadable, 1u);
}

TEST(TitleCase, CapitalisesWordsButNotTheSmallOnes) {
  struct Case {
    const char* key;
    const char* name;
  };
  const std::vector<Case> cases = {
      {"FAITH", "Faith"},
      {"WORD OF GOD", "Word of God"},
      {"JESUS, THE CHRIST", "Jesus, the Christ"},
      {"ANGEL (A SPIRIT)", "Angel (A Spirit)"},
      {"SELF-DENIAL", "Self-Denial"},
      {"LORD'S SUPPER", "Lord's Supper"},
      {"THE LAW", "The Law"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TitleCase(c.key), c.name);
  }
}

NavesEntry Entry(std::string key, const std::vector<std::string>& refs) {
  std::string raw = "<entryFree n=\"" + key + "\"><def>";
  for (const auto& r : refs) raw += "<ref osisRef=\"" + r + "\">x</ref>; ";
  return {std::move(key), raw + "</def></entryFree>"};
}

TEST(ChooseTopics, TakesTheMostReferencedFittingNamesInModuleOrder) {
  test::MemoryVerses kjv(10, 20);
  const std::vector<NavesEntry> entries = {
      Entry("ABIDING", {"Ps.1.1", "Ps.1.2"}),
      Entry("BACKSLIDERS AND THE WAYWARD", {"Ps.1.1", "Ps.1.2", "Ps.1.3", "Ps.1.4"}),
      Entry("CHARITY", {"Ps.2.1", "Ps.2.2", "Ps.2.3"}),
      Entry("DEVOTION", {"Ps.3.1", "Ps.3.2"}),
      Entry("ENVY",
            {"Ps.4.1", "Ps.99.1", "Ps.4.30", "Ps.4.2"}),  // two lie outside the versification
      Entry("FEAR \"OF\" GOD", {"Ps.5.1", "Ps.5.2", "Ps.5.3", "Ps.5.4"}),
  };
  ChoiceReport report;
  const auto topics = ChooseTopics(entries, {3, 40}, kjv, report);
  // Charity has three references; of the two-reference topics Abiding wins
  // the tie by its key, and Envy counts only the two that exist.
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].name, "Abiding");
  EXPECT_EQ(topics[1].name, "Charity");
  EXPECT_EQ(topics[2].name, "Devotion");
  EXPECT_EQ(report.outOfRange, 2u);
}

TEST(ChooseTopics, KeepsReferencesInOrderWithinTheVerseLimit) {
  test::MemoryVerses kjv(10, 20);
  const std::vector<NavesEntry> entries = {
      Entry("PEACE", {"Ps.1.1-Ps.1.3", "Ps.1.2", "Ps.2", "Ps.3.4-Ps.3.5", "Ps.1.1-Ps.1.4", "Jude.1",
                      "Ps.4.1"}),
  };
  ChoiceReport report;
  const auto topics = ChooseTopics(entries, {200, 6}, kjv, report);
  ASSERT_EQ(topics.size(), 1u);
  // Ps 1:2 adds nothing and is dropped; Ps 2 (20 verses) and Jude (20) pass
  // the limit of 6; Ps 1:1-4 adds one verse.
  const std::vector<Reference> wanted = {{kPs, 1, 1, 1, 3}, {kPs, 3, 4, 3, 5}, {kPs, 1, 1, 1, 4}};
  EXPECT_EQ(topics[0].references, wanted);
  EXPECT_EQ(report.overBudget, 3u);  // Ps 2, Jude, Ps 4:1
}

TEST(ChooseTopics, SpellsOutWholeOneChapterBooks) {
  test::MemoryVerses kjv(1, 25);
  ChoiceReport report;
  const auto topics = ChooseTopics({Entry("JUDE", {"Jude.1"})}, {200, 40}, kjv, report);
  ASSERT_EQ(topics.size(), 1u);
  const std::vector<Reference> wanted = {{kJude, 1, 1, 1, 25}};
  EXPECT_EQ(topics[0].references, wanted);
}

}  // namespace
}  // namespace lwd
