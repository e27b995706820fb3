#include "app/browser.h"
#include "screen/framed_window.h"

namespace lw {

void Browser::DrawLine(int index, int row) {
  const std::string& line = passage.line(index);
  if (line.empty()) return;
  con.locate(row, kScripturePane.textColumn);
  if (HoldsMarker(line)) {
    const auto colon = line.find(':');
    // A reference line without a colon has no reference end to find: all text.
    if (colon != std::string::npos) {
      con.colour(scheme.accentFg, scheme.paneBg);
      con.write(line.substr(0, colon + 3));
      if (colon + 3 < line.size()) {
        con.colour(scheme.textFg, scheme.paneBg);
        con.write(line.substr(colon + 3));
      }
      return;
    }
    con.colour(scheme.textFg, scheme.paneBg);
  } else if (line.find('<') != std::string::npos) {
    con.colour(scheme.accentFg, scheme.paneBg);
  } else {
    con.colour(scheme.textFg, scheme.paneBg);
  }
  con.write(line);
}

// Lines from `first` down the pane, up to the first empty one.
void Browser::DrawPage(int first) {
  for (int row = kPaneTop; row <= kPaneBottom; ++row) {
    const int index = first + row - kPaneTop;
    if (passage.line(index).empty()) break;
    DrawLine(index, row);
  }
}

// The bottom line of a page from line `first`: its last row's line, or the
// first empty line when the passage ends on the page.
int Browser::PageBottom(int first) const {
  for (int index = first; index < first + kPaneRows; ++index) {
    if (passage.line(index).empty()) return index;
  }
  return first + kPaneRows - 1;
}

PaneChange Browser::FirstPage() {
  bottomLine = static_cast<std::int16_t>(PageBottom(1));
  return PaneChange{.pageFrom = 1, .countLine = true};
}

PaneChange Browser::NewPanePage(int first) {
  bottomLine = static_cast<std::int16_t>(PageBottom(first));
  return PaneChange{.clear = true, .pageFrom = first};
}

void Browser::CountLine() {
  con.colour(15, 0);
  ClearRow25();
  con.locate(25, 1);
  con.writeNumber(referenceCount);
  con.write("Scriptures found.");
  con.colour(14, 0);
  con.write("         Use arrow keys to scroll or choose menu option.");
}

void Browser::ClearPane() {
  FramedWindow(con, PaneClear(kScripturePane, scheme.paneBg));
}

PaneChange Browser::ScrollKey(int scanCode) {
  switch (scanCode) {
    case scan::kDown:
      if (bottomLine >= endLine) return {};
      ++bottomLine;
      return PaneChange{.scroll = Scroll::Up};
    case scan::kUp:
      if (bottomLine <= kPaneRows) return {};
      --bottomLine;
      return PaneChange{.scroll = Scroll::Down};
    case scan::kPgDn:
      if (endLine <= bottomLine) return {};
      // Only when fewer than a page less one follow: with exactly that many
      // left, the page leaves its last row blank.
      if (bottomLine + kPaneRows - 1 > endLine)
        bottomLine = static_cast<std::int16_t>(endLine - kPaneRows);
      return NewPanePage(bottomLine + 1);
    case scan::kPgUp:
      // Two pages back from the bottom line; only below 1 from the start.
      bottomLine = static_cast<std::int16_t>(bottomLine - 2 * kPaneRows);
      if (bottomLine < 1) bottomLine = 0;
      return NewPanePage(bottomLine + 1);
    case scan::kHome: {
      if (bottomLine < kPaneRows) return {};
      PaneChange change = FirstPage();
      change.clear = true;
      return change;
    }
    case scan::kEnd:
      if (endLine <= kPaneRows) return {};
      // Twenty lines that all exist cover what the pane held: no clear.
      bottomLine = endLine;
      return PaneChange{.pageFrom = endLine - (kPaneRows - 1)};
    default:
      return {};
  }
}

void Browser::ShowPaneChange(const PaneChange& change) {
  if (change.scroll) {
    ScrollPane(con.grid(), kScripturePane, *change.scroll);
    if (*change.scroll == Scroll::Up) {
      DrawLine(bottomLine, kPaneBottom);
    } else {
      DrawLine(bottomLine - (kPaneRows - 1), kPaneTop);
    }
  }
  if (change.clear) ClearPane();
  if (change.pageFrom) DrawPage(*change.pageFrom);
  if (change.countLine) CountLine();
}

}  // namespace lw
