#include "app/browser.h"

namespace lw {

// The topic named on the command line is shown as the reader would reach
// it: the bar moved down to it from the first topic, key by key, and
// Return. So the screen, and the list that N goes back to, are the same.
State Browser::StartTopic() {
  int target = 0;
  for (int i = 1; i <= topicCount && target == 0; ++i) {
    if (Topic(i).name == startTopic) target = i;
  }
  startTopic.clear();
  if (target == 0) return State::TopicLoop;
  while (currentTopic < target) {
    DrawBar();
    ShowListChange(TopicKey(scan::kDown));
  }
  DrawBar();
  pendingKey = KeyString(1, kReturn);
  return State::LoadPassage;
}

}  // namespace lw
