/*
 * Shifts the rows of a rectangle inside the grid, in place and without a buffer. Both public
 * functions go through Scroll, which clips the rectangle, settles the line count and then copies
 * in the order its direction demands.
 */
#include "screen/region_scroll.h"

#include <algorithm>

namespace lw {
namespace {

enum class Direction { Up, Down };

void Scroll(CellGrid& grid, std::int16_t leftArg, std::int16_t topArg, std::int16_t rightArg,
            std::int16_t bottomArg, std::int16_t linesArg, Direction direction) {
  const auto byte = [](std::int16_t v) { return static_cast<int>(static_cast<std::uint8_t>(v)); };
  const int left = std::max(byte(leftArg), 1);
  const int top = std::max(byte(topArg), 1);
  const int right = std::min(byte(rightArg), kScreenColumns);
  const int bottom = std::min(byte(bottomArg), kScreenRows);
  // Also catches a region wholly off the screen, such as left 200, once right has been clipped.
  if (left > right || top > bottom) return;
  const int height = bottom - top + 1;
  int lines = byte(linesArg);
  if (lines == 0 || lines > height) lines = height;
  // Taken before the copying, which may overwrite the top-left cell.
  const Cell blank{' ', grid.at(top, left).attr};

  if (direction == Direction::Up) {
    // Runs downwards so that each source row is read before it is overwritten: with rows 3 to 6
    // and one line, 3 takes 4, 5 takes 6, and 6 turns blank.
    for (int row = top; row <= bottom; ++row) {
      for (int c = left; c <= right; ++c) {
        grid.at(row, c) = row + lines <= bottom ? grid.at(row + lines, c) : blank;
      }
    }
  } else {
    // Runs upwards for the same reason; from the top, row 3 would be repeated all the way down.
    for (int row = bottom; row >= top; --row) {
      for (int c = left; c <= right; ++c) {
        grid.at(row, c) = row - lines >= top ? grid.at(row - lines, c) : blank;
      }
    }
  }
}

}  // namespace

void ScrollRegionUp(CellGrid& grid, std::int16_t left, std::int16_t top, std::int16_t right,
                    std::int16_t bottom, std::int16_t lines) {
  Scroll(grid, left, top, right, bottom, lines, Direction::Up);
}

void ScrollRegionDown(CellGrid& grid, std::int16_t left, std::int16_t top, std::int16_t right,
                      std::int16_t bottom, std::int16_t lines) {
  Scroll(grid, left, top, right, bottom, lines, Direction::Down);
}

}  // namespace lw
