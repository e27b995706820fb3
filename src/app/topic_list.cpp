#include <algorithm>

#include "app/browser.h"
#include "screen/framed_window.h"
#include "screen/region_scroll.h"

namespace lw {
namespace {

// The 21 cells of a list row: a blank, the name (never more than 20
// characters of it) and filling blanks.
std::string ListRow(const std::string& name) {
  std::string row = " " + name.substr(0, 20);
  row.resize(21, ' ');
  return row;
}

}  // namespace

State Browser::TopicLoop() {
  for (;;) {
    DrawBar();
    if (IsChar(pendingKey, 'Q') || IsChar(pendingKey, 'q')) return State::ExitMenu;
    pendingKey.clear();
    pendingKey = con.waitKey();
    if (IsChar(pendingKey, kReturn)) return State::LoadPassage;
    if (IsChar(pendingKey, kEsc)) return State::ExitMenu;
    if (pendingKey.size() < 2) continue;
    TopicKey(ScanCode(pendingKey));
  }
}

void Browser::DrawBar() {
  con.locate(currentRow, 2);
  con.colour(scheme.barFg, scheme.listFg);
  con.write(ListRow(Topic(currentTopic).name));
}

void Browser::UnHighlight() {
  con.locate(currentRow, 2);
  con.colour(scheme.listFg, scheme.listBg);
  con.write(ListRow(Topic(currentTopic).name));
}

void Browser::ClearList() {
  FramedWindow(con, WindowSpec{3, 5, 21, 22, "", 0, 0, 0, scheme.listBg, 0});
}

void Browser::DrawNamesFrom(int first) {
  con.colour(scheme.listFg, scheme.listBg);
  for (int i = 1; i <= 20; ++i) WriteName(i + 3, 3, first + i - 1);
}

void Browser::TopicKey(int scanCode) {
  // A list shorter than a page keeps its first topic on row 4.
  const int lastPageTop = std::max(topicCount - 19, 1);
  const int topIndex = currentTopic - currentRow + 4;
  switch (scanCode) {
    case scan::kDown:
      UnHighlight();
      ++currentRow;
      ++currentTopic;
      if (currentTopic > topicCount) {
        --currentRow;
        --currentTopic;
      }
      if (currentRow > 23) {
        ScrollRegionUp(con.grid(), 3, 4, 22, 23, 1);
        currentRow = 23;
      }
      break;
    case scan::kUp:
      UnHighlight();
      --currentRow;
      --currentTopic;
      if (currentTopic < 1) {
        ++currentRow;
        ++currentTopic;
      }
      if (currentRow < 4) {
        ScrollRegionDown(con.grid(), 3, 4, 22, 23, 1);
        currentRow = 4;
      }
      break;
    case scan::kHome:
      ClearList();
      DrawNamesFrom(1);
      currentRow = 4;
      currentTopic = 1;
      break;
    case scan::kEnd:
      ClearList();
      DrawNamesFrom(lastPageTop);
      currentTopic = static_cast<std::int16_t>(std::max<int>(topicCount, 1));
      currentRow = static_cast<std::int16_t>(currentTopic - lastPageTop + 4);
      break;
    case scan::kPgDn: {
      int first = topIndex + 20;
      if (first + 19 > topicCount) first = lastPageTop;
      ClearList();
      DrawNamesFrom(first);
      currentRow = 4;
      currentTopic = static_cast<std::int16_t>(first);
      break;
    }
    case scan::kPgUp: {
      const int first = std::max(topIndex - 20, 1);
      ClearList();
      DrawNamesFrom(first);
      currentRow = 4;
      currentTopic = static_cast<std::int16_t>(first);
      break;
    }
    default:
      break;
  }
}

}  // namespace lw
