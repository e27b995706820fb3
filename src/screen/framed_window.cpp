/*
 * Paints a framed box, with an optional title and shadow, into the console's grid. FramedWindow
 * reduces its arguments to bytes, works out the attributes and frame characters, and then calls
 * Draw once, or repeatedly on a growing rectangle with a pause after each step. Draw composes
 * whole rows as strings and leaves clipping to PutRun. What lay underneath is overwritten and not
 * kept.
 */
#include "screen/framed_window.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace lw {
namespace {

struct FrameChars {
  std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// These are code page 437 box characters. Type 3 joins single horizontals to double verticals and
// the default does the reverse; type 0 still paints its border, as blanks.
FrameChars CharsFor(std::uint8_t frameType) {
  switch (frameType) {
    case 0:
      return {32, 32, 32, 32, 32, 32};
    case 1:
      return {218, 196, 191, 179, 192, 217};
    case 2:
      return {201, 205, 187, 186, 200, 188};
    case 3:
      return {214, 196, 183, 186, 211, 189};
    default:
      return {213, 205, 184, 179, 212, 190};
  }
}

struct Rect {
  int left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// Cells that would leave the screen are not written.
void PutRun(CellGrid& grid, int row, int column, const std::string& bytes, std::uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The column is signed because a run may start left of the screen: a shadow for left 1 starts
    // at -2, and its visible cells must still land correctly.
    const int c = column + static_cast<int>(i);
    if (c >= 1 && c <= kScreenColumns)
      grid.at(row, c) = Cell{static_cast<std::uint8_t>(bytes[i]), attr};
  }
}

void Draw(CellGrid& grid, const Rect& r, const FrameChars& fc, const std::string& title,
          std::uint8_t attr, std::uint8_t shadowAttr, bool shadow) {
  const int w = r.right - r.left + 1;
  if (w < 1 || r.bottom < r.top) return;
  const auto uw = static_cast<std::size_t>(w);
  std::string top = std::string(1, static_cast<char>(fc.topLeft)) +
                    std::string(uw, static_cast<char>(fc.horizontal)) +
                    std::string(1, static_cast<char>(fc.topRight));
  const std::string middle = std::string(1, static_cast<char>(fc.vertical)) + std::string(uw, ' ') +
                             std::string(1, static_cast<char>(fc.vertical));
  const std::string bottom = std::string(1, static_cast<char>(fc.bottomLeft)) +
                             std::string(uw, static_cast<char>(fc.horizontal)) +
                             std::string(1, static_cast<char>(fc.bottomRight));
  const int n = static_cast<int>(title.size());
  // The title needs room for its brackets and at least one horizontal character: a width of 10
  // takes up to 7 characters. A longer title is left out, not cut, so in a growing box it appears
  // once the width suffices.
  if (n >= 1 && n + 2 < w) top.replace(1, title.size() + 2, "[" + title + "]");

  const std::string shadowPair(2, ' ');
  PutRun(grid, r.top - 1, r.left - 1, top, attr);
  for (int row = r.top; row <= r.bottom; ++row) {
    // The shadow lies two columns left of the frame and one row down, so it starts beside the
    // first interior row and ends in a row below the bottom border.
    if (shadow) PutRun(grid, row, r.left - 3, shadowPair, shadowAttr);
    PutRun(grid, row, r.left - 1, middle, attr);
  }
  if (shadow) PutRun(grid, r.bottom + 1, r.left - 3, shadowPair, shadowAttr);
  PutRun(grid, r.bottom + 1, r.left - 1, bottom, attr);
  if (shadow) PutRun(grid, r.bottom + 2, r.left - 3, std::string(uw + 2, ' '), shadowAttr);
}

}  // namespace

void FramedWindow(Console& console, const WindowSpec& window) {
  const auto byte = [](std::int16_t v) { return static_cast<int>(static_cast<std::uint8_t>(v)); };
  const Rect target{byte(window.left), byte(window.top), byte(window.right), byte(window.bottom)};
  const int foreground = byte(window.foreground);
  const int effects = byte(window.effects);
  // Background goes in bits 4 to 6, the low four foreground bits in bits 0 to 3, and foreground
  // bit 16 in the top bit: foreground 30 on background 1 gives 0x9E.
  const auto attr =
      static_cast<std::uint8_t>(((byte(window.background) & 7) << 4) | (foreground & 15) |
                                ((foreground & 16) != 0 ? 0x80 : 0));
  const auto shadowAttr = static_cast<std::uint8_t>(foreground & 15);
  const FrameChars fc = CharsFor(static_cast<std::uint8_t>(byte(window.frameType)));
  // This is a comparison, not a bit test: 3 grows with a shadow, 4 has a shadow without growth.
  const bool shadow = effects >= 2;
  CellGrid& grid = console.grid();

  if ((effects & 1) == 0) {
    Draw(grid, target, fc, window.title, attr, shadowAttr, shadow);
    return;
  }
  // The loop below moves top only up and bottom only down, so an inverted rectangle might never
  // reach its target.
  if (target.right < target.left || target.bottom < target.top) return;
  const int h = (target.right - target.left) / 2;
  const int v = (target.bottom - target.top) / 2;
  // Starts at the middle: columns 10 to 20 begin as 15 to 15, rows 5 to 8 as 6 to 7.
  Rect now{target.left + h, target.top + v, target.right - h, target.bottom - v};
  for (;;) {
    // Columns move by three and rows by one; max and min stop the last step at the target, which
    // the equality test needs in order to end the loop.
    if (now.left != target.left) now.left = std::max(now.left - 3, target.left);
    if (now.right != target.right) now.right = std::min(now.right + 3, target.right);
    if (now.top != target.top) --now.top;
    if (now.bottom != target.bottom) ++now.bottom;
    // The smaller box needs no erasing, because the larger one covers its frame and shadow.
    Draw(grid, now, fc, window.title, attr, shadowAttr, shadow);
    console.pause(std::chrono::milliseconds(15));
    if (now == target) break;
  }
}

}  // namespace lw
