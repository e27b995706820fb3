/*
 * Turns rows of the cell grid into plain strings, so that a test can compare characters and
 * colours with literals and read the difference when they disagree.
 */
#include "support/screen_text.h"

#include <map>
#include <sstream>

namespace lw::test {

std::string Printable(const CellGrid& grid, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) {
    const auto ch = grid.at(row, c).ch;
    if (ch == 0 || ch == 255) {
      out.push_back(' ');
    } else if (ch < 32 || ch > 126) {
      out.push_back('#');
    } else {
      out.push_back(static_cast<char>(ch));
    }
  }
  return out;
}

std::string AttributeMap(const CellGrid& grid, int row, const std::string& legend, int first,
                         int last) {
  std::map<int, char> letters;
  std::istringstream in(legend);
  std::string item;
  while (in >> item) {
    // Items without a one-character name and "=" are skipped.
    if (item.size() < 3 || item[1] != '=') continue;
    // Base 0 lets the prefix decide: "r=0x47" maps 71 to 'r'.
    letters[std::stoi(item.substr(2), nullptr, 0)] = item[0];
  }
  std::string out;
  for (int c = first; c <= last; ++c) {
    const auto it = letters.find(grid.at(row, c).attr);
    out.push_back(it == letters.end() ? '?' : it->second);
  }
  return out;
}

std::string Padded(std::string text) {
  // Also cuts text longer than a row.
  text.resize(kScreenColumns, ' ');
  return text;
}

std::string CommandBarRow() {
  // Seven blanks put "New topic" at column 8.
  return Padded(std::string(7, ' ') +
                "New topic      Save to diskfile      Print Scriptures      Quit      ");
}

}  // namespace lw::test
