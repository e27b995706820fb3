/*
 * Drives line input with scripted keys and checks both the text returned and what is left on the
 * screen. LineRig sets up a console alone, with row 2 filled as a tripwire; the last test goes
 * through the whole browser instead. Keys are queued before the read, which takes them until
 * Return or until none are left. A line may be longer than its field, so the text kept and the
 * part in view are checked separately.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

const KeyString kBackspaceKey(1, kBackspace);

// A console whose row 2 is filled, so that any spill from row 1 shows.
struct LineRig {
  // Declared before the console, which is built on it: members are initialised in the order they
  // are declared.
  MemoryBackend backend;
  Console console{backend};
  LineRig() {
    console.colour(7, 0);
    console.locate(2, 1);
    console.write(std::string(kScreenColumns, 'Z'));
    // Other colours than row 2 has, so that the attributes of row 1 show who wrote it; 3 on 1 is
    // the 0x13 looked for below.
    console.colour(3, 1);
    console.locate(1, 1);
  }
  void type(const std::vector<KeyString>& keys) {
    for (const auto& key : keys) backend.type(key);
  }
  // The line typed, or nothing when the keys ran out first.
  std::optional<std::string> read(std::string_view prompt) {
    try {
      return console.readLine(prompt);
    } catch (const ScriptExhausted&) {
      // An exhausted script means that Return never came. The screen then stays as it was in the
      // middle of typing, ready to be checked.
      return std::nullopt;
    }
  }
};

TEST(ReadLine, EditsTheLineAndReturnsItOnReturn) {
  struct Case {
    const char* what;
    std::vector<KeyString> keys;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"typed text", {"a", "b", "c"}, "abc"},
      {"nothing typed", {}, ""},
      {"Backspace deletes to the left",
       {"a", "b", "c", "d", kBackspaceKey, kBackspaceKey, "x"},
       "abx"},
      {"Backspace on an empty line", {kBackspaceKey, "a"}, "a"},
      {"Esc erases all that was typed", {"a", "b", kEscKey, "c", "d"}, "cd"},
      {"extended keys type nothing",
       {"a", ExtendedKey(scan::kLeft), ExtendedKey(scan::kDel), "b"},
       "ab"},
      {"blanks and code page 437 letters are kept", {" ", "\x82", " "}, " \x82 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineRig rig;
    rig.type(c.keys);
    // Return is added here for every case, so the case without keys gives an empty line and not an
    // unfinished one.
    rig.type({kReturnKey});
    EXPECT_EQ(rig.read("Name: "), c.line);
    // Return moves to the start of row 2 but must not write there, as the check of the Z row
    // shows.
    EXPECT_EQ(rig.console.row(), 2);
    EXPECT_EQ(rig.console.column(), 1);
    EXPECT_EQ(rig.console.grid().text(1, 1, 80), Padded("Name: " + c.line));
    EXPECT_EQ(Printable(rig.console.grid(), 2), std::string(kScreenColumns, 'Z'));
  }
}

TEST(ReadLine, KeepsAtMost255Characters) {
  LineRig rig;
  std::string typed;
  for (int i = 0; i < 300; ++i) typed.push_back(static_cast<char>('a' + i % 26));
  rig.backend.typeText(typed);
  // Of the 300 characters the first 255 are kept. Backspace therefore removes number 255, and the
  // "!" takes its place after 254 others.
  rig.type({kBackspaceKey, "!", kReturnKey});
  EXPECT_EQ(rig.read("> "), typed.substr(0, 254) + "!");
}

// The prompt takes columns 1 to 40, so the field is columns 41 to 80: it
// shows the last 39 characters typed and the typing position.
TEST(ReadLine, ALongLineScrollsWithinTheRow) {
  const std::string prompt(40, 'P');
  std::string all;
  for (int i = 0; i < 60; ++i) all.push_back(static_cast<char>('A' + i % 26));
  struct Case {
    std::size_t typed;
    int erased;
    std::string field;  // columns 41 to 80
    int cursorColumn;
  };
  // With n characters left, up to 39, all are shown and the cursor stands in column 41 + n: 38
  // gives 79. From 40 on the view starts at n - 39, so 60 typed shows from index 21 with the
  // cursor held in column 80. Erasing 25 of them leaves 35, which fit again from the first one,
  // with the cursor in column 76.
  const std::vector<Case> cases = {
      {38, 0, all.substr(0, 38) + "  ", 79},
      {39, 0, all.substr(0, 39) + " ", 80},
      {40, 0, all.substr(1, 39) + " ", 80},
      {60, 0, all.substr(21, 39) + " ", 80},
      {60, 25, all.substr(0, 35) + std::string(5, ' '), 76},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + " typed, " + std::to_string(c.erased) + " erased");
    LineRig rig;
    rig.backend.typeText(all.substr(0, c.typed));
    for (int i = 0; i < c.erased; ++i) rig.type({kBackspaceKey});
    EXPECT_EQ(rig.read(prompt), std::nullopt);  // still typing
    EXPECT_EQ(rig.console.grid().text(1, 1, 80), prompt + c.field);
    // The blanks of the field must have the prompt's colours too, across the whole row.
    EXPECT_EQ(AttributeMap(rig.console.grid(), 1, "c=0x13"), std::string(kScreenColumns, 'c'));
    EXPECT_EQ(rig.backend.lastCursor, (CursorState{1, c.cursorColumn, true}));
    EXPECT_EQ(Printable(rig.console.grid(), 2), std::string(kScreenColumns, 'Z'));
    for (int row = 3; row <= kScreenRows; ++row) {
      ASSERT_EQ(Printable(rig.console.grid(), row), std::string(kScreenColumns, ' '))
          << "row " << row;
    }
  }

  // Scrolling changes only the view: Return gives back all 60 characters, including those that
  // have left the field.
  LineRig rig;
  rig.backend.typeText(all);
  rig.type({kReturnKey});
  EXPECT_EQ(rig.read(prompt), all);
  EXPECT_EQ(rig.console.row(), 2);
  EXPECT_EQ(Printable(rig.console.grid(), 2), std::string(kScreenColumns, 'Z'));
}

// The data-location prompt scrolls on row 1 too, leaving the title bar alone.
TEST(ReadLine, ThePathPromptKeepsOffTheTitleBar) {
  BrowserRig rig;  // no data files: the browser asks where they are
  const std::string path = "/a/very/long/folder/name/that/holds/the/data/files/somewhere/";
  rig.backend.typeText(path);
  rig.run();
  const std::string prompt = "Input drive/path for LANWEV data files: ";
  // The prompt fills 40 columns, so of the path's 61 characters the last 39 are shown, then a
  // blank at the typing position.
  EXPECT_EQ(Printable(rig.console.grid(), 1), prompt + path.substr(path.size() - 39) + " ");
  EXPECT_EQ(Printable(rig.console.grid(), 2, 32, 48), "# LANTERNWEAVER #");
  EXPECT_EQ(rig.console.grid().at(2, 1).ch, 205);
}

}  // namespace
}  // namespace lw::test
