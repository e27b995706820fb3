/*
 * Reads and writes the text form of a topic list, one topic to a line as a name, a "|" and its
 * references. The parser cuts the text into lines, strips comments and blanks, and hands what
 * follows the bar to ParseReferences. It stops at the first bad line with a TopicListError that
 * gives the line's number.
 */
#include "topic_list.h"

namespace lwd {
namespace {

std::string_view Trimmed(std::string_view s) {
  // Lines are split at "\n" alone, so the "\r" of a Windows line end has to go here.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<TopicSpec> ParseTopicList(std::string_view text) {
  std::vector<TopicSpec> topics;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    // The comment is cut before trimming, so a line with nothing else on it becomes empty and is
    // skipped. A "#" starts a comment anywhere, even inside a name.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
      throw TopicListError(prefix + "expected a name, \"|\" and references");
    }
    TopicSpec topic;
    topic.line = lineNumber;
    topic.name = Trimmed(line.substr(0, bar));
    if (topic.name.empty()) throw TopicListError(prefix + "the topic has no name");
    try {
      topic.references = ParseReferences(line.substr(bar + 1));
    } catch (const ReferenceError& e) {
      // Rethrown to put the line number in front, which ParseReferences does not know.
      throw TopicListError(prefix + e.what());
    }
    if (topic.references.empty()) {
      throw TopicListError(prefix + "topic \"" + topic.name + "\" has no references");
    }
    topics.push_back(std::move(topic));
  }
  return topics;
}

std::string FormatTopicList(const std::vector<std::string>& comments,
                            const std::vector<TopicSpec>& topics) {
  std::string out;
  // An empty comment becomes a bare "#", without a trailing blank.
  for (const auto& c : comments) out += c.empty() ? "#\n" : "# " + c + "\n";
  for (const auto& t : topics) out += t.name + '|' + FormatReferences(t.references) + '\n';
  return out;
}

}  // namespace lwd
