/*
 * Turns a list of topics into the text of an index and a data file, both held in memory in a
 * BuildResult. CompileTopics first loads the wanted verse texts through ReadAhead, then takes the
 * topics in list order: a TopicBuilder expands references into scriptures, LayOutSections turns
 * those into records, and the records and one index line are appended. The running record count
 * ties the two outputs together, since an index line holds its topic's first and last record
 * numbers. Limits and empty texts give warnings, while missing references are gathered and thrown
 * together after the loop.
 */
#include "writing/compiler.h"

#include <map>
#include <set>

#include "format/index_entry.h"
#include "writing/layout.h"

namespace lwd {
namespace {

// Runs of blanks, tabs and line ends become one blank; none at either end.
std::string Squeezed(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      // A blank is written only after a character that is not one, so leading blanks vanish and at
      // most one can trail, which is removed after the loop: " a \t b " becomes "a b".
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The texts of a source, read ahead in the Bible's order (which a module
// reads fastest) for the verses that the topics name.
class ReadAhead : public VerseSource {
 public:
  ReadAhead(const std::vector<ListedTopic>& topics, VerseSource& source) : source_(source) {
    std::set<VerseId> wanted;
    const auto add = [&](const std::vector<Reference>& references) {
      // A reference the source lacks is named when its topic is laid out.
      for (const Reference& r : references) {
        for (const VerseId& v : ExpandOrNone(r, source)) wanted.insert(v);
      }
    };
    for (const ListedTopic& t : topics) {
      add(t.references);
      for (const TopicSection& s : t.sections) add(s.references);
    }
    // The set holds each verse once and in VerseId order, so a verse that several topics name is
    // read from the source once here and served from texts_ afterwards.
    for (const VerseId& v : wanted) texts_.emplace(v, source.verseText(v));
  }
  int chapterCount(int book) const override { return source_.chapterCount(book); }
  int verseCount(int book, int chapter) const override { return source_.verseCount(book, chapter); }
  std::string verseText(const VerseId& verse) override {
    const auto it = texts_.find(verse);
    // A verse that was not read ahead still gets its text from the source, but it is not kept.
    return it == texts_.end() ? source_.verseText(verse) : it->second;
  }

 private:
  VerseSource& source_;
  std::map<VerseId, std::string> texts_;
};

// Lays out one topic's sections; the references the source lacks go to
// `unreadable`, each named with the topic.
class TopicBuilder {
 public:
  // The builder keeps references to its arguments, so they must outlive it. It serves a single
  // topic, because seen_ is never cleared.
  TopicBuilder(const std::string& where, VerseSource& source, BuildResult& result,
               std::vector<std::string>& unreadable)
      : where_(where), source_(source), result_(result), unreadable_(unreadable) {}

  Section section(std::string heading, const std::vector<Reference>& references) {
    Section out{result_.text.encode(heading, false), {}};
    for (const Reference& reference : references) {
      std::vector<VerseId> verses;
      try {
        verses = ExpandReference(reference, source_);
      } catch (const ReferenceError& e) {
        // The reason names the verse that is missing; name the reference too
        // when it is more than that verse.
        const std::string named = FormatReferences({reference});
        const std::string why = e.what();
        unreadable_.push_back(where_ + ": " + (why.starts_with(named + " ") ? "" : named + ": ") +
                              why);
        // Only this reference is skipped; the rest of the topic is still expanded, so one build
        // can name several missing references.
        continue;
      }
      for (const VerseId& verse : verses) {
        // seen_ spans the topic's sections: a verse listed before the first heading and again
        // under one stays only at its first place. It is marked before its text is looked at, so
        // an empty verse warns once in a topic.
        if (!seen_.insert(verse).second) continue;
        Scripture scripture = VerseScripture(verse, source_, result_.text);
        if (scripture.text.empty()) {
          result_.warnings.push_back(where_ + ": " + scripture.reference +
                                     " has no text in the module and is left out");
          continue;
        }
        out.scriptures.push_back(std::move(scripture));
      }
    }
    return out;
  }

 private:
  const std::string& where_;
  VerseSource& source_;
  BuildResult& result_;
  std::vector<std::string>& unreadable_;
  std::set<VerseId> seen_;
};

}  // namespace

Scripture VerseScripture(const VerseId& verse, VerseSource& source, Cp437Text& text) {
  const std::string plain = Squeezed(source.verseText(verse));
  return {VerseName(verse), plain.empty() ? std::string() : text.encode(plain, true)};
}

BuildResult CompileTopics(const std::vector<ListedTopic>& topics, VerseSource& bible,
                          const Progress& progress) {
  BuildResult result;
  ReadAhead source(topics, bible);
  std::vector<std::string> unreadable;
  std::size_t records = 0;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    const ListedTopic& topic = topics[i];
    const std::string where =
        "line " + std::to_string(topic.line) + ": topic \"" + topic.name + "\"";
    if (progress) progress(i + 1, topics.size());
    // This counts topics written, not topics read, so one left out for its name or for lack of
    // verses takes up no place. With 203 usable topics and a limit of 200, i is 200 here and the
    // warning speaks of 2 after it.
    if (result.topics == lw::kMaxTopics) {
      result.warnings.push_back(where + " and the " + std::to_string(topics.size() - i - 1) +
                                " after it are left out: the index holds " +
                                std::to_string(lw::kMaxTopics) + " topics");
      break;
    }
    const std::string name = result.text.encode(topic.name, false);
    // The encoded name is checked, as its bytes are what the index line gets. A topic dropped here
    // never reaches the builder, so its missing references are not reported.
    if (const auto problem = lw::NameProblem(name)) {
      result.warnings.push_back(where + " is left out: " + *problem);
      continue;
    }

    TopicBuilder builder(where, source, result, unreadable);
    std::vector<Section> sections;
    sections.push_back(builder.section("", topic.references));
    for (const TopicSection& s : topic.sections) {
      sections.push_back(builder.section(s.heading, s.references));
      if (HeadingIsCut(sections.back().heading)) {
        result.warnings.push_back(
            where + ": the heading \"" + s.heading + "\" does not fit two heading records of " +
            std::to_string(kMaxHeadingLength) + " characters and is cut; give it a short form");
      }
    }
    std::size_t count = 0;
    for (const Section& s : sections) count += s.scriptures.size();
    if (count == 0) {
      result.warnings.push_back(where + " is left out: it has no verses");
      continue;
    }

    const TopicLayout layout = LayOutSections(sections);
    if (layout.left > 0) {
      result.warnings.push_back(where + ": " + std::to_string(layout.left) + " of " +
                                std::to_string(count) + " scriptures are left out: a topic holds " +
                                std::to_string(kMaxTopicRecords) + " records");
    }
    if (records + layout.records.size() > kMaxRecords) {
      throw BuildError(where + " would end past record " + std::to_string(kMaxRecords) +
                       ", the last one the index can name; shorten the list");
    }
    // Record numbers start at 1 and both ends are included: with 12 records written and 5 more
    // laid out, the index line gets 13 and 17.
    const std::size_t first = records + 1;
    for (const auto& r : layout.records) result.data += r;
    result.sectionsShown += layout.headings;
    records += layout.records.size();
    result.index += lw::IndexLine(name, static_cast<int>(first), static_cast<int>(records));
    result.sections += topic.sections.size();
    ++result.topics;
    result.scriptures += count - layout.left;
    result.scripturesLeft += layout.left;
  }
  // Thrown only after the loop so that a single error lists all the references gathered; the
  // partly filled result is then lost.
  if (!unreadable.empty()) throw BuildError(unreadable);
  return result;
}

}  // namespace lwd
