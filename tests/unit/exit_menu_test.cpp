/*
 * Opens the exit menu from the topic list and follows each way out of it: back to the list, into
 * one of three companion programs, or to DOS through a farewell box. The memory backend only
 * records a launch or an exit code, so nothing is really started and the tests can examine what
 * would have been. Several tests run a second browser with fewer keys and use its screen as the
 * expected picture. Failed launches go through the same message and restart as failed files, and
 * their causes are handed on with the next launch.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

const std::string kIndex =
    IndexLine("Faith", 1, 2) + IndexLine("Hope", 3, 3) + IndexLine("Love", 4, 4);
const std::string kRecords = Record("one") + Record("two") + Record("three") + Record("four");

// Each entry is one key, which keeps the two bytes of an extended key together; typeText would
// split text into separate keys.
void Type(MemoryBackend& backend, const std::vector<KeyString>& keys) {
  for (const auto& key : keys) backend.type(key);
}

// The exit bar: from column 8 each label, then six blanks.
std::string ExitBarText() {
  std::string row(7, ' ');
  for (const char* label : {"Lumenquest", "Rootframe", "Harrowdeck", "Exit to DOS"}) {
    row += std::string(label) + "      ";
  }
  // The labels and their blanks end at column 71, so the row is filled up to 80.
  row.resize(kScreenColumns, ' ');
  return row;
}

// 'a' for a label's initial (accentFg 14 on barFg 0), 'n' for the rest (normalFg 2 on 0).
std::string ExitBarAttributes() {
  std::string map(kScreenColumns, 'n');
  // Each step is a label's length plus six blanks: 10 + 6, 9 + 6, 10 + 6. The initials therefore
  // stand at columns 8, 24, 39 and 55, one less as string positions.
  for (const int column : {8, 8 + 16, 8 + 16 + 15, 8 + 16 + 15 + 16}) map[column - 1] = 'a';
  return map;
}

std::string ReturnPromptText() {
  std::string row = std::string(17, ' ') + "Press  ESC  to return to Lanternweaver Program.";
  row.resize(kScreenColumns, ' ');
  return row;
}

std::string TopicStatusText() {
  std::string row = std::string(5, ' ') + kTopicStatusLine;
  row.resize(kScreenColumns, ' ');
  return row;
}

std::string FileDeviceMessage() {
  std::string row = kFileDeviceMessage;
  row.resize(kScreenColumns, ' ');
  return row;
}

void MakeProgram(const TempFolder& folder, const std::string& name, fs::perms perms) {
  const auto path = folder.write(name, "#!/bin/sh\nexit 0\n");
  // The content is never run; what decides a case is whether the file exists and what its
  // permissions allow.
  fs::permissions(path, perms);
}

constexpr auto kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;

TEST(ExitMenu, DrawsReturnPromptAndExitBarAndLeavesThePanes) {
  // This browser stops at the list after the same Down, so its rows 2 to 24 are what the menu must
  // leave alone.
  BrowserRig before;
  before.data(kIndex, kRecords);
  Type(before.backend, {ExtendedKey(scan::kDown)});
  before.run();

  BrowserRig rig;
  rig.data(kIndex, kRecords);
  Type(rig.backend, {ExtendedKey(scan::kDown), kEscKey});
  rig.run();

  const CellGrid& grid = rig.console.grid();
  EXPECT_EQ(Printable(grid, 25), ReturnPromptText());
  EXPECT_EQ(AttributeMap(grid, 25, "w=0x0f"), std::string(kScreenColumns, 'w'));
  EXPECT_EQ(Printable(grid, 1), ExitBarText());
  EXPECT_EQ(AttributeMap(grid, 1, "a=0x0e n=0x02"), ExitBarAttributes());
  for (int row = 2; row <= 24; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(grid.at(row, column), before.console.grid().at(row, column))
          << "row " << row << " column " << column;
    }
  }
  // The menu was still waiting when the keys ran out; drawing it ends nothing.
  EXPECT_FALSE(rig.ended);
}

TEST(ExitMenu, EscGoesBackToTheTopicListWithTheBarWhereItWas) {
  BrowserRig before;
  before.data(kIndex, kRecords);
  Type(before.backend, {ExtendedKey(scan::kDown), ExtendedKey(scan::kDown)});
  before.run();

  BrowserRig rig;
  rig.data(kIndex, kRecords);
  // The first Esc opens the menu and the second closes it.
  Type(rig.backend, {ExtendedKey(scan::kDown), ExtendedKey(scan::kDown), kEscKey, kEscKey});
  rig.run();

  // Two Downs from topic 1 on row 4 lead to topic 3 on row 6, and the visit to the menu must not
  // move the bar.
  EXPECT_EQ(rig.browser.currentTopic, 3);
  EXPECT_EQ(rig.browser.currentRow, 6);
  const CellGrid& grid = rig.console.grid();
  EXPECT_EQ(Printable(grid, 1), std::string(kScreenColumns, ' '));
  EXPECT_EQ(Printable(grid, 25), TopicStatusText());
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(Printable(grid, row), Printable(before.console.grid(), row)) << "row " << row;
  }
  EXPECT_EQ(AttributeMap(grid, 6, "b=0xf0", 2, 22), std::string(21, 'b'));
  // The bar started on row 4, and a row it has left is in one colour over its full width.
  EXPECT_EQ(AttributeMap(grid, 4, "l=0x4f", 2, 22), std::string(21, 'l'));

  // From the list, Esc or Q opens the menu again.
  for (const KeyString& again : {kEscKey, KeyString("Q"), KeyString("q")}) {
    SCOPED_TRACE(again);
    BrowserRig twice;
    twice.data(kIndex, kRecords);
    Type(twice.backend, {kEscKey, kEscKey, again});
    twice.run();
    EXPECT_EQ(Printable(twice.console.grid(), 1), ExitBarText());
    EXPECT_EQ(Printable(twice.console.grid(), 25), ReturnPromptText());
  }
}

TEST(ExitMenu, AnUnlistedKeyRedrawsTheMenuAndWaitsAgain) {
  // The menu as first drawn is the picture that every ignored key has to end with.
  BrowserRig menu;
  menu.data(kIndex, kRecords);
  menu.backend.type(kEscKey);
  menu.run();

  struct Case {
    const char* what;
    KeyString key;
  };
  // Up and Ins read as 0 'H' and 0 'R': extended keys never count as hotkeys.
  const std::vector<Case> cases = {
      {"letter X", "X"},
      {"letter q", "q"},
      {"Return", KeyString(1, kReturn)},
      {"Down", ExtendedKey(scan::kDown)},
      {"Up", ExtendedKey(scan::kUp)},
      {"Ins", ExtendedKey(scan::kIns)},
      {"F1", ExtendedKey(scan::kF1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserRig rig;
    rig.data(kIndex, kRecords);
    // The programs for H and R are really there. If the second byte of Up or Ins were taken for a
    // letter, one of them would be launched and the test would notice.
    MakeProgram(rig.folder, "KESMA.EXE", kExecutable);
    MakeProgram(rig.folder, "LANWEV.EXE", kExecutable);
    Type(rig.backend, {kEscKey, c.key});
    rig.run();
    EXPECT_FALSE(rig.backend.launched.has_value());
    EXPECT_FALSE(rig.ended);
    // The whole grid is compared, colours included, so the redraw may leave no trace.
    EXPECT_TRUE(rig.console.grid() == menu.console.grid());

    BrowserRig thenExit;
    thenExit.data(kIndex, kRecords);
    // A second run shows that the menu still listens after the ignored key and did not just look
    // right.
    Type(thenExit.backend, {kEscKey, c.key, "e"});
    thenExit.run();
    EXPECT_EQ(thenExit.backend.exitCode, 0);
  }
}

TEST(ExitMenu, HotkeysLaunchTheirCompanionFoundCaseBlind) {
  struct Case {
    const char* key;
    const char* onDisk;  // the companion this key must start
    const char* given;   // the name the menu asks for
  };
  // The spelling on disk varies, while the name the menu asks for stays in capitals.
  const std::vector<Case> cases = {
      {"L", "VORDA.EXE", "VORDA.EXE"},   {"l", "vorda.exe", "VORDA.EXE"},
      {"R", "LANWEV.EXE", "LANWEV.EXE"}, {"r", "Lanwev.Exe", "LANWEV.EXE"},
      {"H", "KESMA.EXE", "KESMA.EXE"},   {"h", "kesma.EXE", "KESMA.EXE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    BrowserRig rig;
    rig.data(kIndex, kRecords);
    // All three are there, so only the right one may be chosen.
    for (const char* name : {"VORDA.EXE", "LANWEV.EXE", "KESMA.EXE"}) {
      // Only the companion under test gets the odd spelling: for "r" the folder holds VORDA.EXE,
      // Lanwev.Exe and KESMA.EXE.
      const std::string onDisk = std::string(c.given) == name ? c.onDisk : name;
      MakeProgram(rig.folder, onDisk, kExecutable);
    }
    Type(rig.backend, {kEscKey, c.key});
    rig.run();
    ASSERT_TRUE(rig.backend.launched.has_value());
    // This compares the files themselves, so it holds however the path to the program is written.
    EXPECT_TRUE(fs::equivalent(rig.backend.launched->program, rig.folder.path() / c.onDisk));
    EXPECT_TRUE(rig.backend.launched->program.is_absolute());
    // The first argument is the name asked for, not the spelling found on disk.
    EXPECT_EQ(rig.backend.launched->arguments, std::vector<std::string>{c.given});
    EXPECT_TRUE(rig.ended);
    // A launch takes the place of an exit, so no exit code may be given as well.
    EXPECT_FALSE(rig.backend.exitCode.has_value());
    // The data file's channel has to be closed before the companion takes over.
    EXPECT_FALSE(rig.console.files().isOpen(kFileChannel1));
  }
}

TEST(ExitMenu, ACompanionGetsTheBrowsersOwnArgumentsAfterItsName) {
  TempFolder folder;
  EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
  MemoryBackend backend;
  // The console is given the browser's own arguments without a program name; the companion's name
  // is put before them at the launch.
  Console console(backend, {"-x", "two words"});
  Browser browser(console);
  folder.write("LANWEV.INX", kIndex);
  folder.write("LANWEV.DTA", kRecords);
  MakeProgram(folder, "KESMA.EXE", kExecutable);
  Type(backend, {kEscKey, "h"});
  // Run is called without a catch here, so it has to return by itself once the launch is done.
  browser.Run();
  ASSERT_TRUE(backend.launched.has_value());
  EXPECT_EQ(backend.launched->arguments,
            (std::vector<std::string>{"KESMA.EXE", "-x", "two words"}));
}

TEST(ExitMenu, AMissingOrUnrunnableCompanionGoesToTheFileDeviceHandler) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the set-ups capture nothing.
    void (*setUp)(const TempFolder&);
    std::optional<int> execError;  // the exec itself fails so
    const char* cause;
  };
  const auto runnable = [](const TempFolder& f) { MakeProgram(f, "VORDA.EXE", kExecutable); };
  // Each cause is the name asked for and the system's own text for the error. In the first three
  // cases the exec has no error set, so the refusal has to come from looking at the file; only the
  // last gets as far as the exec.
  const std::vector<Case> cases = {
      {"missing", [](const TempFolder&) {}, std::nullopt, "VORDA.EXE: No such file or directory"},
      {"not executable",
       [](const TempFolder& f) {
         MakeProgram(f, "VORDA.EXE", fs::perms::owner_read | fs::perms::owner_write);
       },
       std::nullopt, "VORDA.EXE: Permission denied"},
      {"a folder", [](const TempFolder& f) { fs::create_directory(f.path() / "VORDA.EXE"); },
       std::nullopt, "VORDA.EXE: Is a directory"},
      {"no program to the system", runnable, ENOEXEC, "VORDA.EXE: Exec format error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs twice: once to see the message standing, once to see where Esc leads.
    for (const bool thenEsc : {false, true}) {
      BrowserRig rig;
      rig.data(kIndex, kRecords);
      MakeProgram(rig.folder, "KESMA.EXE", kExecutable);  // another companion is no stand-in
      c.setUp(rig.folder);
      rig.backend.launchError = c.execError;
      Type(rig.backend, {kEscKey, "L"});
      if (thenEsc) rig.backend.type(kEscKey);
      rig.run();
      EXPECT_FALSE(rig.backend.launched.has_value());
      // A launch that fails must not end the program, or the user would lose the browser without
      // getting the companion.
      EXPECT_FALSE(rig.ended);
      EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
      // The causes are copied into a vector so that one comparison checks both their number and
      // their text.
      EXPECT_EQ(std::vector<std::string>(rig.browser.failures.causes().begin(),
                                         rig.browser.failures.causes().end()),
                std::vector<std::string>{c.cause});
      if (!thenEsc) {
        EXPECT_EQ(Printable(rig.console.grid(), 1), FileDeviceMessage());
        EXPECT_EQ(AttributeMap(rig.console.grid(), 1, "y=0x0e", 1, 52), std::string(52, 'y'));
        continue;
      }
      // Esc restarts at the data files: the topic list is back, not the menu.
      EXPECT_EQ(Printable(rig.console.grid(), 1), std::string(kScreenColumns, ' '));
      EXPECT_EQ(Printable(rig.console.grid(), 25), TopicStatusText());
      // Names start at column 3, after the blank at column 2, so "Faith" fills columns 3 to 7.
      EXPECT_EQ(Printable(rig.console.grid(), 4, 3, 7), "Faith");
    }
  }
}

TEST(ExitMenu, TheCausesSoFarGoOutWithALaunchOnceEach) {
  // A save into a missing folder fails first; then L starts VORDA.EXE.
  for (const bool execFails : {false, true}) {
    SCOPED_TRACE(execFails ? "the exec fails, then H starts KESMA.EXE" : "the launch works");
    BrowserRig rig;
    rig.data(kIndex, kRecords);
    MakeProgram(rig.folder, "VORDA.EXE", kExecutable);
    MakeProgram(rig.folder, "KESMA.EXE", kExecutable);
    // The error has to hold for one launch only, since H is expected to start KESMA.EXE
    // afterwards.
    if (execFails) rig.backend.launchError = ENOEXEC;
    Type(rig.backend, {kReturnKey, "s"});
    rig.backend.typeText("missing/out.txt");
    // Return ends the file name and the save fails; the first Esc dismisses the message and
    // restarts at the list, the second opens the menu, and L launches.
    Type(rig.backend, {kReturnKey, kEscKey, kEscKey, "L"});
    // The failed launch needs the same two Escs again, one for the message and one for the menu.
    if (execFails) Type(rig.backend, {kEscKey, kEscKey, "H"});
    rig.run();
    const std::string saveCause = "lanternweaver: missing/out.txt: No such file or directory\n";
    if (!execFails) {
      ASSERT_TRUE(rig.backend.launched.has_value());
      EXPECT_EQ(rig.backend.launched->report, saveCause);
      // Causes that went out with a launch are dropped, so that none is reported twice.
      EXPECT_TRUE(rig.browser.failures.causes().empty());
      continue;
    }
    // The failed exec's report held the save's cause; the next launch holds
    // only what failed since.
    EXPECT_EQ(rig.backend.launchReports,
              saveCause + "lanternweaver: VORDA.EXE: Exec format error\n");
    ASSERT_TRUE(rig.backend.launched.has_value());
    EXPECT_TRUE(fs::equivalent(rig.backend.launched->program, rig.folder.path() / "KESMA.EXE"));
    EXPECT_EQ(rig.backend.launched->report, "lanternweaver: VORDA.EXE: Exec format error\n");
    EXPECT_TRUE(rig.browser.failures.causes().empty());
  }
}

TEST(ExitMenu, ExitToDosShowsTheFarewellBoxAndEndsWithCodeZero) {
  for (const char* key : {"E", "e"}) {
    SCOPED_TRACE(key);
    BrowserRig rig;
    rig.data(kIndex, kRecords);
    Type(rig.backend, {kEscKey, key});
    rig.run();
    EXPECT_TRUE(rig.ended);
    EXPECT_EQ(rig.backend.exitCode, 0);
    EXPECT_FALSE(rig.backend.launched.has_value());
    // The cursor is left switched off at the start of row 24, well below the box.
    EXPECT_EQ(rig.backend.lastCursor, (CursorState{24, 1, false}));
    // The colours go back to 7 on 0, the pair a console starts with, although the box was drawn in
    // others.
    EXPECT_EQ(rig.console.foreground(), 7);
    EXPECT_EQ(rig.console.background(), 0);

    const CellGrid& grid = rig.console.grid();
    // Outside the box the screen is blank in normalFg on barFg.
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        // The box with its frame takes rows 9 to 15 and columns 9 to 71, which are checked
        // separately below.
        if (row >= 9 && row <= 15 && column >= 9 && column <= 71) continue;
        ASSERT_EQ(grid.at(row, column), (Cell{' ', 0x02})) << "row " << row << " column " << column;
      }
    }
    // The double frame on rows 9 and 15 and columns 9 and 71, white on black.
    EXPECT_EQ(grid.at(9, 9), (Cell{201, 0x0f}));
    EXPECT_EQ(grid.at(9, 71), (Cell{187, 0x0f}));
    EXPECT_EQ(grid.at(15, 9), (Cell{200, 0x0f}));
    EXPECT_EQ(grid.at(15, 71), (Cell{188, 0x0f}));
    for (int column = 10; column <= 70; ++column) {
      EXPECT_EQ(grid.at(9, column), (Cell{205, 0x0f}));
      EXPECT_EQ(grid.at(15, column), (Cell{205, 0x0f}));
    }
    for (int row = 10; row <= 14; ++row) {
      EXPECT_EQ(grid.at(row, 9), (Cell{186, 0x0f}));
      EXPECT_EQ(grid.at(row, 71), (Cell{186, 0x0f}));
    }
    const std::string thanks = "Thank you for using   M E R I D A L U X!";
    EXPECT_EQ(grid.text(11, 17, 56), thanks);
    // The inside is 61 columns wide, from 10 to 70: 7 blank, 40 of text from column 17 to 56, and
    // 14 blank.
    EXPECT_EQ(AttributeMap(grid, 11, "r=0x0c w=0x0f", 10, 70),
              std::string(7, 'w') + std::string(40, 'r') + std::string(14, 'w'));
    EXPECT_EQ(grid.text(11, 10, 16), std::string(7, ' '));
    EXPECT_EQ(grid.text(11, 57, 70), std::string(14, ' '));

    const std::string notice = VersionNotice();
    ASSERT_FALSE(notice.empty());
    // The notice starts at column 12 and must end by column 70, so it can have at most 59
    // characters. A longer one would run into the frame at column 71.
    ASSERT_LE(12 + static_cast<int>(notice.size()) - 1, 70);
    EXPECT_NE(notice.find("Lanternweaver"), std::string::npos);
    EXPECT_NE(notice.find(LANWEV_VERSION), std::string::npos);
    const int noticeEnd = 12 + static_cast<int>(notice.size()) - 1;
    EXPECT_EQ(grid.text(13, 12, noticeEnd), notice);
    // Columns 10 and 11 come before the notice, and whatever it leaves up to column 70 stays in
    // the colour of the box.
    EXPECT_EQ(AttributeMap(grid, 13, "y=0x0e w=0x0f", 10, 70),
              "ww" + std::string(notice.size(), 'y') +
                  std::string(static_cast<std::size_t>(70 - noticeEnd), 'w'));
    for (const int row : {10, 12, 14}) EXPECT_EQ(grid.text(row, 10, 70), std::string(61, ' '));
  }
}

TEST(ExitMenu, TheFarewellBoxGrowsFromItsCentreInTenSteps) {
  BrowserRig rig;
  rig.data(kIndex, kRecords);
  Type(rig.backend, {kEscKey, "E"});
  rig.run();
  // The box pauses once a step, and the backend keeps the screen as it stood at each pause.
  ASSERT_EQ(rig.backend.pauses.size(), 10u);
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    const CellGrid& shown = rig.backend.pauses[static_cast<std::size_t>(step - 1)];
    // The inside widens by three columns a side and one row a side each step.
    const int left = 40 - 3 * step;
    const int right = 40 + 3 * step;
    // The height is complete long before the width: from step 2 on, the limits hold the inside at
    // rows 10 to 14, and only the sides still move.
    const int top = std::max(12 - step, 10);
    const int bottom = std::min(12 + step, 14);
    // The frame lies one cell outside the inside on every side, hence the ones taken off and
    // added.
    EXPECT_EQ(shown.at(top - 1, left - 1).ch, 201);
    EXPECT_EQ(shown.at(top - 1, right + 1).ch, 187);
    EXPECT_EQ(shown.at(bottom + 1, left - 1).ch, 200);
    EXPECT_EQ(shown.at(bottom + 1, right + 1).ch, 188);
    // Up to step 9 the cell just left of the frame must still be plain background, so the box may
    // not be drawn ahead of its step. At step 10 left is 10 and the check is passed over.
    if (left > 10) {
      EXPECT_EQ(shown.at(12, left - 2), (Cell{' ', 0x02}));
    }
    // The thank-you line comes only after the box is complete.
    EXPECT_NE(shown.text(11, 17, 56), "Thank you for using   M E R I D A L U X!");
  }
}

}  // namespace
}  // namespace lw::test
