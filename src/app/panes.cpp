/*
 * Turns a pane's columns and the shared rows 4 to 23 into window rectangles and one-line scrolls.
 * Both panes go through the same functions, so their layout differs only by the Pane passed in.
 */
#include "app/panes.h"

#include "screen/region_scroll.h"

namespace lw {
namespace {

std::int16_t Short(int value) {
  // The cast checks no range, so values must fit 16 bits.
  return static_cast<std::int16_t>(value);
}

WindowSpec Rectangle(int left, int top, int right, int bottom) {
  WindowSpec window;
  window.left = Short(left);
  window.top = Short(top);
  window.right = Short(right);
  window.bottom = Short(bottom);
  return window;
}

}  // namespace

WindowSpec PaneFrame(const Pane& pane, std::string title, std::int16_t background) {
  // These are the inside edges; the border falls one cell outside, on rows 3 and 24.
  WindowSpec frame = Rectangle(pane.left, kPaneTop, pane.right, kPaneBottom);
  frame.title = std::move(title);
  frame.frameType = 4;  // double lines across, single lines down
  frame.foreground = 7;
  frame.background = background;
  return frame;
}

WindowSpec PaneClear(const Pane& pane, std::int16_t background) {
  // For the topic pane this gives columns 3 to 21 and rows 5 to 22; the blanked surround widens
  // that to 2 to 22 and 4 to 23.
  WindowSpec clear = Rectangle(pane.left + 1, kPaneTop + 1, pane.right - 1, kPaneBottom - 1);
  clear.foreground = 0;
  clear.background = background;
  return clear;
}

void ScrollPane(CellGrid& grid, const Pane& pane, Scroll direction) {
  const auto scroll = direction == Scroll::Up ? ScrollRegionUp : ScrollRegionDown;
  // Scrolling starts at textColumn, so the cell to its left stays put.
  scroll(grid, Short(pane.textColumn), Short(kPaneTop), Short(pane.scrollRight), Short(kPaneBottom),
         1);
}

}  // namespace lw
