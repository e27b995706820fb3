/*
 * Reads and writes the text form of a topic list, and records which module versions a list was
 * made from. ParseTopicList goes line by line: a line with a bar opens a topic, and a line
 * starting with "<" adds a section to the latest one. The first fault throws a TopicListError that
 * names its line. ModulesComment and ModulesMadeFrom write and read the same comment line, whose
 * result VersionsDiffer compares with what is installed.
 */
#include "writing/topic_list_file.h"

#include "text_lines.h"

namespace lwd {
namespace {

// A topic's sections come on later lines, so this can be judged only once the next topic starts or
// the text ends.
void NeedsContent(const ListedTopic& topic) {
  if (topic.references.empty() && topic.sections.empty()) {
    throw TopicListError("line " + std::to_string(topic.line) + ": topic \"" + topic.name +
                         "\" has no references");
  }
}

std::vector<Reference> References(std::string_view text, const std::string& prefix) {
  try {
    return ParseReferences(text);
  } catch (const ReferenceError& e) {
    throw TopicListError(prefix + e.what());
  }
}

TopicSection ReadSection(std::string_view line, const std::string& prefix) {
  // The caller has made sure that the line starts with "<", so close is at least 1 and the heading
  // lies between the two signs.
  const std::size_t close = line.find('>');
  if (close == std::string_view::npos) {
    throw TopicListError(prefix + "a section heading ends with \">\"");
  }
  TopicSection section;
  section.heading = TrimBlanks(line.substr(1, close - 1));
  if (section.heading.empty()) throw TopicListError(prefix + "the section has no heading");
  if (section.heading.find('<') != std::string::npos) {
    throw TopicListError(prefix + "a section heading cannot hold \"<\"");
  }
  section.references = References(line.substr(close + 1), prefix);
  if (section.references.empty()) {
    throw TopicListError(prefix + "section \"" + section.heading + "\" has no references");
  }
  return section;
}

}  // namespace

std::vector<ListedTopic> ParseTopicList(std::string_view text) {
  std::vector<ListedTopic> topics;
  ForEachLine(text, [&](int lineNumber, std::string_view line) {
    // A "#" starts a comment wherever it stands, so names, headings and references cannot hold
    // one.
    line = TrimBlanks(line.substr(0, line.find('#')));
    if (line.empty()) return;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t bar = line.find('|');
    // The bar decides first: a line that starts with "<" but holds a bar is read as a topic.
    if (bar == std::string_view::npos && line.front() == '<') {
      if (topics.empty()) throw TopicListError(prefix + "a section comes before any topic");
      topics.back().sections.push_back(ReadSection(line, prefix));
      return;
    }
    if (bar == std::string_view::npos) {
      throw TopicListError(prefix + "expected a name, \"|\" and references");
    }
    if (!topics.empty()) NeedsContent(topics.back());
    ListedTopic topic;
    topic.line = lineNumber;
    topic.name = TrimBlanks(line.substr(0, bar));
    if (topic.name.empty()) throw TopicListError(prefix + "the topic has no name");
    // The references may be empty here, as long as a section follows before the next topic.
    topic.references = References(line.substr(bar + 1), prefix);
    topics.push_back(std::move(topic));
  });
  if (!topics.empty()) NeedsContent(topics.back());
  return topics;
}

std::string FormatTopicList(const std::vector<std::string>& comments,
                            const std::vector<ListedTopic>& topics) {
  std::string out;
  // Comments and notes go out as "#" lines, which ParseTopicList skips, so they do not come back
  // when the list is parsed.
  for (const auto& c : comments) out += c.empty() ? "#\n" : "# " + c + "\n";
  for (const auto& t : topics) {
    if (!t.note.empty()) out += "# " + t.note + "\n";
    out += t.name + '|' + FormatReferences(t.references) + '\n';
    for (const auto& s : t.sections) {
      out += "  <" + s.heading + "> " + FormatReferences(s.references) + '\n';
    }
  }
  return out;
}

namespace {
constexpr std::string_view kModulesComment = "# Modules: ";
}  // namespace

std::string ModulesComment(const std::vector<MadeFrom>& modules) {
  // The leading "# " is dropped because FormatTopicList puts it before each comment; with it, the
  // line matches what ModulesMadeFrom looks for.
  std::string line(kModulesComment.substr(2));
  for (std::size_t i = 0; i < modules.size(); ++i) {
    line += (i == 0 ? "" : ", ") + modules[i].module + " " + modules[i].version;
  }
  return line;
}

std::vector<MadeFrom> ModulesMadeFrom(std::string_view list) {
  std::vector<MadeFrom> modules;
  bool found = false;
  ForEachLine(list, [&](int, std::string_view line) {
    // Only the first such line counts, and it must start with the prefix exactly, without an
    // indent.
    if (found || !line.starts_with(kModulesComment)) return;
    found = true;
    line.remove_prefix(kModulesComment.size());
    while (!line.empty()) {
      const std::size_t comma = line.find(',');
      const std::string_view item = TrimBlanks(line.substr(0, comma));
      line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
      const std::size_t blank = item.find(' ');
      // An entry without a version is passed over. The first blank ends the module's name, so "A
      // 1.0 beta" gives "A" and "1.0 beta".
      if (blank == std::string_view::npos) continue;
      modules.push_back(
          {std::string(item.substr(0, blank)), std::string(TrimBlanks(item.substr(blank + 1)))});
    }
  });
  return modules;
}

std::string VersionsDiffer(const std::vector<MadeFrom>& madeFrom,
                           const std::function<std::string(const std::string&)>& installed) {
  std::string differ;
  for (const auto& m : madeFrom) {
    // An empty string from installed means that the module is absent. Versions are compared as
    // text, so "1.0" and "1.00" differ; an empty result means that no difference was found.
    const std::string now = installed(m.module);
    if (now == m.version) continue;
    differ += differ.empty() ? "" : "; ";
    differ += m.module + (now.empty() ? " is not installed" : " " + now + " is installed") +
              ", the list was made from " + m.version;
  }
  return differ;
}

}  // namespace lwd
