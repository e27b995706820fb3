/*
 * Checks the two steps that match a section title to a verse: a title is reduced to stems, and
 * those stems are then counted in the verse's text. Stems keep the title's order, a repeated word
 * gives one stem, and a title of nothing but small words gives an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choosing/keywords.h"

namespace lwd {
namespace {

TEST(Keywords, KeepsTheWordsThatSayWhatASectionIsAbout) {
  const struct {
    const char* text;
    std::vector<std::string> stems;
  } cases[] = {
      {"Forgiveness Of Enemies", {"forgiv", "enem"}},
      {"Holy Spirit Sin Against", {"holy", "spirit", "sin"}},
      {"Prayer General Scriptures Concerning", {"pray"}},
      {"God Mercy of", {"god", "merc"}},
      {"Love Instances of Love for Jesus", {"love", "jesus"}},
      {"Faith, Sum Total of Religious Belief and Life",
       {"faith", "sum", "total", "religious", "belief", "life"}},
      {"Of the", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keywords(c.text), c.stems) << c.text;
}

TEST(KeywordsIn, CountsTheStemsThatBeginAWordOfTheVerse) {
  const std::vector<std::string> stems = Keywords("Holy Spirit Sin Against");
  // "Holy" and "sin" each begin a word here, but "spirit" does not, since the verse says "Ghost",
  // so two of the three stems count.
  EXPECT_EQ(KeywordsIn(stems,
                       "Wherefore I say unto you, All manner of sin and blasphemy shall be "
                       "forgiven unto men: but the blasphemy against the Holy Ghost shall not"),
            2u);
  EXPECT_EQ(KeywordsIn(stems, "Fear not: for, behold, I bring you good tidings of great joy"), 0u);
  // Each stem counts once; a stem inside a word ("business") is no match.
  EXPECT_EQ(KeywordsIn(Keywords("Sin"), "Sin upon sin, sinners; business"), 1u);
  EXPECT_EQ(KeywordsIn(Keywords("Forgiveness"), "FORGIVING one another"), 1u);
  EXPECT_EQ(KeywordsIn(Keywords("Enemies"), "Love your enemy"), 1u);
}

}  // namespace
}  // namespace lwd
