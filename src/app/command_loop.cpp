/*
 * Handles keys while a passage is shown: each turn redraws the command bar, waits for a key, then
 * leaves for another state or scrolls the pane. Leaving for the topic list also empties the
 * passage buffer.
 */
#include "app/browser.h"

namespace lw {

// Draws four labels in a row, each with its first letter in the accent colour. firstLabel may be 5
// at most, which ends at index 8, the last one.
void Browser::DrawMenuBar(int firstLabel) {
  con.locate(1, 8);
  for (int i = firstLabel; i < firstLabel + 4; ++i) {
    const std::string& label = menuLabels[static_cast<std::size_t>(i)];
    con.colour(scheme.accentFg, scheme.barFg);
    con.write(label.substr(0, 1));
    con.colour(scheme.normalFg, scheme.barFg);
    con.write(label.substr(1));
    con.write("      ");
  }
}

State Browser::CommandLoop() {
  for (;;) {
    DrawMenuBar(1);
    pendingKey = con.waitKey();
    const KeyString& key = pendingKey;
    if (IsChar(key, kEsc) || IsChar(key, 'N') || IsChar(key, 'n') || IsChar(key, 'Q') ||
        IsChar(key, 'q')) {
      return State::ReturnToTopics;
    }
    if (IsChar(key, 'P') || IsChar(key, 'p')) return State::PrintTopic;
    if (IsChar(key, 'S') || IsChar(key, 's')) return State::SaveTopic;
    // Any other key falls through and the loop waits again.
    if (IsExtended(key)) ShowPaneChange(ScrollKey(ScanCode(key)));
  }
}

State Browser::ReturnToTopics() {
  con.colour(2, 0);
  ClearRow25();
  ClearRow1();
  con.locate(25, 6);
  con.write(kTopicStatusLine);
  ClearPane();
  passage.erase();
  return State::TopicLoop;
}

}  // namespace lw
