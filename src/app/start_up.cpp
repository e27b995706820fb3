#include "app/browser.h"
#include "dos/failure.h"
#include "screen/framed_window.h"

namespace lw {

void Browser::StartUp() {
  con.colour(7, 0);
  con.clearScreen();
  con.colour(4, 0);
  scheme = ChooseColourScheme(con.monochrome());
  con.locate(2, 1);
  const std::string rule(31, static_cast<char>(205));
  con.write(rule + '\x10' + " LANTERNWEAVER " + '\x11' + rule, LineEnd::End);
  activeHandler = ErrorHandler::FileDevice;
}

State Browser::DataLocation() {
  const DataPlace place = LocateData();
  try {
    LoadTopicIndex();
    OpenDataFile();
  } catch (const ConsoleFailure&) {
    // The same files would fail the same way: the restart looks further on.
    // A path typed at the prompt is asked for again.
    if (place != DataPlace::Prompt)
      firstPlace = static_cast<DataPlace>(static_cast<int>(place) + 1);
    throw;
  }
  menuLabels = TakeMenuLabels();
  DrawStartScreen();
  pendingKey.clear();
  return startTopic.empty() ? State::TopicLoop : State::StartTopic;
}

void Browser::DrawStartScreen() {
  FramedWindow(con, WindowSpec{2, 4, 22, 23, "Topic Index", 4, 0, 7, scheme.listBg, 0});
  con.colour(scheme.listFg, scheme.listBg);
  for (int i = 1; i <= 20; ++i) WriteName(i + 3, 3, i);
  FramedWindow(con, WindowSpec{26, 4, 79, 23, "Scriptures", 4, 0, 7, scheme.paneBg, 0});
  con.colour(scheme.normalFg, 0);
  currentRow = 4;
  currentTopic = 1;
  con.locate(25, 6);
  con.write(kTopicStatusLine);
}

// Names are written without filling blanks and never past column 22, the
// list pane's last interior column, however long they are.
void Browser::WriteName(int row, int column, int topicIndex) {
  const std::string& name = Topic(topicIndex).name;
  if (name.empty()) return;
  const auto room = static_cast<std::size_t>(22 - column + 1);
  con.locate(row, column);
  con.write(name.size() > room ? name.substr(0, room) : name);
}

}  // namespace lw
