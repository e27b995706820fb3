#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "console/memory_backend.h"
#include "screen/region_scroll.h"

namespace lw::test {
namespace {

// A grid whose every cell tells where it came from: the character is the
// column, the attribute the row.
CellGrid Numbered() {
  CellGrid g;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      g.at(r, c) = Cell{static_cast<std::uint8_t>('0' + c), static_cast<std::uint8_t>(r)};
    }
  }
  return g;
}

enum class Dir { Up, Down };

void Scroll(CellGrid& g, Dir dir, std::int16_t left, std::int16_t top, std::int16_t right,
            std::int16_t bottom, std::int16_t lines) {
  if (dir == Dir::Up) {
    ScrollRegionUp(g, left, top, right, bottom, lines);
  } else {
    ScrollRegionDown(g, left, top, right, bottom, lines);
  }
}

TEST(RegionScroll, RowsMoveAndFreedRowsTakeTheTopLeftAttribute) {
  // Region rows 4 to 8, columns 3 to 6. Each expected row of the region is
  // the old row it now holds, or 0 for a blank row.
  struct Case {
    Dir dir;
    std::int16_t lines;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {Dir::Up, 1, {5, 6, 7, 8, 0}},   {Dir::Up, 2, {6, 7, 8, 0, 0}},
      {Dir::Down, 1, {0, 4, 5, 6, 7}}, {Dir::Down, 3, {0, 0, 0, 4, 5}},
      {Dir::Up, 0, {0, 0, 0, 0, 0}},   {Dir::Down, 0, {0, 0, 0, 0, 0}},
      {Dir::Up, 257, {5, 6, 7, 8, 0}},  // low 8 bits: 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.dir == Dir::Up ? "up " : "down ") << c.lines);
    const CellGrid before = Numbered();
    CellGrid g = before;
    Scroll(g, c.dir, 3, 4, 6, 8, c.lines);
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int col = 1; col <= kScreenColumns; ++col) {
        Cell expected = before.at(r, col);
        if (r >= 4 && r <= 8 && col >= 3 && col <= 6) {
          const int from = c.rows[static_cast<std::size_t>(r - 4)];
          expected = from == 0 ? Cell{' ', before.at(4, 3).attr} : before.at(from, col);
        }
        ASSERT_EQ(g.at(r, col), expected) << r << "," << col;
      }
    }
  }
}

TEST(RegionScroll, OneRowRegionBecomesBlank) {
  for (const Dir dir : {Dir::Up, Dir::Down}) {
    CellGrid g = Numbered();
    Scroll(g, dir, 27, 4, 77, 4, 1);
    EXPECT_EQ(g.at(4, 27), (Cell{' ', 4}));
    EXPECT_EQ(g.at(4, 77), (Cell{' ', 4}));
    EXPECT_EQ(g.at(4, 26), Numbered().at(4, 26));
    EXPECT_EQ(g.at(4, 78), Numbered().at(4, 78));
    EXPECT_EQ(g.at(5, 27), Numbered().at(5, 27));
  }
}

TEST(RegionScroll, FreedRowIgnoresTheConsoleColour) {
  MemoryBackend backend;
  Console con(backend);
  // The scripture pane in 7 on blue, its top-left cell last written in 0x1B.
  con.grid().fill(Cell{' ', 0x17});
  con.grid().at(4, 27) = Cell{'G', 0x1B};
  con.grid().at(23, 40) = Cell{'z', 0x1E};
  con.colour(14, 0);
  ScrollRegionUp(con.grid(), 27, 4, 77, 23, 1);
  EXPECT_EQ(con.grid().at(23, 40), (Cell{' ', 0x1B}));
  EXPECT_EQ(con.grid().at(23, 77), (Cell{' ', 0x1B}));
  EXPECT_EQ(con.grid().at(22, 40), (Cell{'z', 0x1E}));
  EXPECT_EQ(con.grid().at(23, 78), (Cell{' ', 0x17}));
}

}  // namespace
}  // namespace lw::test
