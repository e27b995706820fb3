/*
 * Turns a list of topics into the index and data bytes of one data set. A topic passes through
 * name encoding and checking, expansion of its references to verses, cleaning and encoding of the
 * texts, and layout into records, which are appended to the data before its index line is written.
 * The running record count links the two outputs, so topics must be handled in order. Trouble with
 * one name or verse becomes a warning and the build goes on; a reference that cannot be expanded
 * or a record number past the limit throws BuildError, and no result is returned.
 */
#include "compiler.h"

#include <set>

#include "index_writer.h"
#include "layout.h"

namespace lwd {
namespace {

// Runs of blanks, tabs and line ends become one blank; none at either end.
std::string Squeezed(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      // A blank is added only after a non-blank, so leading ones vanish and a run shrinks to one;
      // at most one is left at the end for the last check to remove. "\n In \t the " becomes "In
      // the".
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

BuildResult CompileTopics(const std::vector<TopicSpec>& topics, VerseSource& source,
                          const Progress& progress) {
  BuildResult result;
  std::size_t records = 0;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    const TopicSpec& topic = topics[i];
    const std::string where =
        "line " + std::to_string(topic.line) + ": topic \"" + topic.name + "\"";
    if (progress) progress(i + 1, topics.size());
    // Only accepted topics count towards the limit, so those left out earlier take no place. With
    // 203 good topics the loop stops at i = 200 and reports that topic and the 2 after it.
    if (result.topics == kMaxTopics) {
      result.warnings.push_back(where + " and the " + std::to_string(topics.size() - i - 1) +
                                " after it are left out: the index holds " +
                                std::to_string(kMaxTopics) + " topics");
      break;
    }
    // The name is encoded before it is checked because the length limit applies to the encoded
    // bytes: an ellipsis character, for example, grows to three dots.
    const std::string name = result.text.encode(topic.name, false);
    if (const auto problem = NameProblem(name)) {
      result.warnings.push_back(where + " is left out: " + *problem);
      continue;
    }

    std::vector<Scripture> scriptures;
    // Shared by all references of this topic, so overlapping ones show a verse once, at its first
    // place. Another topic may show it again.
    std::set<VerseId> seen;
    for (const Reference& reference : topic.references) {
      std::vector<VerseId> verses;
      try {
        verses = ExpandReference(reference, source);
      } catch (const ReferenceError& e) {
        throw BuildError(where + ": " + e.what());
      }
      for (const VerseId& verse : verses) {
        // The verse is marked as seen before its text is read, so an empty verse cited twice gives
        // one warning.
        if (!seen.insert(verse).second) continue;
        const std::string text = Squeezed(source.verseText(verse));
        if (text.empty()) {
          result.warnings.push_back(where + ": " + VerseName(verse) +
                                    " has no text in the module and is left out");
          continue;
        }
        scriptures.push_back({VerseName(verse), result.text.encode(text, true)});
      }
    }
    if (scriptures.empty()) {
      result.warnings.push_back(where + " is left out: it has no verses");
      continue;
    }

    const TopicLayout layout = LayOutTopic(scriptures);
    if (layout.left > 0) {
      result.warnings.push_back(where + ": " + std::to_string(layout.left) + " of " +
                                std::to_string(scriptures.size()) +
                                " scriptures are left out: a topic holds " +
                                std::to_string(kMaxTopicRecords) + " records");
    }
    // Tested before anything is appended: with 32700 records written, 67 more still fit and 68
    // throw.
    if (records + layout.records.size() > kMaxRecords) {
      throw BuildError(where + " would end past record " + std::to_string(kMaxRecords) +
                       ", the last one the index can name; shorten the list");
    }
    // Records are numbered from 1 across the whole set: a first topic of 12 records gets 1 to 12
    // and the next starts at 13.
    const std::size_t first = records + 1;
    for (const auto& r : layout.records) result.data += r;
    records += layout.records.size();
    result.index += IndexLine(name, static_cast<int>(first), static_cast<int>(records));
    ++result.topics;
    result.scriptures += scriptures.size() - layout.left;
    result.scripturesLeft += layout.left;
  }
  return result;
}

}  // namespace lwd
