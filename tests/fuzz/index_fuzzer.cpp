// Arbitrary bytes as the topic index: the whole start-up over them, then a
// few moves through the topic list.
//
// Input: one byte giving the number of keys (0 to 15), that many key bytes,
// then the bytes of LANWEV.INX.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

using namespace lw;
using namespace lw::fuzz;

namespace {

KeyString ListKey(std::uint8_t byte) {
  static const int kScans[] = {scan::kDown, scan::kUp,   scan::kPgDn,
                               scan::kPgUp, scan::kHome, scan::kEnd};
  return byte % 7 == 6 ? KeyString("x") : ExtendedKey(kScans[byte % 7]);
}

// Rows 4 to 23 of the list show the twenty topics from the one on row 4,
// each from column 3, cut at column 22; rows past the last topic are blank.
void RequireListShowsTopics(const Browser& b) {
  const CellGrid& grid = b.con.grid();
  const int topIndex = b.currentTopic - b.currentRow + 4;
  for (int row = 4; row <= 23; ++row) {
    const int index = topIndex + row - 4;
    std::string expected = index <= b.topicCount ? b.Topic(index).name.substr(0, 20) : "";
    expected.resize(20, ' ');
    Require(grid.text(row, 3, 22) == expected, "a list row shows its topic's name");
    Require(grid.at(row, 2).ch == ' ', "column 2 of the list stays blank");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const int keyCount = in.byte() % 16;
  std::string keys = in.take(static_cast<std::size_t>(keyCount));
  const std::string index = in.rest();
  WriteDataFiles(index, std::string(500, 'a'));

  Session s;
  for (const char k : keys) s.backend.type(ListKey(static_cast<std::uint8_t>(k)));
  s.run();

  const Browser& b = s.browser;
  Require(!s.ended, "the browser waits in the topic list");
  Require(b.topicCount >= 0 && b.topicCount <= kMaxTopics, "at most 200 topics");
  Require(b.currentRow >= 4 && b.currentRow <= 23, "the bar stays in the pane");
  Require(b.topicCount == 0 || (b.currentTopic >= 1 && b.currentTopic <= b.topicCount),
          "the bar stays on a topic");
  Require(b.currentTopic - b.currentRow + 4 >= 1, "the list never starts before topic 1");

  bool plainNames = true;
  for (int i = 1; i <= b.topicCount; ++i)
    plainNames = plainNames && !HasConsoleControl(b.Topic(i).name);
  for (int i = b.topicCount + 1; i <= kMaxTopics; ++i) {
    Require(b.Topic(i).name.empty() && b.Topic(i).firstRecord == 0 && b.Topic(i).lastRecord == 0,
            "rows past the topic count stay empty");
  }
  // A name holding console controls may write anywhere, even an error
  // message's words on row 1, so the screen is only checked for plain names.
  if (plainNames) {
    Require(b.con.grid().text(1, 1, 4) != "File", "no index makes start-up fail");
    RequireFramesIntact(b.con.grid());
    RequireListShowsTopics(b);
  }
  return 0;
}
