/*
 * Checks how entry keys become topic names that fit a limited width and stay distinct. EntryName
 * puts a key in title case, and two shorteners make a name fit: one drops whole words, the other
 * cuts inside the last word and gives an empty string when that would read badly. SeriesNames
 * works over a whole list of keys, numbering entries of more than one part and turning to
 * brackets, abbreviation or a count when names would clash.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text_lines.h"
#include "volumes/naming.h"

namespace lwd {
namespace {

TEST(EntryName, TitleCasesTheKeyAndDropsWhatIsInBrackets) {
  const struct {
    const char* key;
    bool keepBrackets;
    const char* name;
  } kCases[] = {
      {"WORD OF GOD", false, "Word of God"},
      {"ALPHEUS (ALPHAEUS)", false, "Alpheus"},
      {"ANGEL (HOLY TRINITY)", true, "Angel (Holy Trinity)"},
      {"BETH-EL-APHRAH (R. V.) APHRAH (A. V.)", false, "Beth-El-Aphrah Aphrah"},
      {"DIADEM. (R. V., MITRE)", false, "Diadem"},
      {"SABBATH DAY' S JOURNEY", false, "Sabbath Day's Journey"},
      {"GENERALS, DISTINGUISHED", false, "Generals, Distinguished"},
  };
  for (const auto& c : kCases) EXPECT_EQ(EntryName(c.key, c.keepBrackets), c.name) << c.key;
}

// The cut falls at a blank or hyphen, and small words, commas and open brackets left at the end go
// too: "Israel, Prophecies" is 18 bytes, so room 17 leaves "Israel". A single word too long for
// the room is cut at the room itself.
TEST(ShortenedName, CutsAtAWordBeforeWordsThatLeadOn) {
  const struct {
    const char* name;
    std::size_t room;
    const char* shortened;
  } kCases[] = {
      {"Faith", 20, "Faith"},
      {"Amusements and Worldly Pleasures", 20, "Amusements"},
      {"Israel, Prophecies Concerning", 20, "Israel, Prophecies"},
      {"Clean and Unclean Animals", 20, "Clean and Unclean"},
      {"Angel of the Churches", 20, "Angel"},
      {"Maher-Shalal-Hash-Baz", 20, "Maher-Shalal-Hash"},
      {"Murrain (A Disease of Livestock)", 20, "Murrain"},
      {"Abcdefghijklmnopqrstuvwxyz", 20, "Abcdefghijklmnopqrst"},
      {"Israel, Prophecies", 17, "Israel"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ShortenedName(c.name, c.room), c.shortened) << c.name;
    EXPECT_LE(ShortenedName(c.name, c.room).size(), c.room);
  }
}

TEST(AbbreviatedName, CutsInsideTheLastWordWithAFullStop) {
  // The full stop takes one byte of the room, so 17 keeps 16 of the name; room 10 keeps "Israel,
  // P", a single letter of the word, and gives nothing.
  EXPECT_EQ(AbbreviatedName("Israel, Prophecies", 17), "Israel, Propheci.");
  EXPECT_EQ(AbbreviatedName("Angel of the Churches", 20), "Angel of the Church.");
  EXPECT_EQ(AbbreviatedName("Faith", 20), "Faith");
  // Fewer than three letters of the word would be left, or the cut falls between words.
  EXPECT_EQ(AbbreviatedName("Israel, Prophecies", 10), "");
  EXPECT_EQ(AbbreviatedName("Angel of the Churches", 13), "");
}

TEST(SeriesNames, NumbersThePartsOfAnEntryAndFitsTheNumberIn) {
  // The number takes its bytes from the name: " 2" leaves 18 of 20, too few for "Responsive
  // Religious", so the name falls back to "Responsive".
  const auto names = SeriesNames({"FAITH", "RESPONSIVE RELIGIOUS SERVICE", "GEHAZI"}, {14, 2, 1});
  ASSERT_EQ(names.size(), 3u);
  ASSERT_EQ(names[0].size(), 14u);
  EXPECT_EQ(names[0].front(), "Faith 1");
  EXPECT_EQ(names[0].back(), "Faith 14");
  EXPECT_EQ(names[1], (std::vector<std::string>{"Responsive 1", "Responsive 2"}));
  EXPECT_EQ(names[2], (std::vector<std::string>{"Gehazi"}));
}

TEST(SeriesNames, KeepsNamesApartInAnyCaseAcrossTheWholeSeries) {
  const std::vector<std::string> keys = {
      "ANGEL (A SPIRIT)",
      "ANGEL (HOLY TRINITY)",   // the same without brackets
      "ANGEL OF THE CHURCHES",  // shortened to what another key is called
      "DUTY",
      "DUTY (TAX)",  // one has no brackets
      "SIN",
      "SIN",  // the same key twice
      "Sin",  // in another case
      "ISRAEL",
      "ISRAEL, PROPHECIES CONCERNING",
      "SPIRITUAL BLESSINGS",
      "SPIRITUAL BLINDNESS"};
  const std::vector<std::size_t> parts = {3, 1, 1, 1, 1, 1, 4, 1, 2, 75, 2, 5};
  const auto names = SeriesNames(keys, parts);
  // Just the first name of each entry is compared. With 75 parts the number takes up to 3 bytes,
  // and shortening to 17 would give "Israel", already in use, so the name is abbreviated instead;
  // "Sin" and "Sin 1" can stand together, but the third needs "(2)".
  const std::vector<std::vector<std::string>> firsts = {{"Angel (A Spirit) 1"},
                                                        {"Angel (Holy Trinity)"},
                                                        {"Angel of the Church."},
                                                        {"Duty"},
                                                        {"Duty (Tax)"},
                                                        {"Sin"},
                                                        {"Sin 1"},
                                                        {"Sin (2)"},
                                                        {"Israel 1"},
                                                        {"Israel, Propheci. 1"},
                                                        {"Spiritual 1"},
                                                        {"Spiritual Blindne. 1"}};
  std::set<std::string> all;
  std::size_t count = 0;
  for (std::size_t e = 0; e < keys.size(); ++e) {
    ASSERT_EQ(names[e].size(), parts[e]) << keys[e];
    EXPECT_EQ(names[e].front(), firsts[e].front()) << keys[e];
    for (const auto& n : names[e]) {
      EXPECT_LE(n.size(), 20u) << n;
      all.insert(AsciiUpper(n));
      ++count;
    }
  }
  EXPECT_EQ(all.size(), count) << "two topics share a name";
}

}  // namespace
}  // namespace lwd
