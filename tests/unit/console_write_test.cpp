/*
 * Drives a Console over a MemoryBackend and reads back its cell grid, cursor and colours to fix
 * the rules of writing: when an item wraps, when the screen scrolls, how numbers and control bytes
 * come out, and which arguments are refused. Positions count from 1, on 25 rows of 80 columns. The
 * last test puts a printer inside the backend to check the order of screen and printer output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/memory_backend.h"
#include "dos/failure.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

// The console holds on to the backend it is given, so the backend is declared first and destroyed
// last.
struct ConsoleWrite : ::testing::Test {
  MemoryBackend backend;
  Console con{backend};
};

TEST_F(ConsoleWrite, ItemThatDoesNotFitStartsTheNextRowUnlessAtColumnOne) {
  con.locate(3, 75);
  con.write("abcdefghij");  // 10 characters, 6 columns left
  EXPECT_EQ(Printable(con.grid(), 3, 75, 80), "      ");
  EXPECT_EQ(Printable(con.grid(), 4, 1, 10), "abcdefghij");
  EXPECT_EQ(con.row(), 4);
  EXPECT_EQ(con.column(), 11);

  // At column 1 a long item runs on into the next row instead.
  con.locate(6, 1);
  // The item has 82 characters: 80 fill row 6 and the last two go on to row 7. Moving to a fresh
  // row would gain nothing here, as the item already starts one.
  con.write(std::string(80, 'x') + "yz");
  EXPECT_EQ(Printable(con.grid(), 6), std::string(80, 'x'));
  EXPECT_EQ(Printable(con.grid(), 7, 1, 3), "yz ");

  // An item that exactly fills the row stays on it, and the next one moves on.
  con.locate(9, 71);
  con.write("0123456789");
  EXPECT_EQ(Printable(con.grid(), 9, 71, 80), "0123456789");
  // Columns 71 to 80 hold just ten characters. The cursor does not leave the full row until
  // something more is written.
  EXPECT_EQ(con.row(), 9);
  con.write("k");
  EXPECT_EQ(Printable(con.grid(), 10, 1, 1), "k");
}

TEST_F(ConsoleWrite, LastCellOfRow25WithTheLineOpenDoesNotScroll) {
  con.locate(1, 1);
  con.write("top");
  con.locate(25, 80);
  // The move to the next row is put off in the same way here; done at once, it would scroll "top"
  // off the screen.
  con.write("z");
  EXPECT_EQ(Printable(con.grid(), 1, 1, 3), "top");
  EXPECT_EQ(con.grid().at(25, 80).ch, 'z');

  // Ending the line on row 25 does scroll.
  con.locate(25, 1);
  con.write("end", LineEnd::End);
  EXPECT_EQ(Printable(con.grid(), 24, 1, 3), "end");
  EXPECT_EQ(Printable(con.grid(), 25), std::string(80, ' '));
  // The scroll carried the 'z' up from row 25 along with "end".
  EXPECT_EQ(con.grid().at(24, 80).ch, 'z');
}

TEST_F(ConsoleWrite, ClearScreenBlanksAllRowsInTheCurrentColour) {
  con.locate(25, 80);
  con.write("z");
  con.colour(14, 1);
  con.clearScreen();
  for (int r = 1; r <= kScreenRows; ++r) {
    // The attribute is the background times 16 plus the foreground: 1 * 16 + 14 = 0x1E.
    for (int c = 1; c <= kScreenColumns; ++c) ASSERT_EQ(con.grid().at(r, c), (Cell{' ', 0x1E}));
  }
  EXPECT_EQ(con.row(), 1);
  EXPECT_EQ(con.column(), 1);
}

TEST_F(ConsoleWrite, LineEndMovesToColumnOneOfTheNextRow) {
  con.locate(5, 10);
  con.write("ab", LineEnd::End);
  EXPECT_EQ(con.row(), 6);
  EXPECT_EQ(con.column(), 1);
}

TEST_F(ConsoleWrite, WritesInTheCurrentColour) {
  con.colour(14, 1);
  con.locate(2, 2);
  con.write("ab");
  EXPECT_EQ(con.grid().at(2, 2).attr, 0x1E);
  EXPECT_EQ(con.grid().at(2, 3).attr, 0x1E);
  // The cell after the text keeps the starting colour, 7 on 0, since setting a colour repaints
  // nothing.
  EXPECT_EQ(con.grid().at(2, 4).attr, 0x07);
}

TEST_F(ConsoleWrite, NumbersHaveASignPositionAndATrailingBlank) {
  const std::vector<std::pair<std::int16_t, std::string>> cases = {
      {12, " 12 "}, {-5, "-5 "}, {0, " 0 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(value);
    con.locate(3, 1);
    // The dots show where the number stops. For 12 the first five cells must read " 12 .", which
    // proves that the trailing blank was written and nothing after it.
    con.write(std::string(10, '.'));
    con.locate(3, 1);
    con.writeNumber(value);
    EXPECT_EQ(Printable(con.grid(), 3, 1, static_cast<int>(shown.size()) + 1), shown + ".");
  }
}

TEST_F(ConsoleWrite, BytesZeroAnd255AreStoredAndShowBlank) {
  con.locate(4, 1);
  // The length is given because the zero byte would otherwise end the string after 'a'.
  con.write(std::string("a\0b\xff\x01\x10", 6));
  const CellGrid& g = con.grid();
  EXPECT_EQ(g.at(4, 1).ch, 'a');
  EXPECT_EQ(g.at(4, 2).ch, 0);
  EXPECT_EQ(g.at(4, 3).ch, 'b');
  EXPECT_EQ(g.at(4, 4).ch, 255);
  EXPECT_EQ(g.at(4, 5).ch, 1);  // other low bytes are glyphs
  EXPECT_EQ(g.at(4, 6).ch, 16);
  EXPECT_EQ(Printable(g, 4, 1, 4), "a b ");
  EXPECT_EQ(con.column(), 7);
}

TEST_F(ConsoleWrite, CarriageReturnIsActedOnNotShown) {
  con.locate(4, 5);
  // The return acts within the item: 'a' stays at column 5, and 'b' lands at column 1 of the row
  // below.
  con.write("a\rb");
  EXPECT_EQ(con.grid().at(4, 5).ch, 'a');
  EXPECT_EQ(con.grid().at(4, 6).ch, ' ');
  EXPECT_EQ(con.grid().at(5, 1).ch, 'b');
}

TEST_F(ConsoleWrite, BellBytesRingWithoutATonePauseOrCell) {
  con.locate(4, 5);
  for (int i = 0; i < 100; ++i) con.write("\a\a\a\a\a");
  con.write("a\ab");
  // 100 writes of five bells and one more inside "a\ab" make 501; the bell between the letters
  // takes no column.
  EXPECT_EQ(backend.bells, 501);  // the terminal rings once per update
  EXPECT_TRUE(backend.tones.empty());
  EXPECT_EQ(Printable(con.grid(), 4, 5, 7), "ab ");
  EXPECT_EQ(con.column(), 7);
}

TEST_F(ConsoleWrite, PositionAndColourOutOfRangeFail) {
  struct Case {
    int a, b;
  };
  for (const Case c : std::vector<Case>{{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, 5}}) {
    SCOPED_TRACE(testing::Message() << "locate " << c.a << "," << c.b);
    EXPECT_THROW(con.locate(c.a, c.b), ConsoleFailure);
  }
  for (const Case c : std::vector<Case>{{16, 0}, {-1, 0}, {0, 16}, {0, -1}}) {
    SCOPED_TRACE(testing::Message() << "colour " << c.a << "," << c.b);
    EXPECT_THROW(con.colour(c.a, c.b), ConsoleFailure);
  }
  // The refused calls changed nothing, so the colours are still the starting ones.
  EXPECT_EQ(con.foreground(), 7);
  EXPECT_EQ(con.background(), 0);
  con.locate(25, 80);
  con.colour(15, 15);
  EXPECT_EQ(con.row(), 25);
  EXPECT_EQ(con.column(), 80);
  EXPECT_EQ(con.attribute(), 0xFF);
}

// A backend whose printer notes the character the screen showed at 1,1 at
// each printer call.
struct ShownAtPrinter : MemoryBackend, Printer {
  void present(const CellGrid& grid, const CursorState& cursor) override {
    // The picture is copied as it is presented, so a printer call notes what was really shown, not
    // what the console had merely written to its own grid.
    shown = grid;
    MemoryBackend::present(grid, cursor);
  }
  Printer& printer() override { return *this; }
  void write(std::string_view) override { seen.push_back(static_cast<char>(shown.at(1, 1).ch)); }
  void finished() override { seen.push_back(static_cast<char>(shown.at(1, 1).ch)); }
  CellGrid shown;
  std::string seen;
};

TEST(ConsolePrinter, TheScreenIsShownBeforeThePrinterCanKeepTheProgramWaiting) {
  ShownAtPrinter backend;
  Console con{backend};
  const std::vector<std::function<void()>> calls = {
      [&] { con.printerWrite("x"); }, [&] { con.printerTab(5); }, [&] { con.printerLineEnd(); },
      [&] { con.printerFinished(); }};
  std::string written;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    written.push_back(static_cast<char>('a' + i));
    con.locate(1, 1);
    // substr(i) is only the newest letter, so cell 1,1 reads a, b, c, d in turn. A printer call
    // made before the screen was brought up to date would note a stale letter, and one that
    // reached the printer twice would make the note too long.
    con.write(written.substr(i));
    calls[i]();
  }
  EXPECT_EQ(backend.seen, written);
}

}  // namespace
}  // namespace lw::test
