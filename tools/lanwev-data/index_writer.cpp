/*
 * Checks topic names against what an index line can hold and writes those lines; both functions
 * apply the same rules, since IndexLine calls NameProblem itself.
 */
#include "index_writer.h"

namespace lwd {

std::optional<std::string> NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameLength) {
    return "the name has " + std::to_string(name.size()) + " characters; the topic list shows " +
           std::to_string(kMaxNameLength);
  }
  for (const char c : name) {
    // Where char is signed, bytes from 128 up are negative and would pass for control characters,
    // so accented letters would be refused without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') return "a double quote cannot stand in a name";
    if (c == '|') return "\"|\" separates the fields of an index line";
    if (byte < 32 || byte == 127) return "the name holds a control character";
  }
  return std::nullopt;
}

std::string IndexLine(std::string_view name, int first, int last) {
  // Besides refusing bad names, this ensures that the name is not empty, which name.front() below
  // relies on.
  if (const auto problem = NameProblem(name)) {
    throw IndexNameError("topic \"" + std::string(name) + "\": " + *problem);
  }
  // The quotes go around the whole entry and not the name alone: "Faith, Hope|1|12".
  std::string entry = std::string(name) + '|' + std::to_string(first) + '|' + std::to_string(last);
  // Unquoted, a comma would end the entry and a leading blank would be skipped.
  if (name.find(',') != std::string_view::npos || name.front() == ' ') entry = '"' + entry + '"';
  return entry + "\r\n";
}

}  // namespace lwd
