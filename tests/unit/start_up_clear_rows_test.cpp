/*
 * Checks that clearing row 1 or row 25 blanks exactly that row. The fixture paints the whole
 * screen with a marker cell, each test sets colours and clears one row, and the full grid is then
 * compared.
 */
#include <gtest/gtest.h>

#include "app/browser.h"
#include "console/memory_backend.h"

namespace lw::test {
namespace {

// A screen whose every cell is 'o' in 0x5A, so any change shows.
struct ClearRows : ::testing::Test {
  ClearRows() { con.grid().fill(Cell{'o', 0x5A}); }
  void expectOnly(int row, Cell blank) const {
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        const Cell expected = r == row ? blank : Cell{'o', 0x5A};
        ASSERT_EQ(con.grid().at(r, c), expected) << r << "," << c;
      }
    }
  }
  // Members are built in this order because the console takes the backend and the browser takes
  // the console.
  MemoryBackend backend;
  Console con{backend};
  Browser browser{con};
};

TEST_F(ClearRows, ClearRow1BlanksRowOneInTheCurrentColours) {
  // Foreground 3 on background 5 packs into 5 * 16 + 3 = 0x53.
  con.colour(3, 5);
  browser.ClearRow1();
  expectOnly(1, Cell{' ', 0x53});
  EXPECT_EQ(con.attribute(), 0x53);
}

TEST_F(ClearRows, ClearRow25BlanksRow25WithoutScrolling) {
  con.colour(15, 0);
  browser.ClearRow25();
  expectOnly(25, Cell{' ', 0x0F});
  EXPECT_EQ(con.foreground(), 15);
  EXPECT_EQ(con.background(), 0);
}

}  // namespace
}  // namespace lw::test
