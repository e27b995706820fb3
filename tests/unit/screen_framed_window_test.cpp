/*
 * Draws windows into an in-memory console and compares cells with positions, bytes and attributes
 * worked out by hand. WindowSpec gives the interior and the frame lies one cell outside it, so
 * interior rows 5 to 7 cover rows 4 to 8 on screen. The grid starts out filled with marked cells,
 * which shows both what was painted and what was left alone. For the opening effect the backend
 * keeps one grid per pause, and these are checked step by step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/memory_backend.h"
#include "screen/framed_window.h"

namespace lw::test {
namespace {

// Every cell starts as '.' in 0x99, so untouched cells are easy to tell.
constexpr Cell kUntouched{'.', 0x99};

struct FramedWindowTest : ::testing::Test {
  FramedWindowTest() { con.grid().fill(kUntouched); }
  const Cell& at(int row, int column) const { return con.grid().at(row, column); }
  std::string text(int row, int first, int last) const { return con.grid().text(row, first, last); }

  // Members are built in the order declared, so the backend must stay above the console that is
  // constructed from it.
  MemoryBackend backend;
  Console con{backend};
};

// The list holds ints because frame bytes such as 218 do not fit a signed char and would be
// rejected as narrowing inside braces.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (const int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST_F(FramedWindowTest, FrameTypes) {
  struct Case {
    std::int16_t frameType;
    int topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
  };
  const std::vector<Case> cases = {
      {0, 32, 32, 32, 32, 32, 32},         {1, 218, 196, 191, 179, 192, 217},
      {2, 201, 205, 187, 186, 200, 188},   {3, 214, 196, 183, 186, 211, 189},
      {4, 213, 205, 184, 179, 212, 190},   {5, 213, 205, 184, 179, 212, 190},
      {255, 213, 205, 184, 179, 212, 190}, {256, 32, 32, 32, 32, 32, 32},  // low 8 bits: 0
      {258, 201, 205, 187, 186, 200, 188},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameType);
    // A fresh fill keeps the previous case's frame from passing for this one's.
    con.grid().fill(kUntouched);
    // Interior rows 5 to 7, columns 5 to 10; the frame one cell outside.
    FramedWindow(con, WindowSpec{5, 5, 10, 7, "", c.frameType, 0, 7, 0, 0});
    const std::string h(6, static_cast<char>(c.horizontal));
    EXPECT_EQ(text(4, 4, 11), Bytes({c.topLeft}) + h + Bytes({c.topRight}));
    for (int row = 5; row <= 7; ++row) {
      EXPECT_EQ(text(row, 4, 11), Bytes({c.vertical}) + "      " + Bytes({c.vertical}));
    }
    EXPECT_EQ(text(8, 4, 11), Bytes({c.bottomLeft}) + h + Bytes({c.bottomRight}));
    // Nothing outside the frame.
    EXPECT_EQ(text(3, 3, 12), "..........");
    EXPECT_EQ(text(9, 3, 12), "..........");
    for (int row = 4; row <= 8; ++row) {
      EXPECT_EQ(at(row, 3), kUntouched);
      EXPECT_EQ(at(row, 12), kUntouched);
    }
  }
}

TEST_F(FramedWindowTest, TitleShowsOnlyWhenItAndItsBracketsAreNarrowerThanTheInterior) {
  // Interior columns 2 to 22: w = 21, so up to 18 characters show.
  struct Case {
    std::string title;
    std::int16_t frameType;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"", 4, false},
      {"A", 4, true},
      {"Topic Index", 4, true},
      {"ABCDEFGHIJKLMNOPQR", 4, true},    // 18
      {"ABCDEFGHIJKLMNOPQRS", 4, false},  // 19: never cut, left out
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", 4, false},
      {"Blank", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    con.grid().fill(kUntouched);
    FramedWindow(con, WindowSpec{2, 4, 22, 23, c.title, c.frameType, 0, 7, 4, 0});
    const char rule = c.frameType == 0 ? ' ' : static_cast<char>(205);
    std::string line(21, rule);
    // The title starts at the first interior column. 18 letters and two brackets take 20 of the 21
    // cells, leaving one cell of rule; 19 letters would take all 21.
    if (c.shown) line.replace(0, c.title.size() + 2, "[" + c.title + "]");
    EXPECT_EQ(text(3, 2, 22), line);
    EXPECT_EQ(at(3, 1).ch, c.frameType == 0 ? ' ' : 213);
    EXPECT_EQ(at(3, 23).ch, c.frameType == 0 ? ' ' : 184);
    EXPECT_EQ(at(3, 2).attr, 0x47);
  }
}

TEST_F(FramedWindowTest, OneAttributeForFrameTitleAndInterior) {
  struct Case {
    std::int16_t foreground, background;
    std::uint8_t attr;
  };
  // The attribute is background * 16 + foreground, with the background cut to its low three bits
  // and a foreground of 16 to 31 setting the top bit. 20 on 1 gives 0x80 + 0x10 + 4 = 0x94.
  const std::vector<Case> cases = {
      {7, 4, 0x47},   {15, 1, 0x1F},  {7, 12, 0x47},  // background 12 acts as 4
      {20, 1, 0x94},                                  // 16 to 31 blink
      {31, 15, 0xFF}, {263, 0, 0x07},                 // low 8 bits: 7
      {0, 7, 0x70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground << " on " << c.background);
    con.grid().fill(kUntouched);
    FramedWindow(con, WindowSpec{5, 5, 14, 6, "T", 1, 0, c.foreground, c.background, 0});
    // Rows 4 to 7 and columns 4 to 15 take in the frame as well as the interior.
    for (int row = 4; row <= 7; ++row) {
      for (int col = 4; col <= 15; ++col) {
        ASSERT_EQ(at(row, col).attr, c.attr) << row << "," << col;
      }
    }
  }
}

// Shifting frame rows 4 to 9 and columns 9 to 21 puts the shadow on rows 5 to 10 and columns 7 to
// 19. The frame lies over it, so just two columns on the left and one row below remain in sight.
TEST_F(FramedWindowTest, DropShadowIsTheFrameOutlineTwoLeftAndOneDown) {
  // Interior rows 5 to 8, columns 10 to 20: frame rows 4 to 9, columns 9 to 21.
  FramedWindow(con, WindowSpec{10, 5, 20, 8, "", 2, 2, 30, 1, 0});
  const Cell shadow{' ', 0x0E};  // foreground AND 15 on black
  for (int row = 5; row <= 9; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(at(row, 7), shadow);
    EXPECT_EQ(at(row, 8), shadow);
    EXPECT_EQ(at(row, 6), kUntouched);
    EXPECT_EQ(at(row, 9).attr, 0x9E);  // the frame covers the rest
  }
  for (int col = 7; col <= 19; ++col) EXPECT_EQ(at(10, col), shadow) << col;
  EXPECT_EQ(at(10, 20), kUntouched);
  EXPECT_EQ(at(10, 6), kUntouched);
  EXPECT_EQ(at(4, 7), kUntouched);
  EXPECT_EQ(at(4, 8), kUntouched);
  EXPECT_EQ(at(11, 7), kUntouched);
  EXPECT_EQ(at(4, 9).ch, 201);
  EXPECT_EQ(at(9, 21).ch, 188);
}

TEST_F(FramedWindowTest, WithoutShadowNothingBesideTheFrameIsPainted) {
  FramedWindow(con, WindowSpec{10, 5, 20, 8, "", 2, 0, 15, 0, 0});
  // With a shadow both of these cells would be painted, one left of the frame and one below it.
  EXPECT_EQ(at(5, 7), kUntouched);
  EXPECT_EQ(at(10, 7), kUntouched);
}

// The rectangle a step drew: the cells with the corner bytes of a double frame.
struct Frame {
  int left, top, right, bottom;  // interior
};

// Fits windows drawn in 15 on 0, since it expects 0x0F inside. It also needs room around the
// frame: left - 2, right + 2 and bottom + 2 must lie on the grid.
void ExpectDoubleFrame(const CellGrid& g, const Frame& f) {
  EXPECT_EQ(g.at(f.top - 1, f.left - 1).ch, 201);
  EXPECT_EQ(g.at(f.top - 1, f.right + 1).ch, 187);
  EXPECT_EQ(g.at(f.bottom + 1, f.left - 1).ch, 200);
  EXPECT_EQ(g.at(f.bottom + 1, f.right + 1).ch, 188);
  EXPECT_EQ(g.at(f.top, f.left), (Cell{' ', 0x0F}));
  EXPECT_EQ(g.at(f.bottom, f.right), (Cell{' ', 0x0F}));
  // Just outside the frame nothing was drawn yet.
  EXPECT_EQ(g.at(f.top - 1, f.left - 2), kUntouched);
  EXPECT_EQ(g.at(f.bottom + 1, f.right + 2), kUntouched);
  // With top at 2 the frame is on row 1, and there is no row above it to look at.
  if (f.top > 2) {
    EXPECT_EQ(g.at(f.top - 2, f.left), kUntouched);
  }
  EXPECT_EQ(g.at(f.bottom + 2, f.right), kUntouched);
}

TEST_F(FramedWindowTest, OpeningEffectGrowsTheFarewellBoxInTenSteps) {
  FramedWindow(con, WindowSpec{10, 10, 70, 14, "", 2, 1, 15, 0, 0});
  ASSERT_EQ(backend.pauses.size(), 10u);
  // Step 1 spans columns 37 to 43 around the centre 40, and step 10 reaches 10 to 70.
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    // Three columns wider on each side per step; rows 11-13 first, then 10-14.
    const Frame f{40 - 3 * step, step == 1 ? 11 : 10, 40 + 3 * step, step == 1 ? 13 : 14};
    ExpectDoubleFrame(backend.pauses[static_cast<std::size_t>(step - 1)], f);
  }
  EXPECT_EQ(backend.pauses.back(), con.grid());

  // The last step is the window drawn at once.
  MemoryBackend plainBackend;
  Console plain(plainBackend);
  plain.grid().fill(kUntouched);
  FramedWindow(plain, WindowSpec{10, 10, 70, 14, "", 2, 0, 15, 0, 0});
  EXPECT_EQ(plain.grid(), con.grid());
  EXPECT_TRUE(plainBackend.pauses.empty());
}

TEST_F(FramedWindowTest, OpeningEffectEndsExactlyAtOddAndEvenWidths) {
  struct Case {
    Frame target;
    std::vector<Frame> steps;
  };
  // Three columns per side are added until the target stops them: for 10 to 21 the first step is
  // 12 to 19, and the second would be 9 to 22 but ends at 10 to 21.
  const std::vector<Case> cases = {
      // Even width 12, one row: rows at full height at once, only columns grow.
      {{10, 10, 21, 10}, {{12, 10, 19, 10}, {10, 10, 21, 10}}},
      // Odd width 11.
      {{10, 10, 20, 11}, {{12, 10, 18, 11}, {10, 10, 20, 11}}},
      // A single cell opens at once.
      {{30, 12, 30, 12}, {{30, 12, 30, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.left << ".." << c.target.right);
    // Pauses pile up in the backend from case to case, so the size check below needs an empty
    // list.
    backend.pauses.clear();
    con.grid().fill(kUntouched);
    const Frame& t = c.target;
    FramedWindow(
        con, WindowSpec{static_cast<std::int16_t>(t.left), static_cast<std::int16_t>(t.top),
                        static_cast<std::int16_t>(t.right), static_cast<std::int16_t>(t.bottom), "",
                        2, 1, 15, 0, 0});
    ASSERT_EQ(backend.pauses.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i + 1);
      ExpectDoubleFrame(backend.pauses[i], c.steps[i]);
    }
  }
}

TEST_F(FramedWindowTest, OneRowWindowDrawsThreeRows) {
  FramedWindow(con, WindowSpec{5, 6, 8, 6, "", 1, 0, 7, 0, 0});
  EXPECT_EQ(text(5, 4, 9), Bytes({218, 196, 196, 196, 196, 191}));
  EXPECT_EQ(text(6, 4, 9), Bytes({179, 32, 32, 32, 32, 179}));
  EXPECT_EQ(text(7, 4, 9), Bytes({192, 196, 196, 196, 196, 217}));
  EXPECT_EQ(text(4, 4, 9), "......");
  EXPECT_EQ(text(8, 4, 9), "......");
}

TEST_F(FramedWindowTest, LeavesTheConsolePositionAndColourAlone) {
  con.locate(7, 33);
  con.colour(3, 5);
  // The 3 combines the 1 of the opening effect with the 2 of the shadow, so position and colour
  // must survive both as well as the title.
  FramedWindow(con, WindowSpec{10, 10, 70, 14, "Title", 2, 3, 15, 0, 0});
  EXPECT_EQ(con.row(), 7);
  EXPECT_EQ(con.column(), 33);
  EXPECT_EQ(con.foreground(), 3);
  EXPECT_EQ(con.background(), 5);
  // Writing a character proves that the kept state is the one in use: background 5 and foreground
  // 3 make 0x53.
  con.write("x");
  EXPECT_EQ(at(7, 33), (Cell{'x', 0x53}));
}

}  // namespace
}  // namespace lw::test
