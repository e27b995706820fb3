#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/cell_grid.h"
#include "screen/framed_window.h"

namespace lw {

// Both panes stand inside frames on rows 3 and 24, so they show twenty rows.
inline constexpr int kPaneTop = 4;
inline constexpr int kPaneBottom = 23;
inline constexpr int kPaneRows = kPaneBottom - kPaneTop + 1;

// Where a pane stands between its frame's columns.
struct Pane {
  int left;         // the first column inside the frame
  int right;        // the last column inside the frame
  int textColumn;   // where each row's text starts
  int scrollRight;  // the last column a one-line scroll moves
};

// The topic list: the bar covers the whole row, names start one cell in, and
// that first cell stays out of every scroll.
inline constexpr Pane kTopicPane{2, 22, 3, 22};
// The scripture pane: lines start one cell in and that cell is never written;
// the two columns right of the scroll only ever hold blanks.
inline constexpr Pane kScripturePane{26, 79, 27, 77};

// The pane's frame and title, as start-up draws them.
WindowSpec PaneFrame(const Pane& pane, std::string title, std::int16_t background);
// The pane's inside blanked in colour 0 on `background`: a window without a
// frame blanks the cells around it too, so it stands one cell in.
WindowSpec PaneClear(const Pane& pane, std::int16_t background);

enum class Scroll { Up, Down };

// Moves the rows of the pane's text one line; the row that comes free is
// blank in the colours of the region's top-left cell.
void ScrollPane(CellGrid& grid, const Pane& pane, Scroll direction);

// Where the highlight bar stood: a row and the topic on it.
struct BarPlace {
  int row;
  int topic;
};

// What a key of the topic list leaves to draw, beside the bar on its new place.
struct [[nodiscard]] ListChange {
  std::optional<BarPlace> barLeft{};  // drawn plain again
  std::optional<Scroll> scroll{};
  bool newPage = false;  // the list cleared and twenty names drawn from the top
};

// What a key of the scripture pane leaves to draw.
struct [[nodiscard]] PaneChange {
  std::optional<Scroll> scroll{};  // and the line that comes into view
  bool clear = false;              // the pane blanked before the page
  std::optional<int> pageFrom{};   // a page from this line
  bool countLine = false;
};

}  // namespace lw
