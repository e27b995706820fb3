#include "app/browser.h"
#include "screen/file_exists.h"

namespace lw {

Browser::DataPlace Browser::LocateData() {
  con.colour(scheme.normalFg, 0);
  const std::string probe = std::string(kIndexFileName) + '\0';
  DataPlace place = firstPlace;
  if (place == DataPlace::First && FileExists(dataFolder + probe) != 0) {
    dataPath = dataFolder;
  } else if (place != DataPlace::Prompt && FileExists("B:" + probe) != 0) {
    dataPath = "B:";
    place = DataPlace::DriveB;
  } else {
    con.locate(1, 1);
    dataPath = con.readLine("Input drive/path for LANWEV data files: ");
    ClearRow1();
    place = DataPlace::Prompt;
  }
  con.locate(1, 1);
  con.write("Loading Topic index...", LineEnd::End);
  con.present();  // the screen is otherwise sent only when a key is awaited
  return place;
}

void Browser::LoadTopicIndex() {
  auto& files = con.files();
  files.openInput(kFileChannel1, dataPath + kIndexFileName, kIndexLimits);
  // Blanks after the last line end end the file; entries past the 200th are not read.
  while (!files.atEnd(kFileChannel1) && !files.onlyBlanksRemain(kFileChannel1) &&
         topicCount < kMaxTopics) {
    ++topicCount;
    topics[static_cast<std::size_t>(topicCount)] = ParseIndexEntry(files.readItem(kFileChannel1));
  }
  con.colour(scheme.normalFg, 0);
  ClearRow1();
  files.closeAll();
}

}  // namespace lw
