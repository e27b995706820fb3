#include <vector>

#include "app/browser.h"

namespace lw {

State Browser::SaveTopic() {
  con.colour(2, 0);
  ClearRow1();
  con.locate(1, 1);
  const std::string fileName = con.readLine("Enter path and filename: ");
  if (fileName.empty()) {
    ClearRow1();
    return State::CommandLoop;
  }
  ClearRow1();
  con.locate(1, 40);
  // The message keeps to row 1: a long name is cut at column 80.
  con.write(("Saving " + fileName).substr(0, kScreenColumns - 40 + 1), LineEnd::End);
  con.present();  // shown while the file is written; no key is awaited before row 1 is blanked
  auto& files = con.files();
  // Never into the browser's own data files, whatever name leads to them.
  std::vector<FileIdentity> own;
  if (indexFile) own.push_back(*indexFile);
  if (files.isOpen(kFileChannel1)) own.push_back(files.identity(kFileChannel1));
  files.openAppend(kFileChannel2, fileName, own);
  files.writeLine(kFileChannel2, Topic(currentTopic).name);
  const int last = endLine - 1;
  for (int i = 1; i <= last; ++i) files.writeLine(kFileChannel2, WithoutMarker(passage.line(i)));
  files.close(kFileChannel2);
  ClearRow1();
  return State::CommandLoop;
}

}  // namespace lw
