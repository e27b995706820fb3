/*
 * Checks how FindField cuts a text at a delimiter and reports a field as a start counted from 1
 * and a length, and how FieldText turns that span into text. One table runs under two delimiters
 * that must give the same spans.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/find_field.h"

namespace lw::test {
namespace {

struct Case {
  std::string text;
  std::int16_t fieldNumber;
  std::int16_t start;
  std::int16_t length;
};

void ExpectFields(const std::vector<Case>& cases, std::string_view delimiter) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" field " << c.fieldNumber);
    const FieldSpan span = FindField(c.text, delimiter, c.fieldNumber);
    EXPECT_EQ(span.fieldStart, c.start);
    EXPECT_EQ(span.fieldLength, c.length);
  }
}

// A field past the end starts one after the last character with length 0: "Alpha|10|25" has 11
// characters, so field 4 starts at 12.
const std::vector<Case> kTable = {
    {"Alpha|10|25", 1, 1, 5},
    {"Alpha|10|25", 2, 7, 2},
    {"Alpha|10|25", 3, 10, 2},
    {"Alpha|10|25", 4, 12, 0},
    {"Alpha", 1, 1, 5},
    {"Alpha", 2, 6, 0},
    {"", 1, 1, 0},
    {"", 7, 1, 0},
    {"a||b", 2, 3, 0},
    {"a||b", 3, 4, 1},
    {"|a", 1, 1, 0},
    {"|a", 2, 2, 1},
    {"a|", 1, 1, 1},
    {"a|", 2, 3, 0},
};

TEST(FindField, Table) {
  ExpectFields(kTable, "|");
}

TEST(FindField, OnlyTheFirstCharacterOfTheDelimiterCounts) {
  ExpectFields(kTable, "|#");
}

TEST(FindField, FieldNumberUsesItsLowEightBits) {
  // 257 and 258 have 1 and 2 in their low eight bits. 0 matches none of the three fields and gives
  // the past-the-end span.
  ExpectFields({{"Alpha|10|25", 0, 12, 0}, {"Alpha|10|25", 257, 1, 5}, {"Alpha|10|25", 258, 7, 2}},
               "|");
  // With 255 delimiters the count wraps, and field 256 answers to 0.
  std::string many;
  // The text is 255 * 2 + 2 = 512 characters long. Field k starts at 2k - 1, so field 255 starts
  // at 509 and "zz" at 511.
  for (int i = 0; i < 255; ++i) many += "a|";
  many += "zz";
  ExpectFields({{many, 0, 511, 2}, {many, 255, 509, 1}}, "|");
}

TEST(FindField, EmptyDelimiterGivesLengthMinusOne) {
  EXPECT_EQ(FindField("a|b", "", 1).fieldLength, -1);
}

TEST(FindField, FieldTextTakesThePiece) {
  EXPECT_EQ(FieldText("Alpha|10|25", FindField("Alpha|10|25", "|", 2)), "10");
  EXPECT_EQ(FieldText("Alpha|10|25", FindField("Alpha|10|25", "|", 4)), "");
  EXPECT_EQ(FieldText("a||b", FindField("a||b", "|", 2)), "");
}

}  // namespace
}  // namespace lw::test
