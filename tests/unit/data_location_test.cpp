#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

const char kPrompt[] = "Input drive/path for LANWEV data files: ";
const char kMessage[] = "File device error... check, press Esc and try again!";

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}
std::string Row(const BrowserRig& rig, int row) {
  return Printable(rig.console.grid(), row);
}

const std::string kIndex = IndexLine("Faith", 1, 2) + IndexLine("Hope", 3, 3);
const std::string kRecords = Record("In the beginning") + Record("was the Word") + Record("Amen");

TEST(DataLocation, IndexInTheCurrentFolderNeedsNoPrompt) {
  BrowserRig rig;
  rig.data(kIndex, kRecords);
  rig.run();
  EXPECT_EQ(rig.browser.dataPath, "");
  EXPECT_EQ(rig.browser.topicCount, 2);
  EXPECT_EQ(Row(rig, 1), Blanks(80));
  EXPECT_TRUE(rig.backend.tones.empty());
}

TEST(DataLocation, LowerCaseFileNamesAreFound) {
  BrowserRig rig;
  rig.folder.write("lanwev.inx", kIndex);
  rig.folder.write("lanwev.dta", kRecords);
  rig.backend.type("\r");
  rig.run();
  EXPECT_EQ(rig.browser.dataPath, "");
  EXPECT_EQ(rig.browser.topicCount, 2);
  EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
  EXPECT_FALSE(fs::exists(rig.folder.path() / "LANWEV.DTA"));
}

TEST(DataLocation, IndexOnlyOnDriveB) {
  BrowserRig rig;
  rig.folder.write("drive/LANWEV.INX", kIndex);
  rig.folder.write("drive/LANWEV.DTA", kRecords);
  EnvVar driveB("LANWEV_DRIVE_B", (rig.folder.path() / "drive").string());
  rig.backend.type("\r");
  rig.run();
  EXPECT_EQ(rig.browser.dataPath, "B:");
  EXPECT_EQ(rig.browser.topicCount, 2);
  EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
  EXPECT_TRUE(rig.backend.tones.empty());
}

TEST(DataLocation, NeitherPromptsOnRowOneAndTypingStartsAtColumn41) {
  BrowserRig rig;
  rig.backend.typeText("ab");
  rig.run();
  EXPECT_EQ(Row(rig, 1), kPrompt + std::string("ab") + Blanks(38));
  EXPECT_EQ(AttributeMap(rig.console.grid(), 1, "g=0x02"), std::string(80, 'g'));
  EXPECT_EQ(rig.backend.lastCursor, (CursorState{1, 43, true}));
}

TEST(DataLocation, TypedPrefixIsPutBeforeBothNames) {
  for (const std::string& typed :
       {std::string("sub/"), std::string("sub\\"), std::string("SUB\\"), std::string("<abs>/")}) {
    SCOPED_TRACE(typed);
    BrowserRig rig;
    rig.folder.write("sub/LANWEV.INX", kIndex);
    rig.folder.write("sub/LANWEV.DTA", kRecords);
    const std::string prefix =
        typed == "<abs>/" ? (rig.folder.path() / "sub").string() + "/" : typed;
    rig.backend.typeText(prefix);
    rig.backend.type("\r");
    rig.backend.type("\r");
    rig.run();
    EXPECT_EQ(rig.browser.dataPath, prefix);
    EXPECT_EQ(rig.browser.topicCount, 2);
    EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
    EXPECT_TRUE(rig.backend.tones.empty());
  }
}

TEST(DataLocation, FailingPrefixIsReportedAndOtherKeysThanEscAreIgnored) {
  for (const std::string typed : {"sub", ""}) {
    SCOPED_TRACE(typed);
    BrowserRig rig;
    rig.folder.write("sub/LANWEV.INX", kIndex);  // "sub" gives subLANWEV.INX
    rig.backend.typeText(typed);
    rig.backend.type("\r");
    rig.backend.typeText("x\rq ");
    rig.backend.type(ExtendedKey(scan::kDown));
    rig.run();
    EXPECT_EQ(Row(rig, 1), kMessage + Blanks(28));
    // The message in yellow on black; the rest of the row blanked in the
    // colours of the moment of the failure.
    EXPECT_EQ(AttributeMap(rig.console.grid(), 1, "y=0x0E g=0x02"),
              std::string(52, 'y') + std::string(28, 'g'));
    EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
    EXPECT_EQ(rig.browser.topicCount, 0);
  }
}

TEST(DataLocation, AfterEscThePromptComesBack) {
  const auto script = [](BrowserRig& rig) {
    rig.folder.write("sub/LANWEV.INX", kIndex);
    rig.folder.write("sub/LANWEV.DTA", kRecords);
    rig.backend.typeText("sub\r");
    rig.backend.typeText("x\x1b");
  };
  BrowserRig waiting;
  script(waiting);
  waiting.run();
  EXPECT_EQ(Row(waiting, 1), kPrompt + Blanks(40));
  EXPECT_EQ(AttributeMap(waiting.console.grid(), 1, "g=0x02"), std::string(80, 'g'));

  BrowserRig typed;
  script(typed);
  typed.backend.typeText("sub\\\r");
  typed.run();
  EXPECT_EQ(typed.browser.dataPath, "sub\\");
  EXPECT_EQ(typed.browser.topicCount, 2);
  EXPECT_EQ(Row(typed, 1), Blanks(80));
  EXPECT_EQ(typed.backend.tones.size(), 2u);
}

// A memory backend that keeps every picture the console shows.
struct ShowingBackend : MemoryBackend {
  void present(const CellGrid& grid, const CursorState& cursor) override {
    MemoryBackend::present(grid, cursor);
    shown.push_back(grid);
  }
  std::vector<CellGrid> shown;
};

TEST(DataLocation, LoadingMessageIsShownWhileTheIndexLoads) {
  TempFolder folder;
  EnvVar driveB("LANWEV_DRIVE_B", std::string());
  folder.write("LANWEV.INX", kIndex);
  folder.write("LANWEV.DTA", kRecords);
  ShowingBackend backend;
  Console console(backend);
  Browser browser(console);
  try {
    browser.run();
  } catch (const ScriptExhausted&) {
  }
  const std::string loading = "Loading Topic index..." + Blanks(58);
  const auto it = std::find_if(backend.shown.begin(), backend.shown.end(), [&](const CellGrid& g) {
    return Printable(g, 1) == loading && g.at(1, 1).attr == 0x02;
  });
  EXPECT_NE(it, backend.shown.end());
  EXPECT_EQ(Printable(console.grid(), 1), Blanks(80));
}

}  // namespace
}  // namespace lw::test
