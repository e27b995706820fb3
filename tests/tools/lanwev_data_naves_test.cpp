/*
 * Checks the reading of references and titles from the text of an entry. One osisRef value becomes
 * a Reference or nothing, a whole raw entry becomes the list of its references in order with a
 * count of those that could not be read, and an upper-case key becomes a title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naves/naves.h"

namespace lwd {
namespace {

constexpr int kPs = 19, kRom = 45, kHeb = 58, k3John = 64, kJude = 65;

TEST(ParseOsisRef, ReadsVersesRangesAndChapters) {
  struct Case {
    const char* osis;
    std::optional<Reference> ref;
  };
  // A Reference is book, first chapter and verse, last chapter and verse, with verse 0 for a whole
  // chapter. A range is refused when it runs backwards, crosses into another book or mixes a verse
  // with a chapter.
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
  // The verses after "Jude 1" stand outside the element, so ":8-13,16" replaces verse 1 with two
  // references, while "Jude 1" followed by ";" stays verse 1.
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
  // Small words get a capital at the start, after an opening bracket or as an initial, as in "A.
  // V.".
  const std::vector<Case> cases = {
      {"FAITH", "Faith"},
      {"WORD OF GOD", "Word of God"},
      {"JESUS, THE CHRIST", "Jesus, the Christ"},
      {"ANGEL (A SPIRIT)", "Angel (A Spirit)"},
      {"SELF-DENIAL", "Self-Denial"},
      {"LORD'S SUPPER", "Lord's Supper"},
      {"THE LAW", "The Law"},
      {"IN THE A. V. OF O. T.", "In the A. V. of O. T."},
      {"WORKS UPON, ONTO AND UNTO THE LAND", "Works upon, onto and unto the Land"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TitleCase(c.key), c.name);
  }
}

}  // namespace
}  // namespace lwd
