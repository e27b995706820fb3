/*
 * Reads the curated topic list, one topic per line with its fields separated by bars, into
 * CuratedTopic values in the order of the text. The first malformed line throws CuratedListError
 * with its line number, so a caller gets the whole list or none of it.
 */
#include "curated_list.h"

namespace lwd {
namespace {

std::string Trimmed(std::string_view s) {
  // The carriage return counts as blank, so lines ending in CR LF read the same as lines ending in
  // LF.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::vector<CuratedTopic> ParseCuratedList(std::string_view text) {
  std::vector<CuratedTopic> out;
  int lineNumber = 0;
  while (!text.empty()) {
    // Skipped lines are counted too, which keeps the numbers in messages and in topic.line equal
    // to those of the text.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    // On a last line without a line end, end is npos: substr then takes all that remains and the
    // next step empties the text, which ends the loop.
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A UTF-8 byte order mark would otherwise become part of the first key or hide a leading '#'.
    if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t bar1 = trimmed.find('|');
    const std::size_t bar2 =
        bar1 == std::string::npos ? std::string::npos : trimmed.find('|', bar1 + 1);
    // Exactly two bars are accepted: "FAITH|Faith" has too few and "A|B|C|D" too many.
    if (bar2 == std::string::npos || trimmed.find('|', bar2 + 1) != std::string::npos) {
      throw CuratedListError(prefix + "expected NAVES KEY|Display Name|key passages");
    }
    CuratedTopic topic;
    topic.line = lineNumber;
    topic.key = Trimmed(std::string_view(trimmed).substr(0, bar1));
    topic.name = Trimmed(std::string_view(trimmed).substr(bar1 + 1, bar2 - bar1 - 1));
    if (topic.key.empty()) throw CuratedListError(prefix + "the Nave's key is empty");
    if (topic.name.empty()) throw CuratedListError(prefix + "the display name is empty");
    try {
      topic.keyPassages = ParseReferences(std::string_view(trimmed).substr(bar2 + 1));
    } catch (const ReferenceError& e) {
      throw CuratedListError(prefix + "key passages: " + e.what());
    }
    out.push_back(std::move(topic));
  }
  return out;
}

}  // namespace lwd
