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
  FramedWindow(con, PaneFrame(kTopicPane, "Topic Index", scheme.listBg));
  DrawNamesFrom(1);
  FramedWindow(con, PaneFrame(kScripturePane, "Scriptures", scheme.paneBg));
  con.colour(scheme.normalFg, 0);
  currentRow = kPaneTop;
  currentTopic = 1;
  con.locate(25, 6);
  con.write(kTopicStatusLine);
}

}  // namespace lw
