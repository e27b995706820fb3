/*
 * Checks how a typed topic name is resolved to a data path and a full name. The fixture lays out
 * three places to look: a first folder, a bundled set on drive B: and a series of volumes
 * described by a catalogue. The tests cover the order of these places, matching by whole name, by
 * catalogue key and by the start of a name, and the message carried by TopicNotFound when the
 * result is ambiguous or empty.
 */
#include "app/topic_finder.h"

#include <gtest/gtest.h>

#include <string>

#include "format/catalogue.h"
#include "support/fixture.h"

namespace lw::test {
namespace {

// In a temporary folder: a set of its own in here/, a bundled set on drive
// B: (bundled/) and a series beside it in bundled/volumes/, of two volumes.
struct Sets {
  Sets() {
    folder.write("here/LANWEV.INX", IndexLine("Hope", 1, 1) + IndexLine("Tithes", 1, 1));
    folder.write("bundled/LANWEV.INX",
                 IndexLine("Faith", 1, 1) + IndexLine("Hope", 1, 1) + IndexLine("Tithes", 1, 1));
    std::string catalogue;
    for (const CatalogueEntry& e : {CatalogueEntry{"Faith 1", "FAITH", "01-Faith_1-Gehazi", 1},
                                    CatalogueEntry{"Faith 2", "FAITH", "01-Faith_1-Gehazi", 2},
                                    CatalogueEntry{"Gehazi", "GEHAZI", "01-Faith_1-Gehazi", 1},
                                    CatalogueEntry{"Sin", "SIN", "02-Sin-Tithes", 1},
                                    CatalogueEntry{"Sin 1", "SIN", "02-Sin-Tithes", 1},
                                    CatalogueEntry{"Sin 2", "SIN", "02-Sin-Tithes", 2},
                                    CatalogueEntry{"Tithes", "TITHES", "02-Sin-Tithes", 1}}) {
      catalogue += CatalogueLine(e);
    }
    folder.write("bundled/volumes/LANWEV.CAT", catalogue);
  }
  TempFolder folder;
  // Declared after the folder because its value is built from the folder's path.
  EnvVar driveB{"LANWEV_DRIVE_B", (folder.path() / "bundled").string()};
};

TEST(FindTopic, LooksInTheFirstFolderThenTheBundledSetThenTheVolumes) {
  const Sets sets;
  const struct {
    const char* first;
    const char* typed;
    const char* dataPath;
    const char* name;
  } kCases[] = {
      {"here/", "hope", "here/", "Hope"},
      {"here/", "FAITH", "B:", "Faith"},  // the whole name in the bundled set, not the key
      {"here/", "faith 2", "B:VOLUMES/01-Faith_1-Gehazi/", "Faith 2"},
      {"here/", "gehazi", "B:VOLUMES/01-Faith_1-Gehazi/", "Gehazi"},
      {"here/", "geh", "B:VOLUMES/01-Faith_1-Gehazi/", "Gehazi"},  // the start of one name
      {"here/", "tit", "here/", "Tithes"},                         // one name, held by three sets
      {"", "hope", "B:", "Hope"},  // the current folder holds no set
  };
  // The order of the places decides between equal names: "hope" is in both here/ and the bundled
  // set, and here/ wins. Case is ignored in what is typed, but the name returned is spelt as in
  // the index or catalogue.
  for (const auto& c : kCases) {
    const FoundTopic found = FindTopic(c.first, c.typed);
    EXPECT_EQ(found.dataPath, c.dataPath) << c.typed;
    EXPECT_EQ(found.name, c.name) << c.typed;
  }
}

TEST(FindTopic, AFolderThatHoldsACatalogueIsLookedUpThroughIt) {
  const Sets sets;
  // The key FAITH belongs to both "Faith 1" and "Faith 2"; the entry whose last field is 1 is the
  // one found.
  const FoundTopic found = FindTopic("bundled/volumes/", "faith");
  EXPECT_EQ(found.dataPath, "bundled/volumes/01-Faith_1-Gehazi/");
  EXPECT_EQ(found.name, "Faith 1");
}

TEST(FindTopic, NamesTheTopicsToChooseFromWhenANameFindsSeveralOrNone) {
  const Sets sets;
  const struct {
    const char* typed;
    const char* message;
  } kCases[] = {
      {"sin", "\"sin\" names 2 topics; give one of them:\n  Sin\n  Sin 1"},
      {"f", "\"f\" begins 3 topics; give more of the name:\n  Faith\n  Faith 1\n  Faith 2"},
      {"gehazy", "no topic \"gehazy\"; topics that begin like it:\n  Gehazi"},
      {"zion", "no topic \"zion\""},
  };
  // "sin" lists "Sin" and "Sin 1", the two entries under that key whose last field is 1, and
  // leaves out "Sin 2". "f" gathers its candidates from the bundled set and the catalogue
  // together.
  for (const auto& c : kCases) {
    try {
      FindTopic("here/", c.typed);
      // Reached only when FindTopic returns instead of throwing.
      ADD_FAILURE() << c.typed << " found a topic";
    } catch (const TopicNotFound& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  const EnvVar noDriveB{"LANWEV_DRIVE_B", std::string()};
  EXPECT_THROW(FindTopic("nowhere/", "faith"), TopicNotFound);
}

TEST(FindTopic, ListsTenOfManyAndSaysHowManyMore) {
  TempFolder folder;
  const EnvVar noDriveB{"LANWEV_DRIVE_B", std::string()};
  std::string index;
  for (int k = 1; k <= 14; ++k) index += IndexLine("Abi " + std::to_string(k), 1, 1);
  folder.write("LANWEV.INX", index);
  try {
    FindTopic("", "abi");
    ADD_FAILURE() << "found a topic";
  } catch (const TopicNotFound& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.substr(0, what.find('\n')), "\"abi\" begins 14 topics; give more of the name:");
    // The tenth line is "Abi 10", so the topics are listed in index order; sorting as text would
    // put it second. The rest is 14 - 10 = 4.
    EXPECT_NE(what.find("\n  Abi 10\n  (and 4 more)"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace lw::test
