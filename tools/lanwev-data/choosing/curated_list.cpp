#include "choosing/curated_list.h"

#include "text_lines.h"

namespace lwd {

std::vector<CuratedTopic> ParseCuratedList(std::string_view text) {
  std::vector<CuratedTopic> out;
  ForEachLine(text, [&](int lineNumber, std::string_view line) {
    const std::string trimmed(TrimBlanks(line));
    if (trimmed.empty() || trimmed.front() == '#') return;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t bar1 = trimmed.find('|');
    const std::size_t bar2 =
        bar1 == std::string::npos ? std::string::npos : trimmed.find('|', bar1 + 1);
    if (bar2 == std::string::npos || trimmed.find('|', bar2 + 1) != std::string::npos) {
      throw CuratedListError(prefix + "expected NAVES KEY|Display Name|key passages");
    }
    CuratedTopic topic;
    topic.line = lineNumber;
    topic.key = TrimBlanks(std::string_view(trimmed).substr(0, bar1));
    topic.name = TrimBlanks(std::string_view(trimmed).substr(bar1 + 1, bar2 - bar1 - 1));
    if (topic.key.empty()) throw CuratedListError(prefix + "the Nave's key is empty");
    if (topic.name.empty()) throw CuratedListError(prefix + "the display name is empty");
    try {
      topic.keyPassages = ParseReferences(std::string_view(trimmed).substr(bar2 + 1));
    } catch (const ReferenceError& e) {
      throw CuratedListError(prefix + "key passages: " + e.what());
    }
    out.push_back(std::move(topic));
  });
  return out;
}

}  // namespace lwd
