#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naves/naves_markup.h"

namespace lwd {
namespace {

constexpr int k1Kgs = 11, k1Chr = 13, k2Chr = 14, kObad = 31, kActs = 44, kJude = 65;
using Kind = NavesToken::Kind;

std::vector<Kind> Kinds(const std::vector<NavesToken>& tokens) {
  std::vector<Kind> out;
  for (const auto& t : tokens) out.push_back(t.kind);
  return out;
}

TEST(NavesTokens, SplitsAnEntryIntoStructureWordsAndReferences) {
  const auto tokens = NavesTokens(
      "<entryFree n=\"X\"> <def> <lb/>\xE2\x86\x92 God&#8217;s care <list><item>See "
      "<ref target=\"Nave:AFFLICTION\">AFFLICTION</ref>, CONSOLATION IN</item></list>"
      "<lb/><ref osisRef=\"Acts.2.1\">Ac 2:1</ref></def> </entryFree>");
  const std::vector<Kind> kinds = {
      Kind::Text,      Kind::Text,      Kind::LineBreak,      Kind::Text, Kind::ListOpen,
      Kind::ItemOpen,  Kind::Text,      Kind::CrossReference, Kind::Text, Kind::ItemClose,
      Kind::ListClose, Kind::LineBreak, Kind::Scripture,      Kind::Text};
  EXPECT_EQ(Kinds(tokens), kinds);
  EXPECT_EQ(tokens[3].text, "\xE2\x86\x92 God\xE2\x80\x99s care ");
  EXPECT_EQ(tokens[7].key, "AFFLICTION");
  EXPECT_EQ(tokens[7].text, "AFFLICTION");
  EXPECT_EQ(tokens[7].section, "CONSOLATION IN");
  EXPECT_EQ(tokens[12].references, (std::vector<Reference>{{kActs, 2, 1, 2, 1}}));
}

// The module's slips: each raw text gives the references Nave's means, and
// the text a mend reads does not come back as words.
TEST(NavesTokens, MendsTheModulesSlipsInReferences) {
  struct Case {
    const char* raw;
    std::vector<Reference> references;  // of all the scriptures, in order
    std::string words;                  // all the words, joined
  };
  const std::vector<Case> cases = {
      // A one-chapter book's verses after the element.
      {"<ref osisRef=\"Jude.1.1\">Jude 1</ref>:8-13,16 x",
       {{kJude, 1, 8, 1, 13}, {kJude, 1, 16, 1, 16}},
       " x"},
      // A name that ends in a number and runs into a book.
      {"<item><ref osisRef=\"Obad.1.1\">Obadiah 1</ref>Ki 18:12</item>",
       {{k1Kgs, 18, 12, 18, 12}},
       ""},
      {"Son of <ref osisRef=\"Mic.1\">Micah 1</ref>Ch 8:35; 9:41,42</def>",
       {{k1Chr, 8, 35, 8, 35}, {k1Chr, 9, 41, 9, 41}, {k1Chr, 9, 42, 9, 42}},
       "Son of "},
      {"<ref osisRef=\"PrAzar.1.2\">Azariah 2</ref>Ch 15:1-15; x", {{k2Chr, 15, 1, 15, 15}}, "; x"},
      // A verse after ";" tagged as a chapter, after a verse with its chapter.
      {"<ref osisRef=\"Acts.20.23\">Ac 20:23</ref>; <ref osisRef=\"Acts.24\">24</ref>",
       {{kActs, 20, 23, 20, 23}, {kActs, 20, 24, 20, 24}},
       "; "},
      // Chapters that are chapters: after a bare verse, or not the next number.
      {"<ref osisRef=\"Acts.1.1\">Ac 1:1</ref>,<ref osisRef=\"Acts.1.2\">2</ref>; "
       "<ref osisRef=\"Acts.3\">3</ref>",
       {{kActs, 1, 1, 1, 1}, {kActs, 1, 2, 1, 2}, {kActs, 3, 0, 3, 0}},
       ",; "},
      {"<ref osisRef=\"Acts.1.1\">Ac 1:1</ref>; <ref osisRef=\"Acts.5\">5</ref>",
       {{kActs, 1, 1, 1, 1}, {kActs, 5, 0, 5, 0}},
       "; "},
      // A number at the end of a reference's text that runs into no book.
      {"<ref osisRef=\"Obad.1.1\">Obadiah 1</ref>Xy 1:1", {{kObad, 1, 1, 1, 1}}, "Xy 1:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    std::vector<Reference> references;
    std::string words;
    for (const auto& t : NavesTokens(c.raw)) {
      if (t.kind == Kind::Scripture)
        references.insert(references.end(), t.references.begin(), t.references.end());
      if (t.kind == Kind::Text) words += t.text;
    }
    EXPECT_EQ(references, c.references);
    EXPECT_EQ(words, c.words);
  }
}

}  // namespace
}  // namespace lwd
