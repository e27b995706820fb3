/*
 * Runs the browser against folders set up in different ways to find out where it takes its index
 * and data files from: the current folder or the one given in dataFolder, then drive B:, then a
 * path typed at a prompt. Each test scripts the keys beforehand, runs until they are used up, and
 * then reads the browser's fields, the screen and the recorded tones. dataPath ends up as the
 * prefix that worked, and a failure sounds two tones, so the tones also count the failures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// The prompt is 40 characters with its trailing blank, which is why typing starts at column 41.
const char kPrompt[] = "Input drive/path for LANWEV data files: ";

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}
std::string Row(const BrowserRig& rig, int row) {
  return Printable(rig.console.grid(), row);
}

// Faith covers records 1 to 2 and Hope record 3, matching the three records below.
const std::string kIndex = IndexLine("Faith", 1, 2) + IndexLine("Hope", 3, 3);
const std::string kRecords = Record("In the beginning") + Record("was the Word") + Record("Amen");

TEST(DataLocation, IndexInTheCurrentFolderNeedsNoPrompt) {
  BrowserRig rig;
  rig.data(kIndex, kRecords);
  rig.run();
  EXPECT_EQ(rig.browser.dataPath, "");
  EXPECT_EQ(rig.browser.topicCount, 2);
  // A blank row 1 shows that neither the prompt nor a message was left there.
  EXPECT_EQ(Row(rig, 1), Blanks(80));
  EXPECT_TRUE(rig.backend.tones.empty());
}

TEST(DataLocation, LowerCaseFileNamesAreFound) {
  BrowserRig rig;
  rig.folder.write("lanwev.inx", kIndex);
  rig.folder.write("lanwev.dta", kRecords);
  // Return on the start screen opens topic 1, which proves that the data file was found as well as
  // the index.
  rig.backend.type("\r");
  rig.run();
  EXPECT_EQ(rig.browser.dataPath, "");
  EXPECT_EQ(rig.browser.topicCount, 2);
  EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
  // The data file in small letters must be used as it is, with no second one created in capitals
  // beside it.
  EXPECT_FALSE(fs::exists(rig.folder.path() / "LANWEV.DTA"));
}

TEST(DataLocation, IndexOnlyOnDriveB) {
  BrowserRig rig;
  rig.folder.write("drive/LANWEV.INX", kIndex);
  rig.folder.write("drive/LANWEV.DTA", kRecords);
  EnvVar driveB("LANWEV_DRIVE_B", (rig.folder.path() / "drive").string());
  rig.backend.type("\r");
  rig.run();
  // The path kept is the DOS prefix, not the folder the variable stands for, so later names still
  // go through the drive lookup.
  EXPECT_EQ(rig.browser.dataPath, "B:");
  EXPECT_EQ(rig.browser.topicCount, 2);
  EXPECT_EQ(rig.browser.passage.line(1).substr(0, 16), "In the beginning");
  EXPECT_TRUE(rig.backend.tones.empty());
}

TEST(DataLocation, NeitherPromptsOnRowOneAndTypingStartsAtColumn41) {
  BrowserRig rig;
  rig.backend.typeText("ab");
  rig.run();
  // 40 columns of prompt, two typed letters and 38 blanks make the 80 of the row.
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
    // The absolute path is known only once the rig has made its folder, so the table holds a
    // marker for it.
    const std::string prefix =
        typed == "<abs>/" ? (rig.folder.path() / "sub").string() + "/" : typed;
    rig.backend.typeText(prefix);
    rig.backend.type("\r");
    // The first Return ends the typed path; this one opens topic 1.
    rig.backend.type("\r");
    rig.run();
    // The prefix is kept exactly as typed, backslash and capitals included. It is put straight
    // before the file names, so it has to bring its own separator.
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
    // None of these keys is Esc, so the message must still stand when they run out.
    rig.backend.typeText("x\rq ");
    rig.backend.type(ExtendedKey(scan::kDown));
    rig.run();
    EXPECT_EQ(Row(rig, 1), kFileDeviceMessage + Blanks(28));
    // The message in yellow on black; the rest of the row blanked in the
    // colours of the moment of the failure.
    EXPECT_EQ(AttributeMap(rig.console.grid(), 1, "y=0x0E g=0x02"),
              std::string(52, 'y') + std::string(28, 'g'));
    // One pair of tones means that the ignored keys did not set off the failure again.
    EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
    EXPECT_EQ(rig.browser.topicCount, 0);
  }
}

TEST(DataLocation, AfterEscThePromptComesBack) {
  // Both rigs below start with the same keys: a path that fails, a key that is ignored, then Esc.
  // The first stops there to look at the prompt, and the second goes on to type a good path.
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
  // Both tones belong to the first, failed path; the good one adds none.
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
  // Backend, console and browser are made in this order because each is handed the one before it
  // and must not outlive it.
  ShowingBackend backend;
  Console console(backend);
  Browser browser(console);
  try {
    browser.Run();
  } catch (const ScriptExhausted&) {
  }
  const std::string loading = "Loading Topic index..." + Blanks(58);
  // The message is gone by the end of the run, so it has to be looked for among all the pictures
  // shown on the way.
  const auto it = std::find_if(backend.shown.begin(), backend.shown.end(), [&](const CellGrid& g) {
    return Printable(g, 1) == loading && g.at(1, 1).attr == 0x02;
  });
  EXPECT_NE(it, backend.shown.end());
  EXPECT_EQ(Printable(console.grid(), 1), Blanks(80));
}

// Good data in a folder below the rig's: one topic named after the place.
void GoodData(const BrowserRig& rig, const std::string& folder, const std::string& topic) {
  // The topic's name tells the test afterwards which of several places the browser really read.
  rig.folder.write(folder + "LANWEV.INX", IndexLine(topic, 1, 1));
  rig.folder.write(folder + "LANWEV.DTA", Record("In the beginning"));
}
// Data whose data file is a folder, so the data file cannot be opened.
void DataFileIsAFolder(const BrowserRig& rig, const std::string& folder) {
  // The index is good, so the place looks usable until the data file itself is opened.
  rig.folder.write(folder + "LANWEV.INX", IndexLine("Broken", 1, 1));
  fs::create_directories(rig.folder.path() / folder / "LANWEV.DTA");
}
// An index that is a FIFO, so it cannot be read.
void IndexIsAFifo(const BrowserRig& rig) {
  // Opening a FIFO for plain reading waits until something opens it for writing. Nothing does
  // here, so the browser has to refuse it without waiting.
  ASSERT_EQ(::mkfifo((rig.folder.path() / "LANWEV.INX").c_str(), 0644), 0);
}

TEST(DataLocation, AFailedPlaceIsPassedOverOnTheRestart) {
  struct Case {
    const char* what;
    std::function<void(const BrowserRig&)> setUp;
    std::vector<std::string> keys;  // typed text; "\x1b" alone is Esc
    int failures;
    std::string dataPath;
  };
  // In the fourth case the data file here fails and Esc restarts, drive B: fails and Esc restarts
  // again, and neither is tried a third time: the prompt comes up and takes "good/". That makes
  // two failures and four tones.
  const std::vector<Case> cases = {
      {"the data file here is a folder: drive B: next",
       [](const BrowserRig& r) {
         DataFileIsAFolder(r, "");
         GoodData(r, "drive/", "Drive B");
       },
       {"\x1b"},
       1,
       "B:"},
      {"the index here is a FIFO and there is no drive B:: the prompt next",
       [](const BrowserRig& r) {
         IndexIsAFifo(r);
         GoodData(r, "good/", "Good");
       },
       {"\x1b", "good/\r"},
       1,
       "good/"},
      {"drive B:'s data file is a folder: the prompt next",
       [](const BrowserRig& r) {
         DataFileIsAFolder(r, "drive/");
         GoodData(r, "good/", "Good");
       },
       {"\x1b", "good/\r"},
       1,
       "good/"},
      {"both fail: each once, then the prompt",
       [](const BrowserRig& r) {
         DataFileIsAFolder(r, "");
         DataFileIsAFolder(r, "drive/");
         GoodData(r, "good/", "Good");
       },
       {"\x1b", "\x1b", "good/\r"},
       2,
       "good/"},
      {"a typed path that fails is asked for again",
       [](const BrowserRig& r) {
         fs::create_directories(r.folder.path() / "drive");
         DataFileIsAFolder(r, "bad/");
         GoodData(r, "good/", "Good");
       },
       {"bad/\r", "\x1b", "good/\r"},
       1,
       "good/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserRig rig;
    // The variable is set in every case, but the folder it names exists only where the set-up
    // makes it; elsewhere the drive has nothing to offer.
    EnvVar driveB("LANWEV_DRIVE_B", (rig.folder.path() / "drive").string());
    c.setUp(rig);
    for (const auto& k : c.keys) rig.backend.typeText(k);
    rig.run();
    EXPECT_EQ(rig.backend.tones.size(), 2u * static_cast<std::size_t>(c.failures));
    EXPECT_EQ(rig.browser.dataPath, c.dataPath);
    EXPECT_EQ(rig.browser.topicCount, 1);
    EXPECT_EQ(rig.browser.topics[1].name, c.dataPath == "B:" ? "Drive B" : "Good");
    // The status line shows that the run got through to the topic list and did not stop at a
    // message.
    EXPECT_EQ(Row(rig, 25).substr(5, 20), "Use cursor keys to s");
  }
}

TEST(DataLocation, TheDataFolderIsLookedInInPlaceOfTheCurrentOne) {
  BrowserRig rig;
  GoodData(rig, "", "Here");
  GoodData(rig, "given/", "Given");
  // The final slash is needed because the folder is put before the file names as it stands.
  rig.browser.dataFolder = (rig.folder.path() / "given").string() + "/";
  rig.run();
  EXPECT_EQ(rig.browser.dataPath, rig.browser.dataFolder);
  EXPECT_EQ(rig.browser.topics[1].name, "Given");

  // Not there: drive B: and the prompt follow, never the current folder.
  BrowserRig empty;
  GoodData(empty, "", "Here");
  // The given folder exists but is empty, so it is the missing index that sends the search on.
  fs::create_directories(empty.folder.path() / "given");
  empty.browser.dataFolder = (empty.folder.path() / "given").string() + "/";
  empty.run();
  EXPECT_EQ(Row(empty, 1), kPrompt + Blanks(40));
  EXPECT_EQ(empty.browser.topicCount, 0);
}

}  // namespace
}  // namespace lw::test
