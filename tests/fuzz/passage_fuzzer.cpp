// Arbitrary data files and record ranges: passage loading, the scripture
// pane and the browsing flow, driven by a key script from the input.
//
// Input: one byte giving the number of topics (1 to 4), a first and a last
// record for each (16-bit, low byte first), one byte giving the number of
// keys (0 to 31), that many key bytes, then the bytes of LANWEV.DTA.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"

using namespace lw;
using namespace lw::fuzz;

namespace {

struct Range {
  int first;
  int last;
};

// The record lines of a range as the rules give them: each record's 50
// bytes (NUL past the end of the file) and three blanks, at most 199.
std::vector<std::string> RecordLines(const std::string& file, Range range) {
  std::vector<std::string> lines;
  for (long r = range.first; r <= range.last && lines.size() < 199; ++r) {
    std::string record(50, '\0');
    const long offset = (r - 1) * 50;
    if (offset < static_cast<long>(file.size())) {
      const auto n = std::min<std::size_t>(50, file.size() - static_cast<std::size_t>(offset));
      record.replace(0, n, file, static_cast<std::size_t>(offset), n);
    }
    lines.push_back(record + "   ");
  }
  return lines;
}

// While a passage is viewed: rows 4 to 23 show the lines bottomLine - 19 to
// bottomLine (or 1 to 20 for a short passage) from column 27, the count
// line reads the number of reference lines, bottomLine keeps its bounds.
void RequirePaneShowsPassage(const Browser& b, const std::vector<std::string>& records) {
  const int endLine = static_cast<int>(records.size()) + 1;
  Require(b.endLine == endLine, "the end line follows the record lines");
  const int references =
      static_cast<int>(std::count_if(records.begin(), records.end(), [](const std::string& l) {
        return l.find('\xff') != std::string::npos;
      }));
  Require(b.referenceCount == references, "every reference line counts once");
  if (endLine >= 19) {
    Require(b.bottomLine >= 20 && b.bottomLine <= endLine + 1,
            "bottomLine within 20 to endLine + 1");
  } else {
    Require(b.bottomLine == endLine + 1, "a short passage keeps bottomLine at endLine + 1");
  }

  const CellGrid& grid = b.con.grid();
  const int firstShown = endLine >= 19 ? b.bottomLine - 19 : 1;
  for (int row = 4; row <= 23; ++row) {
    const int index = firstShown + row - 4;
    std::string expected = index < endLine    ? records[static_cast<std::size_t>(index - 1)]
                           : index == endLine ? EndLine()
                                              : "";
    expected.resize(53, ' ');
    Require(grid.at(row, 26).ch == ' ', "column 26 of the pane stays blank");
    Require(grid.text(row, 27, 79) == expected, "a pane row shows its passage line");
  }
  const std::string count = " " + std::to_string(references) + " Scriptures found.";
  Require(grid.text(25, 1, static_cast<int>(count.size())) == count, "the count line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const int topicCount = 1 + in.byte() % 4;
  std::vector<Range> ranges;
  std::string index;
  for (int t = 1; t <= topicCount; ++t) {
    const int first = in.int16();
    const int last = in.int16();
    ranges.push_back({first, last});
    index +=
        "T" + std::to_string(t) + "|" + std::to_string(first) + "|" + std::to_string(last) + "\r\n";
  }
  const int keyCount = in.byte() % 32;
  const std::string keys = in.take(static_cast<std::size_t>(keyCount));
  const std::string file = in.rest();
  WriteDataFiles(index, file);

  Session s;
  for (const char k : keys) s.backend.type(BrowsingKey(static_cast<std::uint8_t>(k)));
  s.run();

  const Browser& b = s.browser;
  Require(!s.ended, "no key of the script ends the browser");
  Require(b.endLine >= 1 && b.endLine <= kPassageCapacity, "the passage fits its buffer");
  Require(b.referenceCount >= 0 && b.referenceCount < b.endLine, "references are record lines");
  if (HasConsoleControl(file)) return 0;  // records with console controls may write anywhere

  RequireFramesIntact(b.con.grid());
  const bool viewing = b.con.grid().text(1, 8, 16) == "New topic" &&
                       b.con.grid().text(25, 1, 80).find("Scriptures found.") != std::string::npos;
  if (viewing) {
    Require(b.currentTopic >= 1 && b.currentTopic <= topicCount, "a topic is shown");
    RequirePaneShowsPassage(
        b, RecordLines(file, ranges[static_cast<std::size_t>(b.currentTopic - 1)]));
  }
  return 0;
}
