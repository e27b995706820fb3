#include "app/browser.h"
#include "screen/file_exists.h"

namespace lw {

void Browser::locateData() {
  con.colour(scheme.normalFg, 0);
  const std::string probe = std::string(kIndexFileName) + '\0';
  if (FileExists(probe) != 0) {
    dataPath.clear();
  } else if (FileExists("B:" + probe) != 0) {
    dataPath = "B:";
  } else {
    con.locate(1, 1);
    dataPath = con.readLine("Input drive/path for LANWEV data files: ");
    ClearRow1();
  }
  con.locate(1, 1);
  con.write("Loading Topic index...", LineEnd::End);
  con.present();  // the screen is otherwise sent only when a key is awaited
  con.files().openInput(kFileChannel1, dataPath + kIndexFileName);
}

void Browser::loadTopicIndex() {
  auto& files = con.files();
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
