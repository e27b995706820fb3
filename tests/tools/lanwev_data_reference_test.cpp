/*
 * Checks the path from written scripture references to verses: text is parsed into References,
 * which are formatted back to text or expanded into single verses against a versification held in
 * memory. Topic lists, which are built from the same references, are then read and written with
 * their sections, notes and module versions. Parse errors are compared by message, so their
 * wording and line numbers are part of what is kept here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bible/books.h"
#include "bible/reference.h"
#include "memory_verses.h"
#include "writing/topic_list_file.h"

namespace lwd {
namespace {

// Books are numbered by their place in the Bible of 66 books, from 1 for Genesis.
constexpr int kGen = 1, kPs = 19, kJohn = 43, kRom = 45, kEph = 49, kHeb = 58, k1John = 62,
              kJude = 65;

TEST(FindBook, KnowsOsisAbbreviationsNamesAndShortForms) {
  struct Case {
    const char* name;
    std::optional<int> book;
  };
  // Case, a closing full stop and the blank in "1 John" make no difference, but near misses are
  // refused: "hebrews" is found and "Hebrew" is not.
  const std::vector<Case> cases = {
      {"Heb", kHeb},           {"hebrews", kHeb}, {"Heb.", kHeb},           {"1John", k1John},
      {"1 John", k1John},      {"1 jn", k1John},  {"John", kJohn},          {"Psalm", kPs},
      {"Song of Solomon", 22}, {"Jude", kJude},   {"Hebrew", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindBook(c.name), c.book);
  }
}

TEST(ParseReferences, ReadsTheUsualForm) {
  struct Case {
    const char* text;
    std::vector<Reference> refs;
  };
  // A Reference is book, first chapter and verse, last chapter and verse; verse 0 stands for a
  // whole chapter. What is left out carries over: in "Ps 2:12; 5:11, 12-14" the book holds after
  // ";" and chapter 5 after ",". After a whole chapter, "," brings another chapter, as in "Ps 22,
  // 23". Jude has one chapter, so "Jude 21" is verse 21 of chapter 1.
  const std::vector<Case> cases = {
      {"Heb 11:1-6; Rom 10:17; Eph 2:8,9",
       {{kHeb, 11, 1, 11, 6}, {kRom, 10, 17, 10, 17}, {kEph, 2, 8, 2, 8}, {kEph, 2, 9, 2, 9}}},
      {"Ps 23", {{kPs, 23, 0, 23, 0}}},
      {"Ps 1-3; 5:2", {{kPs, 1, 0, 3, 0}, {kPs, 5, 2, 5, 2}}},
      {"Gen 1:1-2:3", {{kGen, 1, 1, 2, 3}}},
      {"Ps 2:12; 5:11, 12-14", {{kPs, 2, 12, 2, 12}, {kPs, 5, 11, 5, 11}, {kPs, 5, 12, 5, 14}}},
      {"Ps 22, 23", {{kPs, 22, 0, 22, 0}, {kPs, 23, 0, 23, 0}}},
      {"1 John 4:8; John 3:16", {{k1John, 4, 8, 4, 8}, {kJohn, 3, 16, 3, 16}}},
      {"Jude 21; 24-25", {{kJude, 1, 21, 1, 21}, {kJude, 1, 24, 1, 25}}},
      {"Jude 1:3", {{kJude, 1, 3, 1, 3}}},
      {"  ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseReferences(c.text), c.refs);
  }
}

TEST(ParseReferences, SaysWhatItCannotRead) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Chapter 0 is refused in text, though a verse of 0 inside a Reference means the whole chapter.
  const std::vector<Case> cases = {
      {"Hebr 11:1", "unknown book \"Hebr\""},
      {"11:1", "expected a book name"},
      {"Heb 11:", "expected a verse number"},
      {"Heb 11:6-1", "range ends before it begins"},
      {"Heb 11:1 Rom 1:1", "expected \";\" or \",\""},
      {"Heb 0:1", "expected a chapter or verse number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseReferences(c.text);
      ADD_FAILURE() << "no error";
    } catch (const ReferenceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(FormatReferences, WritesWhatParseReadsBack) {
  // These are already in the writer's own form, so they must come back unchanged: the book once
  // while it stays the same, "," without a blank between verses of one chapter, "; " otherwise.
  // Jude is written with its chapter, although "Jude 21" can be read.
  const std::vector<std::string> texts = {
      "Heb 11:1-6; Rom 10:17; Eph 2:8,9",
      "Ps 23; 119:105; 1 John 4:8,16-18; Jude 1:21,24",
      "Gen 1:1-2:3; 3:15; Ps 1-3",
      "Matt 5:3-12; 6:9; Mark 1:1",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FormatReferences(ParseReferences(text)), text);
  }
  // A whole chapter of Jude cannot be written, since "Jude 1" would be read back as verse 1.
  EXPECT_THROW(FormatReferences({{kJude, 1, 0, 1, 0}}), ReferenceError);
}

TEST(ExpandReference, ListsVersesAndRefusesWhatTheVersificationLacks) {
  // Five chapters of 30 verses, with Psalm 2 cut to 12, so a range that crosses its end shows
  // whether the chapter's own count is used: Psalms 1 and 2 give 30 + 12 = 42.
  test::MemoryVerses source(5, 30);
  source.setVerseCount(kPs, 2, 12);
  const std::vector<VerseId> wanted = {{kPs, 2, 11}, {kPs, 2, 12}, {kPs, 3, 1}, {kPs, 3, 2}};
  EXPECT_EQ(ExpandReference({kPs, 2, 11, 3, 2}, source), wanted);
  EXPECT_EQ(ExpandReference({kPs, 2, 0, 2, 0}, source).size(), 12u);
  EXPECT_EQ(ExpandReference({kPs, 1, 0, 2, 0}, source).size(), 42u);
  EXPECT_THROW(ExpandReference({kPs, 2, 13, 2, 13}, source), ReferenceError);
  // Verses 10 to 12 exist, but one missing verse refuses the whole range instead of shortening it.
  EXPECT_THROW(ExpandReference({kPs, 2, 10, 2, 13}, source), ReferenceError);
  EXPECT_THROW(ExpandReference({kPs, 6, 1, 6, 1}, source), ReferenceError);
}

TEST(ExpandOrNone, ListsTheVersesOrNoneWhenTheVersificationLacksOne) {
  test::MemoryVerses source(5, 30);
  source.setVerseCount(kPs, 2, 12);
  const std::vector<VerseId> wanted = {{kPs, 2, 11}, {kPs, 2, 12}, {kPs, 3, 1}, {kPs, 3, 2}};
  // The ranges are those of the test above; where ExpandReference throws, this gives an empty
  // list, so empty is the caller's only sign of a reference that does not fit.
  EXPECT_EQ(ExpandOrNone({kPs, 2, 11, 3, 2}, source), wanted);
  EXPECT_EQ(ExpandOrNone({kPs, 1, 0, 2, 0}, source).size(), 42u);
  EXPECT_TRUE(ExpandOrNone({kPs, 2, 10, 2, 13}, source).empty());  // one verse past the chapter
  EXPECT_TRUE(ExpandOrNone({kPs, 6, 1, 6, 1}, source).empty());
}

TEST(ParseTopicList, ReadsTopicsSkipsCommentsAndNamesBadLines) {
  const std::string list =
      "# a comment\n"
      "\n"
      "  Faith | Heb 11:1-6; Rom 10:17   # the classic\r\n"
      "Hope|Rom 15:13\n";
  const auto topics = ParseTopicList(list);
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0].line, 3);
  EXPECT_EQ(topics[0].name, "Faith");
  EXPECT_EQ(topics[0].references.size(), 2u);
  EXPECT_EQ(topics[1].line, 4);
  EXPECT_EQ(topics[1].name, "Hope");

  struct Case {
    const char* list;
    const char* message;
  };
  // A topic without references is an error only when no section follows it. That shows at the next
  // topic or at the end, yet the message names the topic's own line: 1 in the last case, not 3.
  const std::vector<Case> bad = {
      {"Faith|Heb 11:1\nHope Rom 15:13\n", "line 2: expected a name, \"|\" and references"},
      {"\n\n|Heb 1:1\n", "line 3: the topic has no name"},
      {"Faith|\n", "line 1: topic \"Faith\" has no references"},
      {"Faith|Hebr 1:1\n", "line 1: unknown book"},
      {"<Enjoined> Heb 1:1\n", "line 1: a section comes before any topic"},
      {"Faith|\n  <Enjoined Heb 1:1\n", "line 2: a section heading ends with \">\""},
      {"Faith|\n  <> Heb 1:1\n", "line 2: the section has no heading"},
      {"Faith|\n  <Enjoined>\n", "line 2: section \"Enjoined\" has no references"},
      {"Faith|\n# only a comment\nHope|Rom 5:5\n", "line 1: topic \"Faith\" has no references"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.list);
    try {
      ParseTopicList(c.list);
      ADD_FAILURE() << "no error";
    } catch (const TopicListError& e) {
      // Searching backwards from position 0 can match only at the start, so the line number must
      // lead the message.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(FormatTopicList, IsReadBackAsWritten) {
  const std::vector<ListedTopic> topics = {
      {0, "Faith", ParseReferences("Heb 11:1-6; Rom 10:17"), {}, {}},
      {0, "Jesus, the Christ", ParseReferences("John 1:1"), {}, {}},
  };
  const auto text = FormatTopicList({"made by hand", ""}, topics);
  EXPECT_EQ(text, "# made by hand\n#\nFaith|Heb 11:1-6; Rom 10:17\nJesus, the Christ|John 1:1\n");
  const auto back = ParseTopicList(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "Jesus, the Christ");
  EXPECT_EQ(back[0].references, topics[0].references);
}

// A rebuild byte for byte is only asked for where the installed modules are
// the versions the list names; otherwise it is skipped, saying which differ.
TEST(ModulesMadeFrom, AreReadBackAndNameEachVersionThatDiffers) {
  const std::vector<MadeFrom> made = {{"engKJV2006eb", "14.3"}, {"Nave", "3.0"}};
  const std::string comment = ModulesComment(made);
  EXPECT_EQ(comment, "Modules: engKJV2006eb 14.3, Nave 3.0");
  const std::string list = FormatTopicList({"made by topics", comment}, {}) + "Faith|Rom 10:17\n";
  EXPECT_EQ(ModulesMadeFrom(list), made);
  EXPECT_TRUE(ModulesMadeFrom("# made by hand\nFaith|Rom 10:17\n").empty());

  struct Case {
    const char* kjv;
    const char* nave;
    const char* differ;
  };
  // An empty version means that the module is not installed. Differences are joined with "; " in
  // the list's order, and an empty text means there are none.
  const std::vector<Case> cases = {
      {"14.3", "3.0", ""},
      {"22.29", "3.0", "engKJV2006eb 22.29 is installed, the list was made from 14.3"},
      {"14.3", "", "Nave is not installed, the list was made from 3.0"},
      {"22.29", "3.1",
       "engKJV2006eb 22.29 is installed, the list was made from 14.3; "
       "Nave 3.1 is installed, the list was made from 3.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kjv) + " " + c.nave);
    const auto installed = [&](const std::string& module) {
      return std::string(module == "Nave" ? c.nave : c.kjv);
    };
    EXPECT_EQ(VersionsDiffer(ModulesMadeFrom(list), installed), c.differ);
  }
}

TEST(TopicListSections, AreReadBackExactlyAndOldListsReadAsBefore) {
  // The last field is a note, written as a comment above its topic.
  ListedTopic faith{0, "Faith", ParseReferences("Rom 10:17"), {}, "Faith: 2 of 3 sections"};
  faith.sections = {{"General Scriptures Concerning", ParseReferences("Ps 2:12; Heb 11:1-6")},
                    {"In Christ, Exemplified", ParseReferences("Luke 7:3-8")}};
  // Love has no references of its own, so its line ends at "|"; its section is what makes that
  // acceptable to the reader.
  ListedTopic love{0, "Love", {}, {{"Of Man for Man", ParseReferences("1 Cor 13:1-13")}}, ""};
  const auto text = FormatTopicList({"made by topics"}, {faith, love});
  EXPECT_EQ(text,
            "# made by topics\n"
            "# Faith: 2 of 3 sections\n"
            "Faith|Rom 10:17\n"
            "  <General Scriptures Concerning> Ps 2:12; Heb 11:1-6\n"
            "  <In Christ, Exemplified> Luke 7:3-8\n"
            "Love|\n"
            "  <Of Man for Man> 1 Cor 13:1-13\n");
  const auto back = ParseTopicList(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "Faith");
  EXPECT_EQ(back[0].references, faith.references);
  EXPECT_EQ(back[0].sections, faith.sections);
  EXPECT_EQ(back[1].references, love.references);
  EXPECT_EQ(back[1].sections, love.sections);
  EXPECT_EQ(back[1].line, 6);

  // A name that begins with "<" on a line with "|" is still a topic.
  const auto old = ParseTopicList("<Odd> name|Ps 1:1\nHope|Rom 5:5 # <not a section>\n");
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[0].name, "<Odd> name");
  EXPECT_TRUE(old[0].sections.empty());
  EXPECT_TRUE(old[1].sections.empty());
}

}  // namespace
}  // namespace lwd
