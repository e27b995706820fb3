/*
 * Checks ParseCuratedList, which reads the editor's list line by line into heading corrections and
 * topics. An unindented line opens a topic or gives a correction; an indented one adds a
 * directive, a drop or words to the topic above it. The first test reads one list with the
 * accepted forms and checks the fields, and the second feeds short faulty lists and checks the
 * message of the CuratedListError thrown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choosing/curated_list.h"

namespace lwd {
namespace {

constexpr int kGen = 1, kMatt = 40, kHeb = 58;
using Kind = Directive::Kind;

TEST(ParseCuratedList, ReadsTopicsDirectivesAndCorrections) {
  const CuratedList list = ParseCuratedList(
      "\xEF\xBB\xBF# The editor's list\n"
      "\n"
      "correct Onnipresent = Omnipresent\n"
      "FAITH|Faith|Heb 11:1-6; 11:1\n"
      "  # a comment between directives\n"
      "  show Of Man for God = Love of God\n"
      "\tstory Commits Adultery with Bath-Sheba / Rebuked by Nathan = Nathan's Rebuke / "
      "Repents #2\n"
      "  take GOD > LOVE OF\n"
      "  take JESUS, THE CHRIST = Jesus\n"
      "  omit In the R. V. of O. T...\n"
      "  short (untitled) = Sayings\n"
      "  drop Heb 11:4; Gen 34:7\n"
      "  words lie Liars\n"
      "  drop Matt 9:2\n"
      "HOPE|Hope|\n");
  EXPECT_EQ(list.corrections, (HeadingCorrections{{"Onnipresent", "Omnipresent"}}));
  ASSERT_EQ(list.topics.size(), 2u);
  const CuratedTopic& faith = list.topics[0];
  EXPECT_EQ(faith.line, 4);
  EXPECT_EQ(faith.key, "FAITH");
  // "11:1" names no book and takes Hebrews from the reference before it. It lies inside 11:1-6 and
  // is kept all the same, in the order written.
  EXPECT_EQ(faith.keyPassages,
            (std::vector<Reference>{{kHeb, 11, 1, 11, 6}, {kHeb, 11, 1, 11, 1}}));
  ASSERT_EQ(faith.directives.size(), 6u);
  const Directive& show = faith.directives[0];
  EXPECT_EQ(show.line, 6);
  EXPECT_EQ(show.kind, Kind::Show);
  EXPECT_EQ(show.sections.at(0).text, "Of Man for God");
  EXPECT_EQ(show.shorts, std::vector<std::string>{"Love of God"});
  const Directive& story = faith.directives[1];
  EXPECT_EQ(story.kind, Kind::Story);
  ASSERT_EQ(story.sections.size(), 3u);
  EXPECT_EQ(story.sections[1].text, "Rebuked by Nathan");
  EXPECT_EQ(story.sections[2].text, "Repents");
  // The "#2" leaves the text and becomes the ordinal, which tells sections of the same name apart.
  EXPECT_EQ(story.sections[2].ordinal, 2);
  // For a story, shorts runs parallel to sections: a part without "=" leaves an empty string, so
  // "Nathan's Rebuke" keeps index 1.
  EXPECT_EQ(story.shorts, (std::vector<std::string>{"", "Nathan's Rebuke", ""}));
  const Directive& take = faith.directives[2];
  EXPECT_EQ(take.kind, Kind::Take);
  EXPECT_EQ(take.key, "GOD");
  EXPECT_EQ(take.sections.at(0).text, "LOVE OF");
  const Directive& whole = faith.directives[3];
  EXPECT_EQ(whole.key, "JESUS, THE CHRIST");
  // Without ">" the whole entry is taken and no section is listed. The short heading is still
  // stored, so shorts can be longer than sections here.
  EXPECT_TRUE(whole.sections.empty());
  EXPECT_EQ(whole.shorts, std::vector<std::string>{"Jesus"});
  const Directive& omit = faith.directives[4];
  EXPECT_EQ(omit.kind, Kind::Omit);
  // The closing three dots set start, a match by the beginning of a heading, and leave the text.
  // The dots inside "R. V." stay, and written keeps the directive's own spelling.
  EXPECT_TRUE(omit.sections.at(0).start);
  EXPECT_EQ(omit.sections[0].text, "In the R. V. of O. T");
  EXPECT_EQ(omit.sections[0].written, "In the R. V. of O. T...");
  const Directive& shorter = faith.directives[5];
  EXPECT_EQ(shorter.kind, Kind::Short);
  EXPECT_TRUE(shorter.sections.at(0).untitled);
  EXPECT_EQ(shorter.shorts, std::vector<std::string>{"Sayings"});
  // Drops and words are the topic's own, not directives placing sections.
  ASSERT_EQ(faith.drops.size(), 2u);
  EXPECT_EQ(faith.drops[0].line, 12);
  // One drop line may change books between references; each drop line stays an entry of its own
  // with its line number.
  EXPECT_EQ(faith.drops[0].references,
            (std::vector<Reference>{{kHeb, 11, 4, 11, 4}, {kGen, 34, 7, 34, 7}}));
  EXPECT_EQ(faith.drops[1].references, (std::vector<Reference>{{kMatt, 9, 2, 9, 2}}));
  // Words keep the capitals they were written with.
  EXPECT_EQ(faith.words, (std::vector<std::string>{"lie", "Liars"}));
  EXPECT_EQ(faith.wordsLine, 13);
  // HOPE ends in an empty passages field, which is allowed, and nothing from FAITH carries over to
  // it.
  EXPECT_TRUE(list.topics[1].directives.empty());
  EXPECT_TRUE(list.topics[1].drops.empty());
  EXPECT_TRUE(list.topics[1].words.empty());
}

TEST(ParseCuratedList, NamesTheLineOfWhatItCannotRead) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"FAITH|Faith\n", "line 1: expected NAVES KEY|Display Name|key passages"},
      {"|Faith|\n", "line 1: the Nave's key is empty"},
      {"FAITH| |\n", "line 1: the display name is empty"},
      {"FAITH|Faith|Hebx 1\n", "line 1: key passages: unknown book"},
      {"FAITH|Faith|\nHOPE|faith|\n", "line 2: the display name \"faith\" is also on line 1"},
      {"  show X\n", "line 1: a directive comes before any topic"},
      {"FAITH|Faith|\n  shew X\n",
       "line 2: unknown directive \"shew\"; expected show, story, take, omit, short, drop or "
       "words"},
      {"FAITH|Faith|\n  drop\n", "line 2: drop names no verse"},
      {"FAITH|Faith|\n  drop Hebx 1:1\n", "line 2: drop: unknown book"},
      {"FAITH|Faith|\n  words\n", "line 2: words names no word"},
      {"FAITH|Faith|\n  words lie lie-down\n",
       "line 2: words: \"lie-down\" is not a word of letters"},
      {"FAITH|Faith|\n  words the\n",
       "line 2: words: \"the\" is a little word that no verse is matched by"},
      {"FAITH|Faith|\n  words lie\n  words liar\n", "line 3: words is also given on line 2"},
      {"FAITH|Faith|\n  show\n", "line 2: show names no section"},
      {"FAITH|Faith|\n  show ...\n", "line 2: a section heading is missing"},
      {"FAITH|Faith|\n  short X\n", "line 2: expected HEADING = SHORT"},
      {"FAITH|Faith|\n  show X =\n", "line 2: the short heading after \"=\" is empty"},
      {"FAITH|Faith|\n  show X = A heading far too long to stand in one heading record\n",
       "line 2: the short heading \"A heading far too long to stand in one heading record\" has "
       "53 characters; a heading record holds 46"},
      {"FAITH|Faith|\n  show X = Faith #1\n",
       "line 2: the short heading \"Faith #1\" holds one of | # < >"},
      {"FAITH|Faith|\n  story X\n", "line 2: a story names two sections or more"},
      {"FAITH|Faith|\n  take > X\n", "line 2: take names no entry"},
      {"Faith stands here\n", "line 1: expected NAVES KEY|Display Name|key passages, an indented"},
      {"correct X =\n", "line 1: a correction needs a misprint and its mending"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseCuratedList(c.text);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test at
      // the first one that does not throw.
      ADD_FAILURE() << "no error";
    } catch (const CuratedListError& e) {
      // Finding the expected text at position 0 makes this a prefix match, so a case may give just
      // the beginning of a long message, as the one ending in "an indented" does.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace lwd
