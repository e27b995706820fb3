/*
 * Drives the browser's S command against real files in a temporary folder and checks the bytes
 * written, the screen and how failures end. Data puts a passage made by Passage into the folder,
 * SaveRig queues the keys and runs the browser until the script is used up, and Block builds what
 * a save should add. The files must be in place before run(). The rig's backend keeps the screens
 * shown without a wait for a key, among them the one with the saving text. Later tests make a save
 * fail, and some then save again to see that the browser has recovered.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// The memory backend, also keeping every screen it was asked to show without
// a key being awaited.
class PresentWatcher : public MemoryBackend {
 public:
  // The saving text is on the screen only while the file is written, when no key is awaited, so
  // the final grid no longer has it. The tests find it as the last entry of shown.
  void present(const CellGrid& grid, const CursorState& cursor) override {
    shown.push_back(grid);
    MemoryBackend::present(grid, cursor);
  }
  std::vector<CellGrid> shown;
};

struct SaveRig {
  TempFolder folder;
  EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
  PresentWatcher backend;
  Console console{backend};
  Browser browser{console};

  void keys(const std::vector<KeyString>& keys) {
    for (const auto& key : keys) backend.type(key);
  }
  // S, the answer typed, Return.
  void save(const std::string& answer) {
    // This only queues keys. S needs a loaded passage, so the tests queue a Return that opens the
    // topic before the first save.
    backend.type("S");
    backend.typeText(answer);
    backend.type(kReturnKey);
  }
  void run() {
    try {
      browser.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  const CellGrid& grid() const { return console.grid(); }
};

// The record with `ch` in the column (counted from 1), put together from its
// parts: a store into the copy trips g++ 10 and 11's stringop-overflow check.
std::string At(const std::string& record, std::size_t column, char ch) {
  return record.substr(0, column - 1) + ch + record.substr(column);
}

// Three reference lines (markers in columns 1, 26 and 50, and two in one
// line) and plain lines up to `count`.
std::vector<std::string> Passage(int count) {
  // The third record has markers in columns 8, 30 and 50, of which a save blanks just the first. A
  // count below 3 still gives these three records.
  std::vector<std::string> records = {
      ReferenceRecord("Ps 1:1 Blessed is the man"),
      At(Record("Ps 1:2 But his delight is in the law \x82"), 26, '\xff'),
      At(At(At(Record("Ps 1:3 And he shall be like a tree"), 8, '\xff'), 30, '\xff'), 50, '\xff'),
  };
  for (int i = static_cast<int>(records.size()) + 1; i <= count; ++i) {
    records.push_back(Record("planted by the rivers of water, line " + std::to_string(i)));
  }
  return records;
}

// What one save of `records` adds, built from the rules: the name line, then
// each record with its first marker blanked, three blanks and CR LF.
std::string Block(const std::string& name, const std::vector<std::string>& records) {
  // A record is 50 bytes, so its line takes 50 + 3 + 2 = 55. With the 8 bytes of the Psalms line,
  // three records make a block of 173 bytes.
  std::string out = name + "\r\n";
  for (std::string r : records) {
    const auto marker = r.find('\xff');
    if (marker != std::string::npos) r[marker] = ' ';
    out += r + "   \r\n";
  }
  return out;
}

void Data(const SaveRig& rig, const std::vector<std::string>& records) {
  std::string all;
  for (const auto& r : records) all += r;
  rig.folder.write("LANWEV.INX", IndexLine("Psalms", 1, static_cast<int>(records.size())));
  rig.folder.write("LANWEV.DTA", all);
}

const std::string kFileDeviceRow = Padded(kFileDeviceMessage);

// Rows and columns count from 1. An ASSERT leaves this helper and not the test: the first
// differing cell ends the comparison, and the caller goes on with its next check.
void ExpectRowsEqual(const CellGrid& got, const CellGrid& want, int first, int last) {
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(got.at(row, column), want.at(row, column)) << "row " << row << " column " << column;
    }
  }
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory_iterator promises no order, so the names are sorted to be comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveTopic, AppendsNameAndLinesAndLeavesTheScreenAsItWas) {
  const auto records = Passage(25);
  // The same keys without a save give the screen to compare with. After three steps down, the
  // saved text must still be the whole passage from its first line, and the scroll position must
  // survive the save.
  SaveRig scrolled;
  Data(scrolled, records);
  scrolled.keys({kReturnKey, kDownKey, kDownKey, kDownKey});
  scrolled.run();

  SaveRig rig;
  Data(rig, records);
  rig.keys({kReturnKey, kDownKey, kDownKey, kDownKey});
  rig.save("out.txt");
  rig.run();

  EXPECT_EQ(rig.folder.read("out.txt"), Block("Psalms", records));
  EXPECT_EQ(Block("Psalms", records).size(), 8u + 25u * 55u);
  EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
  ExpectRowsEqual(rig.grid(), scrolled.grid(), 2, kScreenRows);
  EXPECT_FALSE(rig.console.files().isOpen(kFileChannel2));

  ASSERT_FALSE(rig.backend.shown.empty());
  const CellGrid& saving = rig.backend.shown.back();
  EXPECT_EQ(Printable(saving, 1), Padded(std::string(39, ' ') + "Saving out.txt"));
  EXPECT_EQ(AttributeMap(saving, 1, "g=0x02"), std::string(kScreenColumns, 'g'));
  ExpectRowsEqual(saving, scrolled.grid(), 2, kScreenRows);
}

TEST(SaveTopic, WritesOverEndOfFilePaddingElseAfterTheLastByteAndLosesNoByte) {
  const auto records = Passage(3);
  const std::string block = Block("Psalms", records);
  ASSERT_GE(block.size(), 128u);  // so a block written over a mark covers the old tail
  // A passage whose last line holds byte 26 among the block's last 128 bytes.
  auto withMark = records;
  // Column 40 of the last line is the 16th byte from the end of the block. Blanks, a marker and
  // the line end follow it, so a second save must take it for text and not for padding.
  withMark.back() = At(withMark.back(), 40, '\x1a');
  const std::string markedBlock = Block("Psalms", withMark);
  // Its block is the 8-byte name line. In one case below it replaces 101 bytes of padding, so the
  // file has to shrink from 106 bytes to 5 + 8 = 13.
  const std::vector<std::string> nameOnly;  // a passage of only the end line
  const std::string nameLine = Block("Psalms", nameOnly);
  const std::string aText(172, 'a');
  const std::string nuls127(127, '\0');

  struct Case {
    const char* what;
    std::optional<std::string> before;
    // A reference, so the three passages above must outlive the cases.
    const std::vector<std::string>& passage;
    int saves;
    std::string after;
  };
  // Padding starts at the first byte 26 with nothing but bytes 26 and 0 behind it, looked for in
  // the last 128 bytes. In ab, 26, cd, 26, 0 that is the second 26. After 172 letters, a mark with
  // 127 NULs behind it is the 128th byte from the end and is written over; one more NUL puts it
  // out of reach, and the old bytes stay. Explicit lengths keep the NULs in the strings, and the
  // split literal stops the hex escape from swallowing the c and d.
  const std::vector<Case> cases = {
      {"new file", std::nullopt, records, 1, block},
      {"two saves in a row", std::nullopt, records, 2, block + block},
      {"empty file", "", records, 1, block},
      {"text without a mark", "old text\r\n", records, 1, "old text\r\n" + block},
      {"NUL bytes without a mark stay", std::string("ab\0\0", 4), records, 1,
       std::string("ab\0\0", 4) + block},
      {"last byte 26", "old text\r\n\x1a", records, 1, "old text\r\n" + block},
      {"last byte 26, two saves", "old text\r\n\x1a", records, 2, "old text\r\n" + block + block},
      {"mark, then marks and NULs as padding", std::string("ab\x1a\0\x1a\0\0", 7), records, 1,
       "ab" + block},
      {"NULs before the mark are kept", std::string("ab\0\0\x1a", 5), records, 1,
       std::string("ab\0\0", 4) + block},
      {"mark, then text", "HEADER\r\n\x1a" + std::string(100, 't'), records, 1,
       "HEADER\r\n\x1a" + std::string(100, 't') + block},
      {"a mark in text, then a mark and padding",
       std::string("ab\x1a"
                   "cd\x1a\0",
                   7),
       records, 1,
       "ab\x1a"
       "cd" +
           block},
      {"mark 128 bytes from the end, padding after it", aText + '\x1a' + nuls127, records, 1,
       aText + block},
      {"mark 129 bytes from the end", aText + '\x1a' + nuls127 + '\0', records, 1,
       aText + '\x1a' + nuls127 + '\0' + block},
      {"padding longer than the text that replaces it is cut",
       "old\r\n\x1a" + std::string(100, '\0'), nameOnly, 1, "old\r\n" + nameLine},
      {"byte 26 inside an earlier saved passage", std::nullopt, withMark, 2,
       markedBlock + markedBlock},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveRig rig;
    Data(rig, c.passage);
    // Without a value there is no file at all, while the empty string makes a file of 0 bytes.
    if (c.before) rig.folder.write("notes.txt", *c.before);
    rig.keys({kReturnKey});
    for (int i = 0; i < c.saves; ++i) rig.save("notes.txt");
    rig.run();
    EXPECT_EQ(rig.folder.read("notes.txt"), c.after);
    EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
  }
}

TEST(SaveTopic, ANameIsFoundCaseBlindAndMayCarryAFolder) {
  const auto records = Passage(3);
  SaveRig rig;
  Data(rig, records);
  // The answer differs from this name in case and uses a backslash. A single entry in the folder
  // afterwards shows that the existing file was found and no second one made.
  rig.folder.write("Saved/Notes.TXT", "old\r\n\x1a");
  rig.keys({kReturnKey});
  rig.save("saved\\notes.txt");
  rig.run();
  EXPECT_EQ(rig.folder.read("Saved/Notes.TXT"), "old\r\n" + Block("Psalms", records));
  EXPECT_EQ(FolderNames(rig.folder.path() / "Saved"), std::vector<std::string>{"Notes.TXT"});
}

TEST(SaveTopic, AnEmptyAnswerWritesNothing) {
  for (const bool erased : {false, true}) {
    SCOPED_TRACE(erased ? "typed, then erased with Esc" : "Return at once");
    SaveRig rig;
    Data(rig, Passage(3));
    rig.keys({kReturnKey, "s"});
    if (erased) {
      rig.backend.typeText("out.txt");
      // Esc erases the typed text but stays at the prompt; the Return after it gives the empty
      // answer.
      rig.keys({kEscKey});
    }
    rig.keys({kReturnKey});
    rig.run();
    EXPECT_EQ(FolderNames(rig.folder.path()),
              (std::vector<std::string>{"LANWEV.DTA", "LANWEV.INX"}));
    EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
    EXPECT_EQ(AttributeMap(rig.grid(), 1, "g=0x02", 1, 7), "ggggggg");
  }
}

TEST(SaveTopic, APassageOfOnlyTheEndLineSavesTheNameLine) {
  SaveRig rig;
  // The last line, 4, lies before the first, 5, so the range is empty and the record in the data
  // file must not be saved.
  rig.folder.write("LANWEV.INX", IndexLine("Nothing here", 5, 4));
  rig.folder.write("LANWEV.DTA", Record("unused"));
  rig.keys({kReturnKey});
  rig.save("out.txt");
  rig.run();
  EXPECT_EQ(rig.folder.read("out.txt"), "Nothing here\r\n");
}

TEST(SaveTopic, ThePromptAndALongNameKeepToRowOne) {
  const auto records = Passage(3);
  SaveRig loaded;
  Data(loaded, records);
  loaded.keys({kReturnKey});
  loaded.run();

  {
    SaveRig rig;
    Data(rig, records);
    rig.keys({kReturnKey, "S"});
    rig.backend.typeText("abc");
    rig.run();
    EXPECT_EQ(Printable(rig.grid(), 1), Padded("Enter path and filename: abc"));
    EXPECT_EQ(AttributeMap(rig.grid(), 1, "g=0x02"), std::string(kScreenColumns, 'g'));
    // The prompt takes 25 columns and abc columns 26 to 28, which leaves the cursor in 29.
    EXPECT_EQ(rig.backend.lastCursor, (CursorState{1, 29, true}));
  }

  // 70 characters after a prompt of 25: the field of columns 26 to 80 shows
  // the last 54 and the typing position.
  const std::string name = std::string(66, 'n') + ".txt";
  {
    SaveRig rig;
    Data(rig, records);
    rig.keys({kReturnKey, "S"});
    rig.backend.typeText(name);
    rig.run();
    // The field has 55 columns, one of them for the typing position, so the first 70 - 54 = 16
    // characters have moved out on the left.
    EXPECT_EQ(Printable(rig.grid(), 1), "Enter path and filename: " + name.substr(70 - 54) + " ");
    EXPECT_EQ(rig.backend.lastCursor, (CursorState{1, 80, true}));
    ExpectRowsEqual(rig.grid(), loaded.grid(), 2, kScreenRows);
  }
  {
    SaveRig rig;
    Data(rig, records);
    rig.keys({kReturnKey});
    rig.save(name);
    rig.run();
    EXPECT_EQ(rig.folder.read(name), Block("Psalms", records));
    ASSERT_FALSE(rig.backend.shown.empty());
    const CellGrid& saving = rig.backend.shown.back();
    // The text starts in column 40 and is cut at the end of the row: 41 characters, 7 for the word
    // and its blank and 34 of the name. The file still gets its full name.
    EXPECT_EQ(Printable(saving, 1), std::string(39, ' ') + ("Saving " + name).substr(0, 41));
    ExpectRowsEqual(saving, loaded.grid(), 2, kScreenRows);
    EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
  }
}

TEST(SaveTopic, AFailingSaveGoesToTheFileDeviceHandlerAndTheNextSaveWorks) {
  // 80 lines are more than the file buffer holds, so a failing write shows
  // before the close.
  struct Case {
    const char* what;
    std::string answer;
    int lines;
    std::function<void(const TempFolder&)> check;  // the target is as it was
  };
  // The loop below makes out.txt as a folder, keep.txt and the FIFO for each case. /dev/full is a
  // Linux device on which writes fail as on a full disk. Three lines make 173 bytes, eighty make 8
  // + 80 * 55 = 4408.
  const std::vector<Case> cases = {
      {"missing folder", "missing/out.txt", 3,
       [](const TempFolder& f) { EXPECT_FALSE(fs::exists(f.path() / "missing")); }},
      {"a folder", "out.txt", 3,
       [](const TempFolder& f) {
         EXPECT_TRUE(fs::is_directory(f.path() / "out.txt"));
         EXPECT_TRUE(fs::is_empty(f.path() / "out.txt"));
       }},
      {"below a file", "keep.txt/out.txt", 3,
       [](const TempFolder& f) { EXPECT_EQ(f.read("keep.txt"), "keep me\r\n\x1a"); }},
      {"a device", "/dev/full", 3, [](const TempFolder&) {}},
      {"a device, with more than the buffer holds", "/dev/full", 80, [](const TempFolder&) {}},
      // A FIFO would take the lines into its buffer, or wait for a reader
      // for ever; a save goes only into a regular file.
      {"a FIFO", "pipe", 3,
       [](const TempFolder& f) { EXPECT_TRUE(fs::is_fifo(f.path() / "pipe")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto records = Passage(c.lines);
    for (const bool thenSaveAgain : {false, true}) {
      SaveRig rig;
      Data(rig, records);
      fs::create_directory(rig.folder.path() / "out.txt");
      rig.folder.write("keep.txt", "keep me\r\n\x1a");
      ASSERT_EQ(::mkfifo((rig.folder.path() / "pipe").c_str(), 0600), 0);
      rig.keys({kReturnKey});
      rig.save(c.answer);
      if (thenSaveAgain) {
        // Esc leaves the error message, and Return opens the topic again in the restarted browser.
        rig.keys({kEscKey, kReturnKey});
        rig.save("good.txt");
      }
      rig.run();
      // One pair of tones is expected in both passes: the second save must not raise an error of
      // its own.
      EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
      c.check(rig.folder);
      if (!thenSaveAgain) {
        EXPECT_EQ(Printable(rig.grid(), 1), kFileDeviceRow);
        EXPECT_EQ(AttributeMap(rig.grid(), 1, "y=0x0e", 1, 52), std::string(52, 'y'));
        continue;
      }
      // The failure freed channel 2, so the restarted browser saves again.
      EXPECT_EQ(rig.folder.read("good.txt"), Block("Psalms", records));
      EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
      EXPECT_FALSE(rig.console.files().isOpen(kFileChannel2));
    }
  }
}

// Writes past a size limit fail, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead, so
    // this has to happen before the limit is lowered.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit changes; with the hard limit untouched, an unprivileged process may
    // raise it again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so that no write can meet the low limit with the old signal
    // handling in force.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SaveTopic, AWriteFailingPartWayKeepsWhatTheFileHeld) {
  const auto records = Passage(3);
  struct Case {
    const char* what;
    std::string before;
    std::string text;  // what the file held before, without its padding
  };
  const std::vector<Case> cases = {
      {"plain text", std::string(100, 'k'), std::string(100, 'k')},
      {"text, mark and padding", "old\r\n\x1a" + std::string(100, '\0'), "old\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveRig rig;
    Data(rig, records);
    rig.folder.write("notes.txt", c.before);
    rig.keys({kReturnKey});
    rig.save("notes.txt");
    {
      // The limit holds for the whole process, so it covers just the run. The 60 bytes must be
      // fewer than the save still needs: the first case stops at 160 of 100 + 173 = 273 bytes, the
      // second at 166 of 5 + 173 = 178. With 72 the second would fit and nothing would fail.
      FileSizeLimit limit(c.before.size() + 60);
      rig.run();
    }
    EXPECT_EQ(Printable(rig.grid(), 1), kFileDeviceRow);
    // The words after the file name are the system's text for EFBIG.
    EXPECT_EQ(std::vector<std::string>(rig.browser.failures.causes().begin(),
                                       rig.browser.failures.causes().end()),
              std::vector<std::string>{"notes.txt: File too large"});
    const std::string after = rig.folder.read("notes.txt");
    const std::string whole = c.text + Block("Psalms", records);
    EXPECT_GT(after.size(), c.before.size());  // the new text went as far as the disk let it
    EXPECT_LT(after.size(), whole.size());
    // What is left must be a beginning of the complete result: the old text in front, then as much
    // of the block as fitted, with the padding overwritten.
    EXPECT_EQ(after, whole.substr(0, after.size()));
  }
}

TEST(SaveTopic, ANameForTheBrowsersOwnDataFilesIsRefusedAndChangesNothing) {
  // The index ends in a mark, which a save would write over.
  const std::string index = IndexLine("Psalms", 1, 3) + "\x1a";
  const auto records = Passage(3);
  std::string data;
  for (const auto& r : records) data += r;
  struct Case {
    const char* what;
    std::string answer;  // also the name in the cause
  };
  // The spelling of a name must not matter. The hard link is the hardest case: it is an equal name
  // of the same file with no link to follow, so comparing resolved paths would miss it.
  const std::vector<Case> cases = {
      {"the index, case-blind", "lanwev.inx"},
      {"the data file, case-blind", "LanWev.Dta"},
      {"the index through a folder name", "sub\\..\\LANWEV.INX"},
      {"a link to the index", "link.inx"},
      {"a link to the data file", "Link.Dta"},
      {"a second name of the data file", "hard.dta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool thenSaveAgain : {false, true}) {
      SaveRig rig;
      rig.folder.write("LANWEV.INX", index);
      rig.folder.write("LANWEV.DTA", data);
      // The path through sub needs the folder to exist. One link has a relative target, the other
      // an absolute one.
      fs::create_directory(rig.folder.path() / "sub");
      fs::create_symlink("LANWEV.INX", rig.folder.path() / "link.inx");
      fs::create_symlink(rig.folder.path() / "LANWEV.DTA", rig.folder.path() / "link.dta");
      fs::create_hard_link(rig.folder.path() / "LANWEV.DTA", rig.folder.path() / "hard.dta");
      rig.keys({kReturnKey});
      rig.save(c.answer);
      if (thenSaveAgain) {
        rig.keys({kEscKey, kReturnKey});
        rig.save("good.txt");
      }
      rig.run();
      EXPECT_EQ(rig.folder.read("LANWEV.INX"), index);
      EXPECT_EQ(rig.folder.read("LANWEV.DTA"), data);
      EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
      // The cause names the file as it was typed, not the one it leads to. In the second pass it
      // is still there after the restart, and saving to good.txt adds no other.
      ASSERT_EQ(rig.browser.failures.causes().size(), 1u);
      EXPECT_EQ(rig.browser.failures.causes().front(),
                c.answer + ": Is one of the browser's own data files");
      if (!thenSaveAgain) {
        EXPECT_EQ(Printable(rig.grid(), 1), kFileDeviceRow);
        continue;
      }
      // After the restart the data files are still kept from saves, and others are not.
      EXPECT_EQ(rig.folder.read("good.txt"), Block("Psalms", records));
      EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
    }
  }
}

}  // namespace
}  // namespace lw::test
