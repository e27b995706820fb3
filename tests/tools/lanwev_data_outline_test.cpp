#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naves/naves_outline.h"

namespace lwd {
namespace {

constexpr int kGen = 1, kPs = 19, kHeb = 58, kJude = 65;

std::string R(const char* osis) {
  return std::string("<ref osisRef=\"") + osis + "\">x</ref>";
}
std::string See(const char* key) {
  return std::string("<ref target=\"Nave:") + key + "\">" + key + "</ref>";
}

// A made-up entry in the module's shape: references before the first
// arrow, arrow sections with lists, plain lines after a list, "See" lines
// and items, and a target inside a heading.
const std::string kEntry =
    "<entryFree n=\"FAITH\"> <def> <lb/>" + R("Heb.11.1") + "; " + R("Heb.11.6") +
    " <lb/>\xE2\x86\x92 General scriptures concerning " + R("Ps.2.12") + "; " + R("Ps.5.11") +
    " <lb/>\xE2\x86\x92 See " + See("FAITH IN CHRIST") +
    " <lb/>\xE2\x86\x92 INSTANCES OF <list> <item>Noah, in building the ark " + R("Gen.6.22") +
    "</item> <item>See " + See("AFFLICTION") + ", CONSOLATION IN</item> </list>" +
    " <lb/>In espousing the cause of his people " + R("Heb.11.25") + " <lb/>\xE2\x86\x92 OF " +
    See("GOD") + ", LOVE OF " + R("Jude.1.1") + ":21" +
    " <lb/>\xE2\x86\x92 Condition of God&#8217;s favor  " + R("Ps.9.x") +
    " <lb/>\xE2\x86\x92 Also see " + See("FEAR OF GOD") + ", below</def> </entryFree>";

TEST(ReadNavesOutline, ReadsSectionsListItemsAndCrossReferences) {
  const NavesOutline outline = ReadNavesOutline(kEntry);
  ASSERT_EQ(outline.sections.size(), 5u);
  EXPECT_EQ(outline.sections[0].heading, "");
  EXPECT_EQ(outline.sections[0].references,
            (std::vector<Reference>{{kHeb, 11, 1, 11, 1}, {kHeb, 11, 6, 11, 6}}));
  EXPECT_EQ(outline.sections[1].heading, "General scriptures concerning");
  EXPECT_EQ(outline.sections[1].references,
            (std::vector<Reference>{{kPs, 2, 12, 2, 12}, {kPs, 5, 11, 5, 11}}));
  // The items of a list and the plain lines after it belong to the section.
  EXPECT_EQ(outline.sections[2].heading, "INSTANCES OF");
  EXPECT_EQ(outline.sections[2].references,
            (std::vector<Reference>{{kGen, 6, 22, 6, 22}, {kHeb, 11, 25, 11, 25}}));
  EXPECT_EQ(outline.sections[3].heading, "OF GOD, LOVE OF");
  EXPECT_EQ(outline.sections[3].references, (std::vector<Reference>{{kJude, 1, 21, 1, 21}}));
  EXPECT_EQ(outline.sections[4].heading, "Condition of God\xE2\x80\x99s favor");
  EXPECT_TRUE(outline.sections[4].references.empty());
  EXPECT_EQ(outline.unreadable, std::vector<std::string>{"Ps.9.x"});
  // A target inside a heading is no cross-reference.
  const std::vector<NavesCrossReference> see = {
      {"FAITH IN CHRIST", ""}, {"AFFLICTION", "CONSOLATION IN"}, {"FEAR OF GOD", ""}};
  EXPECT_EQ(outline.see, see);
  // A "See" item belongs to its section too; a "→ See" line to none.
  EXPECT_EQ(outline.sections[2].see,
            (std::vector<NavesCrossReference>{{"AFFLICTION", "CONSOLATION IN"}}));
  EXPECT_TRUE(outline.sections[1].see.empty());
  EXPECT_TRUE(outline.sections[4].see.empty());
  EXPECT_TRUE(outline.hasReferences());
}

TEST(ReadNavesOutline, AnEntryOfCrossReferencesOnlyHasNoSections) {
  const NavesOutline outline =
      ReadNavesOutline("<entryFree n=\"COMFORT\"> <def> <lb/>\xE2\x86\x92 See " +
                       See("AFFLICTION") + ", CONSOLATION IN <lb/>\xE2\x86\x92 See " +
                       See("RIGHTEOUS") + ", PROMISES TO</def> </entryFree>");
  EXPECT_FALSE(outline.hasReferences());
  const std::vector<NavesCrossReference> see = {{"AFFLICTION", "CONSOLATION IN"},
                                                {"RIGHTEOUS", "PROMISES TO"}};
  EXPECT_EQ(outline.see, see);
}

// Entries that name several people number them: each is a section of its
// own, headed by what the entry says of them, the number left out.
TEST(ReadNavesOutline, EachPersonOfANumberedEntryIsASection) {
  const NavesOutline outline = ReadNavesOutline(
      "<entryFree n=\"MARY\"> <def> <lb/>1. The mother of Jesus " + R("Heb.11.1") +
      " <list> <item>Visits Elisabeth " + R("Heb.11.6") +
      "</item> </list> <lb/>2. Magdalene <list>" + " <item>Present at the cross " + R("Ps.2.12") +
      "</item> </list>" + " <lb/>\xE2\x86\x92 10. A designation of the tribes " + R("Gen.6.22") +
      " <lb/>In 3. days " + R("Ps.5.11") + "</def> </entryFree>");
  ASSERT_EQ(outline.sections.size(), 3u);
  EXPECT_EQ(outline.sections[0].heading, "The mother of Jesus");
  EXPECT_EQ(outline.sections[0].references,
            (std::vector<Reference>{{kHeb, 11, 1, 11, 1}, {kHeb, 11, 6, 11, 6}}));
  EXPECT_EQ(outline.sections[1].heading, "Magdalene");
  EXPECT_EQ(outline.sections[1].references, (std::vector<Reference>{{kPs, 2, 12, 2, 12}}));
  EXPECT_EQ(outline.sections[2].heading, "A designation of the tribes");
  // A number inside a line starts nothing.
  EXPECT_EQ(outline.sections[2].references,
            (std::vector<Reference>{{kGen, 6, 22, 6, 22}, {kPs, 5, 11, 5, 11}}));
}

// The module runs one heading into a "See" item: "See JESUS, MEDIATOR
// -JUDGE refs". The references after "-JUDGE" are that section's, not the
// section before.
TEST(ReadNavesOutline, AHeadingRunOnIntoASeeItemStartsItsSection) {
  const NavesOutline outline = ReadNavesOutline(
      "<entryFree n=\"JESUS\"> <def> <lb/>\xE2\x86\x92 INTERCESSION OF " + R("Heb.11.1") +
      " <list> <item>See JESUS, MEDIATOR -JUDGE " + R("Ps.2.12") + "; " + R("Ps.5.11") +
      "</item> </list> <lb/>\xE2\x86\x92 KING " + R("Gen.6.22") + "</def> </entryFree>");
  ASSERT_EQ(outline.sections.size(), 3u);
  EXPECT_EQ(outline.sections[0].heading, "INTERCESSION OF");
  EXPECT_EQ(outline.sections[0].references, (std::vector<Reference>{{kHeb, 11, 1, 11, 1}}));
  EXPECT_EQ(outline.sections[1].heading, "JUDGE");
  EXPECT_EQ(outline.sections[1].references,
            (std::vector<Reference>{{kPs, 2, 12, 2, 12}, {kPs, 5, 11, 5, 11}}));
  EXPECT_EQ(outline.sections[2].heading, "KING");
}

// A numbered part whose list tells a life in ten or more steps shows each
// step as a section; the first carries the part's heading when the part
// cites nothing of its own. A part of fewer steps stays one section.
TEST(ReadNavesOutline, APartOfTenStepsOrMoreShowsEachStep) {
  std::string raw = "<entryFree n=\"DAVID\"> <def> <lb/>1. King of Israel <list>";
  for (int step = 1; step <= 10; ++step) {
    raw += " <item>Step " + std::to_string(step) + " " +
           R(("Ps." + std::to_string(step) + ".1").c_str()) + "</item>";
  }
  raw += " <item>See " + See("SAUL") + "</item> </list> <lb/>2. A name of Christ " + R("Heb.11.1") +
         " <list> <item>Prophetic " + R("Heb.11.6") + "</item> </list></def> </entryFree>";
  const NavesOutline outline = ReadNavesOutline(raw);
  ASSERT_EQ(outline.sections.size(), 11u);
  EXPECT_EQ(outline.sections[0].heading, "King of Israel: Step 1");
  EXPECT_EQ(outline.sections[0].references, (std::vector<Reference>{{kPs, 1, 1, 1, 1}}));
  EXPECT_EQ(outline.sections[0].see, (std::vector<NavesCrossReference>{{"SAUL", ""}}));
  // The sections that name the people lead; the steps do not.
  EXPECT_TRUE(outline.sections[0].leads);
  EXPECT_FALSE(outline.sections[1].leads);
  EXPECT_TRUE(outline.sections[10].leads);
  EXPECT_EQ(outline.sections[9].heading, "Step 10");
  EXPECT_EQ(outline.sections[9].references, (std::vector<Reference>{{kPs, 10, 1, 10, 1}}));
  EXPECT_EQ(outline.sections[10].heading, "A name of Christ");
  EXPECT_EQ(outline.sections[10].references,
            (std::vector<Reference>{{kHeb, 11, 1, 11, 1}, {kHeb, 11, 6, 11, 6}}));
}

}  // namespace
}  // namespace lwd
