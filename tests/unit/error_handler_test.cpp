/*
 * Makes the browser fail at different moments and checks what Esc does next: the program restarts
 * from the search for its data files, with the index read afresh and nothing left over from
 * before. A scripted backend supplies the keys, and a hook in it can change the files between the
 * message and the Esc that dismisses it. ExpectFreshStart compares the screen and the browser's
 * fields after a restart with those of a first start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// A memory backend that lets the test mend the files while the error message
// waits, just before the Esc is taken.
struct MendingBackend : MemoryBackend {
  KeyString waitKey(const CellGrid& grid, const CursorState& cursor) override {
    // The next scripted key is looked at before the base class takes it, so the files change while
    // the message is still up. The hook is emptied before it is called and so runs once, however
    // many Escs follow.
    if (beforeEsc && !keys.empty() && IsChar(keys.front(), kEsc))
      std::exchange(beforeEsc, nullptr)();
    return MemoryBackend::waitKey(grid, cursor);
  }
  std::function<void()> beforeEsc;
};

struct MendingRig {
  void run() {
    try {
      // Running out of scripted keys throws, and that is the normal end of a run here, leaving the
      // screen as it was while waiting.
      browser.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  std::string row(int r) const { return Printable(console.grid(), r); }

  // The order matters: the folder and the variable are in place before the browser exists, and the
  // browser and console go before the backend they use.
  TempFolder folder;
  EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
  MendingBackend backend;
  Console console{backend};
  Browser browser{console};
};

// The directory iterator holds a descriptor of its own, which is counted too. Two results can be
// compared with each other, but a single one is too high.
std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// "Empty" has 0 as its first and last record, so opening it asks for record 0 and brings on a
// failure at will.
const std::string kIndex =
    IndexLine("Faith", 1, 2) + IndexLine("Empty", 0, 0) + IndexLine("Hope", 3, 3);
const std::string kRecords = Record("In the beginning") + Record("was the Word") + Record("Amen");
const std::string kStatus =
    "     Use cursor keys to select topic then press Return or press ESC to quit.    ";

// After a restart the start screen stands as at the first start: names from
// row 4, the bar on topic 1, nothing on rows 1 and 25 but the status line.
void ExpectFreshStart(const MendingRig& rig, const std::vector<std::string>& names) {
  const CellGrid& g = rig.console.grid();
  EXPECT_EQ(rig.row(1), std::string(80, ' '));
  EXPECT_EQ(rig.row(25), kStatus);
  EXPECT_EQ(rig.browser.topicCount, static_cast<std::int16_t>(names.size()));
  EXPECT_EQ(rig.browser.currentTopic, 1);
  EXPECT_EQ(rig.browser.currentRow, 4);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) + 4;
    SCOPED_TRACE(row);
    // A row of the list is 21 columns: a blank, the name, then blanks to the end. "Faith" takes 1
    // + 5 and is padded with 15.
    std::string shown = " " + names[i];
    shown.resize(21, ' ');
    EXPECT_EQ(Printable(g, row, 2, 22), shown);
    // The bar covers all 21 columns of topic 1. On the other rows only the name is in the brighter
    // colour: for "Hope" that is 1 + 4 + 16.
    const std::string attrs =
        row == 4 ? std::string(21, 'h')
                 : "l" + std::string(names[i].size(), 'n') + std::string(20 - names[i].size(), 'l');
    EXPECT_EQ(AttributeMap(g, row, "h=0xF0 l=0x47 n=0x4F", 2, 22), attrs);
  }
  // The row below the last name must be blank; topics added a second time would show up here.
  EXPECT_EQ(Printable(g, static_cast<int>(names.size()) + 4, 2, 22), std::string(21, ' '));
  for (int row = 4; row <= 23; ++row) {
    ASSERT_EQ(Printable(g, row, 26, 79), std::string(54, ' ')) << "scripture pane row " << row;
  }
}

TEST(ErrorHandler, FailureAfterStartUpRestartsWithTheIndexReadOnce) {
  MendingRig rig;
  rig.folder.write("LANWEV.INX", kIndex);
  rig.folder.write("LANWEV.DTA", kRecords);
  // Return on "Empty": record 0 cannot be read.
  rig.backend.type(ExtendedKey(scan::kDown));
  rig.backend.type("\r");
  rig.backend.type("\x1b");
  // Counted before the run, so that a channel left open by the failure or by the restart shows as
  // more than one extra.
  const std::size_t descriptors = OpenDescriptors();
  rig.run();
  EXPECT_EQ(rig.backend.tones.size(), 2u);
  EXPECT_EQ(OpenDescriptors(), descriptors + 1) << "only the data file stays open";
  ExpectFreshStart(rig, {"Faith", "Empty", "Hope"});
}

TEST(ErrorHandler, AfterTheRestartTheDataFileIsOpenAgain) {
  MendingRig rig;
  rig.folder.write("LANWEV.INX", kIndex);
  rig.folder.write("LANWEV.DTA", kRecords);
  rig.backend.type(ExtendedKey(scan::kDown));
  rig.backend.type("\r");
  rig.backend.type("\x1b");
  rig.backend.type("\r");  // topic 1 again
  rig.run();
  // Two tones, both from record 0: opening topic 1 through the reopened data file caused no second
  // failure.
  EXPECT_EQ(rig.backend.tones.size(), 2u);
  EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
  EXPECT_EQ(rig.browser.passage.line(2).substr(0, 12), "was the Word");
  EXPECT_EQ(rig.browser.endLine, 3);
}

TEST(ErrorHandler, FailedSaveRestartsWithAnEmptyPassage) {
  MendingRig rig;
  rig.folder.write("LANWEV.INX", kIndex);
  rig.folder.write("LANWEV.DTA", kRecords);
  rig.backend.type("\r");  // load Faith
  rig.backend.typeText("S");
  // The folder NOWHERE does not exist, so the save fails with a passage already loaded, which the
  // restart has to clear.
  rig.backend.typeText("NOWHERE\\SAVE.TXT\r");
  rig.backend.type("\x1b");
  rig.run();
  EXPECT_EQ(rig.backend.tones.size(), 2u);
  EXPECT_EQ(rig.browser.passage.line(1), "");
  EXPECT_EQ(rig.browser.passage.line(3), "");
  ExpectFreshStart(rig, {"Faith", "Empty", "Hope"});
}

TEST(ErrorHandler, DataFileThatCannotBeOpenedDoesNotAddTheTopicsTwice) {
  MendingRig rig;
  rig.folder.write("LANWEV.INX", kIndex);
  fs::create_directory(rig.folder.path() / "LANWEV.DTA");
  // The index loads before the data file turns out to be a folder. Mending it during the message
  // lets the second attempt succeed, with three topics already in memory from the first.
  rig.backend.beforeEsc = [&] {
    fs::remove(rig.folder.path() / "LANWEV.DTA");
    rig.folder.write("LANWEV.DTA", kRecords);
  };
  rig.backend.type("\x1b");
  rig.backend.type("\r");  // the prompt, as the folder failed: an empty line looks there again
  rig.backend.type("\r");
  rig.run();
  EXPECT_EQ(rig.backend.tones.size(), 2u);
  EXPECT_EQ(rig.browser.topicCount, 3);
  // The topics count from 1 and fill 1 to 3; a load that went on from the old count would have put
  // Faith at 4.
  EXPECT_TRUE(rig.browser.topics[4].name.empty());
  EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
}

TEST(ErrorHandler, IndexMendedBeforeEscIsFoundWithoutAPrompt) {
  MendingRig rig;
  rig.backend.type("\r");  // an empty line at the prompt: LANWEV.INX is not there
  rig.backend.beforeEsc = [&] {
    rig.folder.write("LANWEV.INX", kIndex);
    rig.folder.write("LANWEV.DTA", kRecords);
  };
  rig.backend.type("\x1b");
  rig.run();
  EXPECT_EQ(rig.backend.tones.size(), 2u);
  // The restart looks in the current folder again before it prompts, so the index written
  // meanwhile is found there.
  EXPECT_EQ(rig.browser.dataPath, "");
  ExpectFreshStart(rig, {"Faith", "Empty", "Hope"});
}

TEST(ErrorHandler, MessageStaysUntilEsc) {
  MendingRig rig;
  rig.folder.write("LANWEV.INX", kIndex);
  fs::create_directory(rig.folder.path() / "LANWEV.DTA");
  rig.backend.typeText("\rnq");
  rig.backend.type(ExtendedKey(scan::kUp));
  rig.run();
  EXPECT_EQ(rig.row(1).substr(0, 52), kFileDeviceMessage);
  EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
  // The keys were read and dropped, not left waiting for whatever comes after the message.
  EXPECT_TRUE(rig.backend.keys.empty());
}

TEST(ErrorHandler, RowOneShowsBlankWhileTheTonesSound) {
  const struct {
    const char* handler;
    std::vector<KeyString> keys;  // after Return on Faith
    bool printerFails;
  } cases[] = {
      {"file/device, after a save prompt", {"S", "N", "O", "/", "X", "\r"}, false},
      {"printer, under the command bar", {"P"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    // A fresh rig for each handler keeps the tone pictures of one case out of the next.
    MendingRig rig;
    rig.folder.write("LANWEV.INX", kIndex);
    rig.folder.write("LANWEV.DTA", kRecords);
    // With no print allowed to succeed, P ends in the printer's handler and not in the one for
    // files.
    if (c.printerFails) rig.backend.printerDevice.failAfter = 0;
    rig.backend.type("\r");
    for (const auto& key : c.keys) rig.backend.type(key);
    rig.run();
    // One picture is kept for each tone, and row 1 has to be blank in both: the prompt or command
    // bar is wiped before the sound, and the message comes only after it.
    ASSERT_EQ(rig.backend.toneScreens.size(), 2u);
    for (const CellGrid& shown : rig.backend.toneScreens) {
      EXPECT_EQ(Printable(shown, 1), std::string(80, ' '));
      EXPECT_NE(Printable(shown, 25), std::string(80, ' ')) << "the rest of the screen shows";
    }
  }
}

}  // namespace
}  // namespace lw::test
