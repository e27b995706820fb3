#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "format/catalogue.h"
#include "format/index_entry.h"
#include "format/topic_lookup.h"

namespace lw {
namespace {

TEST(Catalogue, ALineReadsBackAsItWasWritten) {
  const std::vector<CatalogueEntry> entries = {
      {"Faith 3", "FAITH", "14-Evaporation-First_Fruits", 3},
      {"Generals", "GENERALS, DISTINGUISHED", "16-Gad-Gods", 1},
      {" Gehazi, Servant", "GEHAZI", "16-Gad-Gods", 1}};
  std::string text;
  for (const auto& e : entries) text += CatalogueLine(e);
  EXPECT_EQ(CatalogueLine(entries[0]), "Faith 3|FAITH|14-Evaporation-First_Fruits|3\r\n");
  EXPECT_EQ(ParseCatalogue(text), entries);
  // LF alone ends a line too; an empty line is none; a line without a part
  // is an entry's first topic.
  EXPECT_EQ(
      ParseCatalogue("\nAbba|ABBA|01-A-B\nAbel|ABEL|01-A-B|1"),
      (std::vector<CatalogueEntry>{{"Abba", "ABBA", "01-A-B", 1}, {"Abel", "ABEL", "01-A-B", 1}}));
}

TEST(Catalogue, RefusesWhatItCouldNotReadBack) {
  EXPECT_THROW(CatalogueLine({"A name of twenty-one!", "K", "F", 1}), IndexNameError);
  EXPECT_THROW(CatalogueLine({"Name", "K|EY", "F", 1}), std::invalid_argument);
  EXPECT_THROW(CatalogueLine({"Name", "KEY", "F\"", 1}), std::invalid_argument);
  EXPECT_THROW(CatalogueLine({"Name", "", "F", 1}), std::invalid_argument);
}

// A series in which two entries share the key SIN, and FAITH has parts.
const std::vector<CatalogueEntry> kSeries = {{"Faith 1", "FAITH", "14-F", 1},
                                             {"Faith 2", "FAITH", "14-F", 2},
                                             {"Faith 3", "FAITH", "14-F", 3},
                                             {"Faithfulness", "FAITHFULNESS", "14-F", 1},
                                             {"Gehazi", "GEHAZI", "15-G", 1},
                                             {"Sin", "SIN", "38-S", 1},
                                             {"Sin 1", "SIN", "38-S", 1},
                                             {"Sin 2", "SIN", "38-S", 2},
                                             {"Abstinence", "ABSTINENCE", "01-A", 1}};

TEST(MatchCatalogue, FindsAWholeNameOrKeyElseTheStartOfNamesInAnyCase) {
  const struct {
    const char* typed;
    bool exact;
    std::vector<std::size_t> found;
  } kCases[] = {
      {"gehazi", true, {4}},   // a whole name, in another case
      {"FAITH 3", true, {2}},  // a part by its name
      {"faith", true, {0}},    // a key: the entry's first part
      {"sin", true, {5, 6}},   // a key of two entries, and a name
      {"sin 2", true, {7}},
      {"geh", false, {4}},           // the start of one name
      {"fai", false, {0, 1, 2, 3}},  // of several
      {"faith 4", false, {}},        // of none
      {"", false, {}},
  };
  for (const auto& c : kCases) {
    const TopicMatches m = MatchCatalogue(kSeries, c.typed);
    EXPECT_EQ(m.exact, c.exact) << c.typed;
    EXPECT_EQ(m.found, c.found) << c.typed;
  }
}

TEST(MatchTopicNames, PrefersTheWholeNameToNamesItBegins) {
  const std::vector<std::string> names = {"Faith", "Faithfulness", "Love", "Loving-kindness"};
  EXPECT_EQ(MatchTopicNames(names, "FAITH").found, std::vector<std::size_t>{0});
  EXPECT_TRUE(MatchTopicNames(names, "FAITH").exact);
  EXPECT_EQ(MatchTopicNames(names, "lov").found, (std::vector<std::size_t>{2, 3}));
  EXPECT_FALSE(MatchTopicNames(names, "lov").exact);
  // Only ASCII letters fold: a code page 437 letter matches itself alone.
  EXPECT_TRUE(MatchTopicNames({"Caf\x82"}, "CAF\x82").exact);
  EXPECT_TRUE(MatchTopicNames({"Caf\x82"}, "caf\x90").found.empty());
}

TEST(SuggestNames, OffersTheNamesThatBeginAsMuchOfTheTypedNameAsAnyDo) {
  std::vector<std::string> names;
  for (const auto& e : kSeries) names.push_back(e.name);
  EXPECT_EQ(SuggestNames(names, "Gehazy"), std::vector<std::string>{"Gehazi"});
  EXPECT_EQ(SuggestNames(names, "faithless"),
            (std::vector<std::string>{"Faith 1", "Faith 2", "Faith 3", "Faithfulness"}));
  EXPECT_EQ(SuggestNames(names, "fx", 2), (std::vector<std::string>{"Faith 1", "Faith 2"}));
  EXPECT_TRUE(SuggestNames(names, "Zion").empty());
}

}  // namespace
}  // namespace lw
