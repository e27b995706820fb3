/*
 * Checks two text helpers: ASCII case changes that leave other bytes alone, and Cp437Text, which
 * turns UTF-8 into code page 437 bytes and tallies the characters it had to alter. The tally lives
 * in the object and grows with each encode call, so a test that wants the count for one text needs
 * a new object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_lines.h"
#include "writing/cp437_text.h"

namespace lwd {
namespace {

TEST(AsciiCase, ChangesOnlyTheAsciiLetters) {
  // @ and [ stand on either side of A to Z, and ` and { on either side of a to z, so a letter
  // range that is one character too wide shows here.
  EXPECT_EQ(AsciiLower("1 Cor. XIII, Faith-Hope @[`{"), "1 cor. xiii, faith-hope @[`{");
  EXPECT_EQ(AsciiUpper("1 Cor. xiii, Faith-Hope @[`{"), "1 COR. XIII, FAITH-HOPE @[`{");
  // The bytes of UTF-8 stay as they are: "Ä" and "ä" are not ASCII letters.
  EXPECT_EQ(AsciiLower("\xC3\x84Z"), "\xC3\x84z");
  EXPECT_EQ(AsciiUpper("\xC3\xA4z"), "\xC3\xA4Z");
  EXPECT_EQ(AsciiLower('Q'), 'q');
  EXPECT_EQ(AsciiUpper('q'), 'Q');
  EXPECT_EQ(AsciiLower('\xC3'), '\xC3');
  EXPECT_EQ(AsciiUpper('\xE4'), '\xE4');
  EXPECT_EQ(AsciiLower(""), "");
}

TEST(Cp437Text, MapsLettersPlainsTypographyAndReplacesTheRest) {
  struct Case {
    const char* name;
    std::string utf8;
    bool forRecords;
    std::string cp437;
    std::size_t replaced;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: \xffb would be
  // read as one escape, not as a byte and a b.
  const std::vector<Case> cases = {
      {"ASCII goes over as it is", "Now faith is.", true, "Now faith is.", 0},
      {"letters of the code page", "caf\xc3\xa9 ni\xc3\xb1o \xc3\xbc\xc3\x85", true,
       "caf\x82 ni\xa4o \x81\x8f", 0},
      {"typographic quotes and dashes",
       "\xe2\x80\x9cLo\xe2\x80\x9d \xe2\x80\x98x\xe2\x80\x99 a\xe2\x80\x94"
       "b c\xe2\x80\x93"
       "d",
       true, "\"Lo\" 'x' a-b c-d", 6},
      {"an ellipsis becomes three full stops", "and\xe2\x80\xa6", true, "and...", 1},
      {"a sign the code page lacks", "5 \xe2\x82\xac", true, "5 ?", 1},
      {"a byte that is not UTF-8",
       "a\xff"
       "b",
       true, "a?b", 1},
      {"a control character", "a\tb", true, "a?b", 1},
      {"a pilcrow marks a paragraph and is dropped", "\xc2\xb6 Lo", true, " Lo", 1},
      {"a sign with only a control-byte glyph", "\xe2\x80\xbc", true, "?", 1},
      {"no-break space is a blank",
       "a\xc2\xa0"
       "b",
       true, "a b", 1},
      {"\"<\" in records would mark a heading line", "a<b", true, "a?b", 1},
      {"\"<\" in a name stays", "a<b", false, "a<b", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cp437Text text;
    EXPECT_EQ(text.encode(c.utf8, c.forRecords), c.cp437);
    EXPECT_EQ(text.replacedCount(), c.replaced);
  }
}

TEST(Cp437Text, ReportCountsEachReplacedCharacterAcrossTexts) {
  Cp437Text text;
  EXPECT_EQ(text.report(), "");
  text.encode("it\xe2\x80\x99s", true);
  text.encode("\xe2\x80\x9cthey\xe2\x80\x99re\xe2\x80\x9d", true);
  // One U+2019 from the first text and one from the second make 2; with the opening and closing
  // double quotes the report reaches 4.
  EXPECT_EQ(text.replaced().at(0x2019), 2u);
  EXPECT_EQ(text.report(), "4 characters replaced: U+2019 (2), U+201C (1), U+201D (1)");
}

}  // namespace
}  // namespace lwd
