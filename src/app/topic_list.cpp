#include <algorithm>

#include "app/browser.h"
#include "screen/framed_window.h"

namespace lw {
namespace {

// Names are at most as wide as the room from their column to the pane's edge.
constexpr int kNameRoom = kTopicPane.right - kTopicPane.textColumn + 1;

// The cells of a list row: a blank, the name (never more than the room for
// it) and filling blanks.
std::string ListRow(const std::string& name) {
  std::string row(kTopicPane.textColumn - kTopicPane.left, ' ');
  row += name.substr(0, kNameRoom);
  row.resize(kTopicPane.right - kTopicPane.left + 1, ' ');
  return row;
}

}  // namespace

State Browser::TopicLoop() {
  for (;;) {
    DrawBar();
    // A Q or q left pending by the pass before, or by the command bar, which comes back here first.
    if (IsChar(pendingKey, 'Q') || IsChar(pendingKey, 'q')) return State::ExitMenu;
    pendingKey = con.waitKey();
    if (IsChar(pendingKey, kReturn)) return State::LoadPassage;
    if (IsChar(pendingKey, kEsc)) return State::ExitMenu;
    if (pendingKey.size() < 2) continue;
    ShowListChange(TopicKey(ScanCode(pendingKey)));
  }
}

int Browser::TopIndex() const {
  return currentTopic - (currentRow - kPaneTop);
}

ListChange Browser::TopicKey(int scanCode) {
  // A list shorter than a page keeps its first topic on the top row.
  const int lastPageTop = std::max(topicCount - (kPaneRows - 1), 1);
  switch (scanCode) {
    case scan::kDown:
      return MoveBar(+1);
    case scan::kUp:
      return MoveBar(-1);
    case scan::kHome:
      return NewListPage(1, 1);
    case scan::kEnd:
      return NewListPage(lastPageTop, std::max<int>(topicCount, 1));
    case scan::kPgDn: {
      int first = TopIndex() + kPaneRows;
      if (first + kPaneRows - 1 > topicCount) first = lastPageTop;
      return NewListPage(first, first);
    }
    case scan::kPgUp: {
      const int first = std::max(TopIndex() - kPaneRows, 1);
      return NewListPage(first, first);
    }
    default:
      return {};
  }
}

// The bar one topic on (`step` +1) or back (-1), where there is one; past
// the pane's edge the list scrolls and the bar stays on the edge row.
ListChange Browser::MoveBar(int step) {
  ListChange change{.barLeft = BarPlace{currentRow, currentTopic}};
  currentRow = static_cast<std::int16_t>(currentRow + step);
  currentTopic = static_cast<std::int16_t>(currentTopic + step);
  if (step > 0 ? currentTopic > topicCount : currentTopic < 1) {
    currentRow = static_cast<std::int16_t>(currentRow - step);
    currentTopic = static_cast<std::int16_t>(currentTopic - step);
  }
  if (currentRow > kPaneBottom) {
    change.scroll = Scroll::Up;
    currentRow = kPaneBottom;
  } else if (currentRow < kPaneTop) {
    change.scroll = Scroll::Down;
    currentRow = kPaneTop;
  }
  return change;
}

// A page of the list from topic `first`, with the bar on topic `bar`.
ListChange Browser::NewListPage(int first, int bar) {
  currentTopic = static_cast<std::int16_t>(bar);
  currentRow = static_cast<std::int16_t>(bar - first + kPaneTop);
  return ListChange{.newPage = true};
}

void Browser::ShowListChange(const ListChange& change) {
  if (change.barLeft) UnHighlight(*change.barLeft);
  if (change.scroll) ScrollPane(con.grid(), kTopicPane, *change.scroll);
  if (change.newPage) {
    ClearList();
    DrawNamesFrom(TopIndex());
  }
}

void Browser::DrawBar() {
  con.locate(currentRow, kTopicPane.left);
  con.colour(scheme.barFg, scheme.listFg);
  con.write(ListRow(Topic(currentTopic).name));
}

void Browser::UnHighlight(const BarPlace& place) {
  con.locate(place.row, kTopicPane.left);
  con.colour(scheme.listFg, scheme.listBg);
  con.write(ListRow(Topic(place.topic).name));
}

void Browser::ClearList() {
  FramedWindow(con, PaneClear(kTopicPane, scheme.listBg));
}

void Browser::DrawNamesFrom(int first) {
  con.colour(scheme.listFg, scheme.listBg);
  for (int row = kPaneTop; row <= kPaneBottom; ++row) WriteName(row, first + row - kPaneTop);
}

// Names are written without filling blanks and never past the pane's last
// column, however long they are.
void Browser::WriteName(int row, int topicIndex) {
  const std::string& name = Topic(topicIndex).name;
  if (name.empty()) return;
  con.locate(row, kTopicPane.textColumn);
  con.write(name.substr(0, kNameRoom));
}

}  // namespace lw
