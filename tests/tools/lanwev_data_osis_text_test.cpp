#include <gtest/gtest.h>

#include "bible/osis_text.h"

namespace lwd {
namespace {

TEST(SpacedAtFootnotes, PutsABlankBackWhereANoteStoodBetweenTwoWords) {
  const struct {
    const char* osis;
    const char* stripped;
    const char* spaced;
  } cases[] = {
      // Between words, inside quotation elements.
      {"of <w>Judah</w></q><note placement=\"foot\">or, Judas</note><q><w>for</w> one",
       "of Judahfor one", "of Judah for one"},
      // After punctuation that the note follows; two notes in one verse.
      {"She <w>conceived</w>,<note>n</note><w>and</w> bore a <w>son</w><note>m</note>who",
       "She conceived,and bore a sonwho", "She conceived, and bore a son who"},
      // Already spaced, before punctuation, at either end: unchanged.
      {"God <note>n</note>created", "God created", "God created"},
      {"God<note>n</note> created", "God created", "God created"},
      {"earth<note>n</note>.", "earth.", "earth."},
      {"<note>n</note>In", "In", "In"},
      // The text of an earlier note is no part of the words.
      {"a<note>x y</note> b<note>n</note>c", "a bc", "a b c"},
      // A note left open changes nothing.
      {"a<note>b", "a", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpacedAtFootnotes(c.osis, c.stripped), c.spaced) << c.osis;
  }
}

TEST(WithoutLeftMarkup, TakesOutWhatTheModulesFiltersLeave) {
  const struct {
    const char* stripped;
    const char* clean;
  } cases[] = {
      // Amos 3:7, Deut 32:30, 2 Chr 29:27 as the King James module strips them.
      {"Surely the Lord \\nd GOD</divineName> will do nothing",
       "Surely the Lord GOD will do nothing"},
      {"except their Rock had sold them, and the \\nd LORD</divineName> had shut them up",
       "except their Rock had sold them, and the LORD had shut them up"},
      {"the song of the \\nd LORD\\nd* began", "the song of the LORD began"},
      {"<w lemma=\"x\">In</w> the beginning", "In the beginning"},
      // Text that only looks like markup stays.
      {"a \\ b, 3 < 4, x>y", "a \\ b, 3 < 4, x>y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutLeftMarkup(c.stripped), c.clean) << c.stripped;
  }
}

TEST(VerseOsisOnly, EndsTheLastVerseOfABookWhereTheBookCloses) {
  // The World English Bible's Rev 22:21: the verse, the book's closing, its glossary.
  const std::string rev =
      "<w>The</w> grace of the Lord Jesus Christ be with all the saints. Amen.  "
      "<chapter eID=\"Rev.22\"/><div eID=\"gen35836\" type=\"x-p\"/> "
      "<div canonical=\"true\" eID=\"gen35575\" osisID=\"Rev\" type=\"book\"/> "
      "<div sID=\"gen35837\" type=\"glossary\"/> <milestone n=\"Glossary\"/> Aaron ...";
  EXPECT_EQ(VerseOsisOnly(rev),
            "<w>The</w> grace of the Lord Jesus Christ be with all the saints. Amen.  "
            "<chapter eID=\"Rev.22\"/><div eID=\"gen35836\" type=\"x-p\"/> ");
  // A paragraph division, or a book's opening, is part of the verse.
  const std::string gen = "<div sID=\"g1\" type=\"book\" osisID=\"Gen\"/>In the beginning";
  EXPECT_EQ(VerseOsisOnly(gen), gen);
  EXPECT_EQ(VerseOsisOnly("a <div type=\"x-p\"/> b"), "a <div type=\"x-p\"/> b");
}

TEST(WithSplitWordsJoined, JoinsALoneLyToTheWordBeforeIt) {
  EXPECT_EQ(WithSplitWordsJoined("Let us therefore come bold ly unto the throne"),
            "Let us therefore come boldly unto the throne");
  EXPECT_EQ(WithSplitWordsJoined("come bold ly."), "come boldly.");
  // Words that only begin or end so stay as they are.
  for (const char* text : {"the lyre and the harp", "holy lyre", "only", "ly at the start"}) {
    EXPECT_EQ(WithSplitWordsJoined(text), text);
  }
}

}  // namespace
}  // namespace lwd
