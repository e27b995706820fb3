#include "app/browser.h"
#include "screen/framed_window.h"
#include "screen/region_scroll.h"

namespace lw {

void Browser::DrawLine(int index, int row) {
  const std::string& line = passage.line(index);
  if (line.empty()) return;
  con.locate(row, 27);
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

void Browser::FirstPage() {
  bottomLine = 20;
  for (int i = 1; i <= 20; ++i) {
    if (passage.line(i).empty()) {
      bottomLine = static_cast<std::int16_t>(i);
      break;
    }
    DrawLine(i, i + 3);
  }
  CountLine();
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
  FramedWindow(con, WindowSpec{27, 5, 78, 22, "", 0, 0, 0, scheme.paneBg, 0});
}

void Browser::PageDraw() {
  for (int k = 1; k <= 20; ++k) {
    ++bottomLine;
    DrawLine(bottomLine, k + 3);
    if (passage.line(bottomLine).empty()) break;
  }
}

void Browser::ScrollKey(int scanCode) {
  switch (scanCode) {
    case scan::kDown:
      if (bottomLine < endLine) {
        ScrollRegionUp(con.grid(), 27, 4, 77, 23, 1);
        ++bottomLine;
        DrawLine(bottomLine, 23);
      }
      break;
    case scan::kPgDn:
      if (endLine > bottomLine) {
        ClearPane();
        if (bottomLine + 19 > endLine) bottomLine = static_cast<std::int16_t>(endLine - 20);
        PageDraw();
      }
      break;
    case scan::kPgUp:
      ClearPane();
      bottomLine = static_cast<std::int16_t>(bottomLine - 40);
      if (bottomLine < 1) bottomLine = 0;
      PageDraw();
      break;
    case scan::kUp:
      if (bottomLine > 20) {
        ScrollRegionDown(con.grid(), 27, 4, 77, 23, 1);
        --bottomLine;
        DrawLine(bottomLine - 19, 4);
      }
      break;
    case scan::kHome:
      if (bottomLine > 19) {
        ClearPane();
        FirstPage();
      }
      break;
    case scan::kEnd:
      if (endLine > 20) {
        for (int k = 1; k <= 20; ++k) DrawLine(endLine - 20 + k, k + 3);
        bottomLine = endLine;
      }
      break;
    default:
      break;
  }
}

}  // namespace lw
