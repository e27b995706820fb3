/*
 * Checks how scriptures and headings become fixed-length records. A scripture becomes a marker
 * byte, the reference and the text, wrapped at words and filled up with blanks; a topic gathers
 * scriptures up to a limit of records and counts those left out; sections put a heading before
 * their scriptures when one fits. Titles are fitted or split over two lines and centred between
 * angle brackets, and the last test reads such records back through the lw functions. Expected
 * texts are written out for a record of 50 bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writing/layout.h"

namespace lwd {
namespace {

// resize also cuts, so an expected text longer than a record would lose its end here without
// notice; keep the literals within 50 bytes.
std::string Padded(std::string s) {
  s.resize(kRecordLength, ' ');
  return s;
}

struct LayoutCase {
  const char* name;
  Scripture scripture;
  std::vector<std::string> records;
};

TEST(LayOutScripture, WrapsAtWordsAndPadsEveryRecord) {
  // The marker, "Gen 1:1" and a blank take 1 + 7 + 1 = 9 bytes, so a 41-byte word fills the first
  // record to exactly 50.
  const std::string word41(41, 'w');
  const std::string word120 = std::string(50, 'a') + std::string(50, 'b') + std::string(20, 'c');
  const std::vector<LayoutCase> cases = {
      {"two records, broken before the word that passes byte 50",
       {"Heb 11:1",
        "Now faith is the substance of things hoped for, the evidence of things not seen."},
       {Padded("\xffHeb 11:1 Now faith is the substance of things"),
        Padded("hoped for, the evidence of things not seen.")}},
      {"a line of exactly 50 bytes needs no padding",
       {"Gen 1:1", word41 + " next"},
       {"\xffGen 1:1 " + word41, Padded("next")}},
      {"runs of blanks are one break",
       {"Ps 1:1", "  Blessed   is  the man  "},
       {Padded("\xffPs 1:1 Blessed is the man")}},
      {"a word longer than a record is cut across records",
       {"Ps 1:1", "x " + word120 + " y"},
       {Padded("\xffPs 1:1 x"), std::string(50, 'a'), std::string(50, 'b'),
        Padded(std::string(20, 'c') + " y")}},
      {"a first word too long to follow the reference starts the next record",
       {"1 Thess 5:17", std::string(40, 'p')},
       {Padded("\xff"
               "1 Thess 5:17"),
        Padded(std::string(40, 'p'))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayOutScripture(c.scripture), c.records);
  }
}

TEST(LayOutScripture, MarkerOnlyInByteOneOfTheFirstRecord) {
  const std::string text(300, 'z');
  const auto records = LayOutScripture({"Rev 22:21", "The grace " + text + " Amen."});
  ASSERT_GE(records.size(), 3u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i].size(), kRecordLength);
    const auto marker = records[i].find(kReferenceMarker);
    EXPECT_EQ(marker, i == 0 ? 0 : std::string::npos);
  }
}

// A scripture of `n` records: the reference fills the first record with a
// 41-byte word, and every further record is one 50-byte word.
Scripture OfRecords(int n) {
  std::string text(41, 'r');
  for (int i = 1; i < n; ++i) text += ' ' + std::string(50, 's');
  return {"Gen 1:1", text};
}

TEST(LayOutTopic, KeepsAtMost199RecordsAndCountsWhatIsLeftOut) {
  // Proves the helper first: the sizes below mean records only if OfRecords(n) really lays out to
  // n of them.
  ASSERT_EQ(LayOutScripture(OfRecords(2)).size(), 2u);
  struct Case {
    const char* name;
    std::vector<int> sizes;
    std::size_t records;
    std::size_t left;
  };
  // Scriptures go in whole and in order. With 100 of two records, 99 take 198 and the last would
  // need record 200, so one is left; with 197, 3 and 1, the 3 would reach 200, and the 1 stays out
  // although it would fit as record 198.
  const std::vector<Case> cases = {
      {"199 one-record scriptures fill the topic exactly", std::vector<int>(199, 1), 199, 0},
      {"the 200th record does not fit", std::vector<int>(200, 1), 199, 1},
      {"a scripture that fits only in part is left out whole", std::vector<int>(100, 2), 198, 1},
      {"after a scripture that does not fit, the rest stay out too", {197, 3, 1}, 197, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Scripture> scriptures;
    for (const int n : c.sizes) scriptures.push_back(OfRecords(n));
    const TopicLayout layout = LayOutTopic(scriptures);
    EXPECT_EQ(layout.records.size(), c.records);
    EXPECT_EQ(layout.left, c.left);
  }
}

// The brackets and their blanks add 4 bytes, and the left margin is half the rest, rounded down:
// 17 + 4 = 21 leaves 29, so 14 blanks go before; "Enjoined" makes 12 and leaves 38, so 19.
TEST(HeadingRecord, IsCentredBetweenAngleBracketsWithoutAMarker) {
  // Centred as the browser's end line is: "< End of Scriptures >" after 14 blanks.
  EXPECT_EQ(HeadingRecord("End of Scriptures"),
            Padded(std::string(14, ' ') + "< End of Scriptures >"));
  EXPECT_EQ(HeadingRecord("Enjoined"), Padded(std::string(19, ' ') + "< Enjoined >"));
  const std::string longTitle = "Prophecies Concerning Universality of the Kingdom of";
  EXPECT_EQ(HeadingRecord(longTitle), Padded("    < Prophecies Concerning Universality... >"));
  EXPECT_EQ(HeadingRecord(std::string(60, 'x')), "< " + std::string(43, 'x') + "... >");
  // The literal is in two parts because a hex escape takes in the hex digits that follow it, and B
  // is one. The marker byte must not survive in a heading, or the record would carry the sign that
  // begins a scripture.
  const std::string withMarker = HeadingRecord(
      "A\xff"
      "B");
  EXPECT_EQ(withMarker.find(kReferenceMarker), std::string::npos);
  EXPECT_EQ(withMarker.size(), kRecordLength);
}

// A cut title drops the words that would dangle and adds three dots. "Leads an Army Against and
// Defeats the Midianites" is 48 bytes, over the limit of 46, so it ends at "Defeats", not at
// "the". A bracket still open at the cut goes with what follows it, as in "Law...", unless it
// opens the title, when just the sign goes.
TEST(FittedHeading, CutsALongTitleWhereItReadsWhole) {
  const struct {
    const char* title;
    const char* fitted;
  } cases[] = {
      {"Love of", "Love of"},  // a whole heading keeps its "of"
      {"Penitence in:", "Penitence in"},
      {"Sheol, the Grave, Is Translated Pit in A. V. of Genesis",
       "Sheol, the Grave, Is Translated Pit..."},
      {"Summoned to Sinai with Nadab, Abihu, and Seventy Elders",
       "Summoned to Sinai with Nadab, Abihu..."},
      {"Leads an Army Against and Defeats the Midianites", "Leads an Army Against and Defeats..."},
      {"(Contained in the Books of Exodus, Leviticus, Numbers)",
       "Contained in the Books of Exodus..."},
      {"Law (Contained in the Books of Exodus, Leviticus, Numbers)", "Law..."},
      {"Builds Millo (A Stronghold), the Wall Around Jerusalem",
       "Builds Millo (A Stronghold), the Wall..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittedHeading(c.title), c.fitted) << c.title;
    EXPECT_LE(FittedHeading(c.title).size(), kMaxHeadingLength);
  }
}

// A title longer than a record is laid out over two, split at a blank,
// never after a word that leads on; one too long for two loses its last
// clauses.
TEST(HeadingLines, SplitsALongTitleAtAWordOverTwoRecords) {
  const struct {
    std::string title;
    std::vector<std::string> lines;
  } cases[] = {
      {"Enjoined", {"Enjoined"}},
      {std::string(46, 'x'), {std::string(46, 'x')}},
      {"Bastard, Excluded from the Privileges of the Congregation",
       {"Bastard, Excluded from the Privileges", "of the Congregation"}},
      {"Afflictions and Adversities, Miscellany of Minor Sub-Topics",
       {"Afflictions and Adversities,", "Miscellany of Minor Sub-Topics"}},
      {"In the R. V. of O. T. It Appears Only in Isaiah and Jonah",
       {"In the R. V. of O. T. It Appears", "Only in Isaiah and Jonah"}},
      {"Visits Ephesus, Where He Leaves Aquila and Priscilla; Enters Into a Synagogue, Where He "
       "Reasons with the Jews; Starts on His Return Trip",
       {"Visits Ephesus, Where He Leaves Aquila", "and Priscilla; Enters Into a Synagogue..."}},
      {std::string(50, 'x'), {std::string(43, 'x') + "..."}},
      // No blank splits it evenly: the first line as long as fits, the rest cut.
      {"Saul Attempts to Kill Him; He Escapes to Ramah, and Lives at Naioth, Where Saul Pursues "
       "Him",
       {"Saul Attempts to Kill Him; He Escapes", "to Ramah, and Lives at Naioth..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto lines = HeadingLines(c.title);
    EXPECT_EQ(lines, c.lines);
    for (const auto& line : lines) EXPECT_LE(line.size(), kMaxHeadingLength);
    // HeadingIsCut has to agree with HeadingLines: dots on the last line are the sign that words
    // were lost, while a title split in two without loss is not cut.
    EXPECT_EQ(HeadingIsCut(c.title), lines.back().ends_with("..."));
  }
}

TEST(LayOutSections, PutsEachHeadingBeforeItsScripturesOnlyWhenOneFollows) {
  const Scripture one{"Ps 1:1", "Blessed"};
  const std::vector<Section> sections = {
      {"", {one}}, {"Empty", {}}, {"Enjoined", {one, one}}, {"Weak", {OfRecords(3)}}};
  // One record for the untitled section, nothing for the empty one, 1 + 2 for "Enjoined" and 1 + 3
  // for "Weak" make 8; the untitled section adds no heading to the count.
  const TopicLayout all = LayOutSections(sections);
  ASSERT_EQ(all.records.size(), 8u);
  EXPECT_EQ(all.records[0], Padded("\xffPs 1:1 Blessed"));
  EXPECT_EQ(all.records[1], HeadingRecord("Enjoined"));
  EXPECT_EQ(all.records[4], HeadingRecord("Weak"));
  EXPECT_EQ(all.headings, 2u);
  // When the last section's scripture does not fit, its heading stays out too.
  const TopicLayout cut = LayOutSections(sections, 6);
  // The "Weak" heading alone would fit as the fifth record, but with its scripture the total would
  // be 8, over the 6 allowed.
  EXPECT_EQ(cut.records.size(), 4u);
  EXPECT_EQ(cut.headings, 1u);
  EXPECT_EQ(cut.left, 1u);
}

// A heading of two records is two heading records in the "< ... >" style,
// which read back as the title, and counts as one heading.
TEST(LayOutSections, LaysALongHeadingOutOverTwoRecordsThatReadBack) {
  const std::string title = "Bastard, Excluded from the Privileges of the Congregation";
  const TopicLayout layout = LayOutSections({{title, {{"Heb 12:8", "But if ye be"}}}});
  ASSERT_EQ(layout.records.size(), 3u);
  EXPECT_EQ(layout.headings, 1u);
  const auto first = lw::HeadingTitle(layout.records[0]);
  const auto second = lw::HeadingTitle(layout.records[1]);
  ASSERT_TRUE(first && second);
  // The blank at the split is in neither record, so one has to be put back to get the title.
  EXPECT_EQ(*first + " " + *second, title);
  EXPECT_EQ(layout.records[0], Padded("    < Bastard, Excluded from the Privileges >"));
  EXPECT_TRUE(lw::IsHeadingRecord(layout.records[1]));
  EXPECT_FALSE(lw::HeadingTitle(layout.records[2]));
  // A topic with no room for the heading and its scripture leaves both out.
  EXPECT_TRUE(LayOutSections({{title, {{"Heb 12:8", "But if ye be"}}}}, 2).records.empty());
}

}  // namespace
}  // namespace lwd
