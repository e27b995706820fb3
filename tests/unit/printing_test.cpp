/*
 * Runs the browser on a scripted memory backend and checks its print-outs byte for byte, together
 * with row 1, the polls and the error handling. A test writes the index and data files, queues
 * keys in a PrintRig and calls run(), which ends when a wait for a key finds the script used up.
 * The rig's backend keeps the screen and the printed length at the polls, so a test can look into
 * the middle of a print-out. Expected bytes are put together from small helpers for heading, line
 * and page break. The last test drives the console's printer column without a browser.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

// Queued in the script, this uses up one poll without a key, so that a later key reaches a chosen
// line.
const KeyString kNoKey;

// The memory backend, also keeping the screen and the printed length as each
// keyboard poll found them: the printing loop polls once before every line.
class PollWatcher : public MemoryBackend {
 public:
  KeyString pollKey(const CellGrid& grid, const CursorState& cursor) override {
    screens.push_back(grid);
    printedAtPoll.push_back(printerDevice.bytes.size());
    return MemoryBackend::pollKey(grid, cursor);
  }
  // Both vectors grow by one at a poll, so an index means the same poll in the two; index i is the
  // poll before line i + 1 of the first print-out.
  std::vector<CellGrid> screens;
  std::vector<std::size_t> printedAtPoll;
};

// Members are built from top to bottom and destroyed in reverse: folder and variable are in place
// before the browser, and the backend outlives the console built on it. Keep this order when
// adding a member.
struct PrintRig {
  TempFolder folder;
  EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
  PollWatcher backend;
  Console console{backend};
  Browser browser{console};

  void data(const std::string& index, const std::string& records) const {
    folder.write("LANWEV.INX", index);
    folder.write("LANWEV.DTA", records);
  }
  // One script serves both the waits for a key and the polls of the printing loop, so an entry
  // read while printing stands for one line.
  void keys(const std::vector<KeyString>& keys) {
    for (const auto& key : keys) backend.type(key);
  }
  // A wait for a key throws once the script is used up, and the screen stays as it was for the
  // checks. A poll then just finds no key, so a print-out runs to its end with nothing more
  // queued.
  void run() {
    try {
      browser.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  const CellGrid& grid() const { return console.grid(); }
};

// The pieces of a print-out.
std::string Header(const std::string& name) {
  return std::string(9, ' ') + "Topic:  " + name + "\r\n";
}
const std::string kEmptyLine = "\r\n";
const std::string kPageBreak = "\f";
// A printed passage line: the record and its three blanks, indented by 14.
std::string Printed(const std::string& record) {
  // A record is 50 bytes wide, so a printed line is 14 + 50 + 3 + 2 = 69 bytes.
  return std::string(14, ' ') + record + "   \r\n";
}

const std::string kAbortHint = "Press Esc to abort printing.";

// Row 1 while printing, after reference n was reached (0: none yet).
std::string PrintingRow(int n) {
  std::string row = Padded(kAbortHint);
  if (n > 0) {
    const std::string number = "Printing Scripture number  " + std::to_string(n) + " ";
    // Offset 49 is column 50. With one digit the text is 29 characters long and ends in column 78,
    // with two digits in column 79.
    row.replace(49, number.size(), number);
  }
  return row;
}

// The record with `ch` in the column (counted from 1), put together from its
// parts: a store into the copy trips g++ 10 and 11's stringop-overflow check.
std::string At(const std::string& record, std::size_t column, char ch) {
  // At("abc", 2, 'x') joins "a", "x" and "c". The column must lie between 1 and the record's
  // length; 0 would wrap around in the unsigned subtraction.
  return record.substr(0, column - 1) + ch + record.substr(column);
}

// Five lines: references on lines 2 and 4.
const std::vector<std::string> kFive = {
    Record("In the beginning"), ReferenceRecord("Gen 1:1 God created"),
    Record("the heaven and the earth."), ReferenceRecord("John 1:1 The Word"),
    Record("was with God.")};

std::string Joined(const std::vector<std::string>& records) {
  // Nothing separates the records: they have a fixed width, so one of another length would shift
  // those after it.
  std::string all;
  for (const auto& r : records) all += r;
  return all;
}

// Blanks the first marker in a copy; a second one stays as byte 255, and a record without one
// comes back unchanged.
std::string Replaced(std::string record) {
  const auto at = record.find('\xff');
  if (at != std::string::npos) record[at] = ' ';
  return record;
}

// The bytes of lines 1..count of kFive, with their empty lines.
std::string FiveUpTo(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    const std::string& r = kFive[static_cast<std::size_t>(i - 1)];
    if (r.find('\xff') != std::string::npos) out += kEmptyLine;
    out += Printed(Replaced(r));
  }
  return out;
}

TEST(PrintTopic, SendsHeaderIndentedLinesAndFormFeedByteForByte) {
  const std::string opening = Record("Plain opening line");
  const std::string cp437 = Record("caf\x82 and \xe1 stay as they are");
  const std::string rom = Record("Rom 8:28 and we know that all things");
  const std::string eph = Record("Eph 2:8 for by grace");
  const std::string ps = Record("Ps 23:1 the Lord is my shepherd");

  struct Case {
    const char* what;
    std::vector<std::string> records;
    std::string expected;
  };
  std::string many;
  std::vector<std::string> plain;
  for (int i = 1; i <= 70; ++i) {
    plain.push_back(Record("plain line " + std::to_string(i)));
    many += Printed(plain.back());
  }
  // Without records the index runs from 1 to 0, and heading, empty line and form feed still go
  // out. In the Ps 23:1 record the marker in column 5 is blanked while the one in column 20
  // reaches the printer. The seventy lines show that length alone breaks no page; the count is
  // acted on at reference lines.
  const std::vector<Case> cases = {
      {"only the end line", {}, Header("Grace") + kEmptyLine + kPageBreak},
      {"markers in any column, the first of two replaced",
       {opening, ReferenceRecord("John 3:16 For God so loved"), cp437, At(rom, 25, '\xff'),
        At(eph, 50, '\xff'), At(At(ps, 5, '\xff'), 20, '\xff')},
       Header("Grace") + kEmptyLine + Printed(opening) + kEmptyLine +
           Printed(Record(" John 3:16 For God so loved")) + Printed(cp437) + kEmptyLine +
           Printed(At(rom, 25, ' ')) + kEmptyLine + Printed(At(eph, 50, ' ')) + kEmptyLine +
           Printed(At(At(ps, 5, ' '), 20, '\xff')) + kPageBreak},
      {"seventy lines without a marker make one page", plain,
       Header("Grace") + kEmptyLine + many + kPageBreak},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRig rig;
    const int last = static_cast<int>(c.records.size());
    rig.data(IndexLine("Grace", 1, last), Joined(c.records));
    rig.keys({kReturnKey, "P"});
    rig.run();
    EXPECT_EQ(rig.backend.printerDevice.bytes, c.expected);
    EXPECT_EQ(rig.backend.printerDevice.finishedCount, 1);
    EXPECT_EQ(rig.backend.screens.size(), c.records.size()) << "one poll per line";
    EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
    // The printer error has its own handler while printing; afterwards file errors must reach the
    // file and device handler again.
    EXPECT_EQ(rig.browser.activeHandler, ErrorHandler::FileDevice);
  }
}

TEST(PrintTopic, RowOneShowsTheAbortHintAndTheRunningScriptureNumber) {
  PrintRig rig;
  rig.data(IndexLine("Grace", 1, 5), Joined(kFive));
  rig.keys({kReturnKey, "P"});
  rig.run();
  // Polls come before lines 1 to 5; lines 2 and 4 are references 1 and 2.
  const std::vector<int> numberShown = {0, 0, 1, 1, 2};
  ASSERT_EQ(rig.backend.screens.size(), numberShown.size());
  for (std::size_t i = 0; i < numberShown.size(); ++i) {
    SCOPED_TRACE("before line " + std::to_string(i + 1));
    const CellGrid& shown = rig.backend.screens[i];
    EXPECT_EQ(Printable(shown, 1), PrintingRow(numberShown[i]));
    // Columns 1 to 49 keep the hint's colour, 28 for its words and 21 for the blanks behind them.
    // Once a reference is counted, 29 columns take the number's colour and 2 are left: 49 + 29 + 2
    // = 80.
    std::string colours = std::string(28, 'y') + std::string(21, 'y');
    colours += numberShown[i] > 0 ? std::string(29, 'g') + "yy" : std::string(31, 'y');
    EXPECT_EQ(AttributeMap(shown, 1, "y=0x0e g=0x02"), colours);
    EXPECT_EQ(rig.backend.printedAtPoll[i],
              (Header("Grace") + kEmptyLine + FiveUpTo(static_cast<int>(i))).size());
  }
  EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
}

TEST(PrintTopic, EscBeforeLineKLeavesTheEarlierLinesAndOneFormFeed) {
  // The same topic opened but not printed gives the rows that an abort must leave on the screen.
  BrowserRig loaded;
  loaded.data(IndexLine("Grace", 1, 5), Joined(kFive));
  loaded.backend.type(kReturnKey);
  loaded.run();

  for (const int k : {1, 2, 4, 5}) {
    SCOPED_TRACE("Esc before line " + std::to_string(k));
    PrintRig rig;
    rig.data(IndexLine("Grace", 1, 5), Joined(kFive));
    rig.keys({kReturnKey, "P"});
    // Keys other than Esc read while printing are dropped.
    const std::vector<KeyString> dropped = {"S", kNoKey, "q", ExtendedKey(scan::kDown)};
    // The k - 1 keys let as many lines through, which makes Esc the k-th key polled. S would open
    // the save prompt and the down key would scroll if they were kept for later, so the unchanged
    // screen shows that they were not.
    for (int i = 1; i < k; ++i) rig.backend.type(dropped[static_cast<std::size_t>(i - 1)]);
    rig.keys({kEscKey});
    rig.run();
    EXPECT_EQ(rig.backend.printerDevice.bytes,
              Header("Grace") + kEmptyLine + FiveUpTo(k - 1) + kPageBreak);
    EXPECT_EQ(rig.backend.printerDevice.finishedCount, 1);
    EXPECT_EQ(rig.backend.screens.size(), static_cast<std::size_t>(k));
    EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
    EXPECT_EQ(rig.browser.activeHandler, ErrorHandler::FileDevice);
    for (int row = 2; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_EQ(rig.grid().at(row, column), loaded.console.grid().at(row, column))
            << "row " << row << " column " << column;
      }
    }
  }
}

TEST(PrintTopic, EveryPrintOutStartsAfresh) {
  PrintRig rig;
  rig.data(IndexLine("Grace", 1, 5), Joined(kFive));
  rig.keys({kReturnKey, "P", kNoKey, kNoKey, kNoKey, kEscKey, "p"});
  rig.run();
  const std::string aborted = Header("Grace") + kEmptyLine + FiveUpTo(3) + kPageBreak;
  const std::string full = Header("Grace") + kEmptyLine + FiveUpTo(5) + kPageBreak;
  EXPECT_EQ(rig.backend.printerDevice.bytes, aborted + full);
  EXPECT_EQ(rig.backend.printerDevice.finishedCount, 2);
  ASSERT_EQ(rig.backend.screens.size(), 4u + 5u);
  // The first print-out had counted one reference, so a row without a number shows that the count
  // started again.
  EXPECT_EQ(Printable(rig.backend.screens[4], 1), PrintingRow(0));  // second print-out, line 1
  EXPECT_EQ(Printable(rig.backend.screens[6], 1), PrintingRow(1));  // its line 3
}

// Every reference followed by two plain lines: 55 lines on the first page,
// 58 on every later full page.
TEST(PrintTopic, PageBreaksFollowTheLineCountAtReferenceLines) {
  const int references = 45;
  std::vector<std::string> records;
  std::vector<std::string> blocks(references + 1);  // the three printed lines of reference k
  for (int k = 1; k <= references; ++k) {
    const std::string text = "Ref " + std::to_string(k) + ":1 verse";
    records.push_back(ReferenceRecord(text));
    records.push_back(Record("first plain line of " + std::to_string(k)));
    records.push_back(Record("second plain line of " + std::to_string(k)));
    blocks[static_cast<std::size_t>(k)] = Printed(Record(" " + text)) +
                                          Printed(records[records.size() - 2]) +
                                          Printed(records.back());
  }
  const auto block = [&](int k) { return blocks[static_cast<std::size_t>(k)]; };
  std::string expected = Header("Grace") + kEmptyLine;
  // The heading's 2 lines and 13 references of 4 lines make 54, and the next empty line is the
  // 55th. The 13th reference's empty line was the 51st and broke nothing.
  for (int k = 1; k <= 13; ++k) expected += kEmptyLine + block(k);
  expected += kEmptyLine;  // the 14th reference's empty line ends page 1
  // The reference whose empty line ended a page opens the next one without another: 2 + 3 + 13 * 4
  // + 1 = 58 lines. Reference 27's empty line is the 54th on page 2 and yet breaks nothing, so the
  // count on a later page leaves out at least one of its lines.
  for (const int first : {14, 28}) {
    expected += kPageBreak + Header("Grace") + kEmptyLine + block(first);
    for (int k = first + 1; k <= first + 13; ++k) expected += kEmptyLine + block(k);
    expected += kEmptyLine;
  }
  expected += kPageBreak + Header("Grace") + kEmptyLine + block(42);
  for (int k = 43; k <= 45; ++k) expected += kEmptyLine + block(k);
  expected += kPageBreak;

  PrintRig rig;
  rig.data(IndexLine("Grace", 1, 3 * references), Joined(records));
  rig.keys({kReturnKey, "P"});
  rig.run();
  const std::string& bytes = rig.backend.printerDevice.bytes;
  EXPECT_EQ(bytes, expected);

  std::vector<int> linesPerPage;
  std::size_t start = 0;
  // Counts the line ends in front of each form feed in the real bytes. When no line end is left,
  // find gives npos, which is not below ff, and the inner loop stops.
  for (std::size_t ff = bytes.find('\f'); ff != std::string::npos; ff = bytes.find('\f', start)) {
    int lines = 0;
    for (std::size_t at = bytes.find("\r\n", start); at < ff; at = bytes.find("\r\n", at + 2))
      ++lines;
    linesPerPage.push_back(lines);
    start = ff + 1;
  }
  EXPECT_EQ(linesPerPage, (std::vector<int>{55, 58, 58, 2 + 3 + 3 * 4}));
  EXPECT_EQ(start, bytes.size()) << "nothing after the final form feed";

  // Row 1 shows each reference's number while its lines go out.
  ASSERT_EQ(rig.backend.screens.size(), static_cast<std::size_t>(3 * references));
  for (const int k : {1, 7, 9, 10, 45}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Printable(rig.backend.screens[static_cast<std::size_t>(3 * k - 2)], 1),
              PrintingRow(k));
  }
  EXPECT_EQ(rig.backend.screens[19].text(1, 50, 80), "Printing Scripture number  7   ");
}

// The first page counts its header and empty line as 2; a reference's empty
// line that makes 54 breaks the page, one that makes 53 does not.
TEST(PrintTopic, APageBreaksWhenAReferencesEmptyLineTakesTheCountPast53) {
  std::vector<std::string> plain;
  std::string plainBytes;
  for (int i = 1; i <= 51; ++i) {
    plain.push_back(Record("line " + std::to_string(i)));
    plainBytes += Printed(plain.back());
  }
  const std::string r1 = ReferenceRecord("Mat 5:3 Blessed are the poor");
  const std::string r2 = ReferenceRecord("Mat 5:4 Blessed are they that mourn");
  const std::string p1 = Printed(Record(" Mat 5:3 Blessed are the poor"));
  const std::string p2 = Printed(Record(" Mat 5:4 Blessed are they that mourn"));
  // The first fifty of the 51 lines, cut by length: 53 is a record with its three blanks.
  const std::string fiftyPlain = plainBytes.substr(0, 50 * (14 + 53 + 2));
  struct Case {
    const char* what;
    std::vector<std::string> records;
    std::string expected;
  };
  std::vector<std::string> fifty(plain.begin(), plain.begin() + 50);
  const std::vector<Case> cases = {
      {"53: no break, 55: break",
       [&] {
         auto r = fifty;
         r.push_back(r1);
         r.push_back(r2);
         return r;
       }(),
       Header("Grace") + kEmptyLine + fiftyPlain + kEmptyLine + p1 + kEmptyLine + kPageBreak +
           Header("Grace") + kEmptyLine + p2 + kPageBreak},
      {"54: break",
       [&] {
         auto r = plain;
         r.push_back(r1);
         return r;
       }(),
       Header("Grace") + kEmptyLine + plainBytes + kEmptyLine + kPageBreak + Header("Grace") +
           kEmptyLine + p1 + kPageBreak},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRig rig;
    rig.data(IndexLine("Grace", 1, static_cast<int>(c.records.size())), Joined(c.records));
    rig.keys({kReturnKey, "P"});
    rig.run();
    EXPECT_EQ(rig.backend.printerDevice.bytes, c.expected);
  }
}

TEST(PrintTopic, APrinterFailureShowsThePrinterErrorAndHandsBackTheFileDeviceHandler) {
  BrowserRig loaded;
  loaded.data(IndexLine("Grace", 1, 5), Joined(kFive));
  loaded.backend.type(kReturnKey);
  loaded.run();

  const std::string start = Header("Grace") + kEmptyLine;
  const std::string full = start + FiveUpTo(5) + kPageBreak;
  struct Case {
    const char* what;
    std::size_t failAfter;
    std::string onPaper;
    std::size_t polls;
  };
  const std::vector<Case> cases = {
      {"in the first header", 0, "", 0},
      {"in line 3", (start + FiveUpTo(2)).size() + 5, start + FiveUpTo(2), 3},
      {"at the final form feed", full.size() - 1, start + FiveUpTo(5), 5},
  };
  const std::string message =
      Padded("Printer error!  Check status of your printer... then press Esc and try again.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stage 0 stops in the handler, 1 after its Esc, 2 after a failing save.
    const auto runTo = [&](int stage, PrintRig& rig) {
      rig.data(IndexLine("Grace", 1, 5), Joined(kFive));
      rig.backend.printerDevice.failAfter = c.failAfter;
      rig.keys({kReturnKey, "P"});
      // One empty key per poll leaves x and Return for the handler, where neither of them closes
      // the message.
      for (std::size_t i = 0; i < c.polls; ++i) rig.backend.type(kNoKey);
      rig.keys({"x", kReturnKey});
      if (stage >= 1) rig.keys({kEscKey});
      // The message that a failing save brings up tells which handler is active.
      if (stage >= 2) {
        rig.keys({"S"});
        rig.backend.typeText("no-such-folder/out.txt");
        rig.keys({kReturnKey});
      }
      rig.run();
    };
    PrintRig rig;
    runTo(0, rig);
    EXPECT_EQ(rig.backend.printerDevice.bytes, c.onPaper);
    EXPECT_EQ(rig.backend.screens.size(), c.polls);
    EXPECT_EQ(Printable(rig.grid(), 1), message);
    const std::size_t words = message.find_last_not_of(' ') + 1;
    EXPECT_EQ(AttributeMap(rig.grid(), 1, "g=0x02", 1, static_cast<int>(words)),
              std::string(words, 'g'));
    EXPECT_EQ(rig.backend.tones, (std::vector<MemoryBackend::Tone>{{660, 1}, {440, 1}}));
    // The failed print-out is finished once, and leaving the handler, checked below, does not
    // finish it again.
    EXPECT_EQ(rig.backend.printerDevice.finishedCount, 1);
    for (int row = 2; row <= kScreenRows; ++row) {
      EXPECT_EQ(Printable(rig.grid(), row), Printable(loaded.console.grid(), row)) << "row " << row;
    }

    PrintRig back;
    runTo(1, back);
    EXPECT_EQ(Printable(back.grid(), 1), CommandBarRow());
    EXPECT_EQ(back.browser.activeHandler, ErrorHandler::FileDevice);
    EXPECT_EQ(back.backend.printerDevice.finishedCount, 1);

    PrintRig saved;
    runTo(2, saved);
    EXPECT_EQ(Printable(saved.grid(), 1), Padded(kFileDeviceMessage));
    EXPECT_EQ(saved.backend.tones.size(), 4u);
    EXPECT_EQ(saved.backend.printerDevice.bytes, c.onPaper) << "nothing more goes to the printer";
  }
}

// Esc pressed while the printer keeps the program waiting ends the print-out
// as an Esc between two lines does, and goes no further: the passage and the
// command bar stay.
TEST(PrintTopic, EscWhileThePrinterWaitsEndsThePrintOutThere) {
  const std::string start = Header("Grace") + kEmptyLine;
  struct Case {
    const char* what;
    // No value means that the wait is not given up while bytes are taken; 0 means giving up at the
    // very first byte.
    std::optional<std::size_t> abandonAfter;
    bool atFinish;
    std::string onPaper;
  };
  // The first two leave the paper without a closing form feed, unlike Esc read at a poll. In the
  // third the whole print-out has gone out before it is given up.
  const std::vector<Case> cases = {
      {"in the first header", 0, false, ""},
      {"in line 3", (start + FiveUpTo(2)).size() + 5, false, start + FiveUpTo(2)},
      {"while the print-out is handed on", std::nullopt, true, start + FiveUpTo(5) + kPageBreak},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRig rig;
    rig.data(IndexLine("Grace", 1, 5), Joined(kFive));
    rig.backend.printerDevice.abandonAfter = c.abandonAfter;
    rig.backend.printerDevice.abandonAtFinish = c.atFinish;
    rig.keys({kReturnKey, "P"});
    rig.run();
    EXPECT_EQ(rig.backend.printerDevice.bytes, c.onPaper);
    EXPECT_EQ(Printable(rig.grid(), 1), CommandBarRow());
    EXPECT_EQ(rig.browser.endLine, 6) << "the passage stays loaded";
    EXPECT_EQ(rig.browser.activeHandler, ErrorHandler::FileDevice);
    EXPECT_TRUE(rig.backend.tones.empty()) << "no printer error";
  }
}

TEST(PrintTopic, KeysTypedBeforeThePrinterErrorShowsAreDropped) {
  PrintRig rig;
  rig.data(IndexLine("Grace", 1, 5), Joined(kFive));
  rig.backend.printerDevice.failAfter = 0;
  rig.keys({kReturnKey, "P", kEscKey});
  rig.run();
  // The backend keeps the screen at the moment of the drop. The message has to be on it already,
  // so that a key pressed earlier cannot close the message before it is seen.
  ASSERT_EQ(rig.backend.drops.size(), 1u);
  EXPECT_EQ(
      Printable(rig.backend.drops[0], 1),
      Padded("Printer error!  Check status of your printer... then press Esc and try again."));
}

TEST(PrinterColumns, TabsLineEndsAndFormFeedsKeepThePrinterColumn) {
  struct Case {
    const char* what;
    std::function<void(Console&)> send;
    std::string bytes;
  };
  const std::string seventyNine(79, 'a');
  // The column is the place of the next character: after abc it is 4, so a tab to 4 writes
  // nothing; after abcde it is 6, so a tab to 3 needs a new line and two blanks. After 79 letters
  // b takes column 80 and c goes to the next line. A form feed that took a column would push b
  // there too.
  const std::vector<Case> cases = {
      {"tab from column 1", [](Console& c) { c.printerTab(10); }, std::string(9, ' ')},
      {"tab to the column already reached",
       [](Console& c) {
         c.printerWrite("abc");
         c.printerTab(4);
       },
       "abc"},
      {"tab behind the column starts a new line",
       [](Console& c) {
         c.printerWrite("abcde");
         c.printerTab(3);
       },
       "abcde\r\n  "},
      {"line end starts at column 1 again",
       [](Console& c) {
         c.printerWrite("abc");
         c.printerLineEnd();
         c.printerTab(3);
       },
       "abc\r\n  "},
      {"after column 80 a new line starts", [&](Console& c) { c.printerWrite(seventyNine + "bc"); },
       seventyNine + "b\r\nc"},
      {"a form feed takes no column", [&](Console& c) { c.printerWrite(seventyNine + "\fbc"); },
       seventyNine + "\fb\r\nc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryBackend backend;
    Console console(backend);
    c.send(console);
    EXPECT_EQ(backend.printerDevice.bytes, c.bytes);
  }
  MemoryBackend backend;
  Console console(backend);
  // 0 and 256 lie outside what a tab takes, and both throw instead of being clamped.
  EXPECT_THROW(console.printerTab(0), ConsoleFailure);
  EXPECT_THROW(console.printerTab(256), ConsoleFailure);
}

}  // namespace
}  // namespace lw::test
