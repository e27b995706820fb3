#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "writing/cp437_text.h"
#include "writing/layout.h"
#include "writing/topic_list_file.h"

namespace lwd {

// What stops a build: one problem, or several, one a line in what().
class BuildError : public std::runtime_error {
 public:
  explicit BuildError(const std::string& problem)
      : std::runtime_error(problem), problems{problem} {}
  explicit BuildError(const std::vector<std::string>& list)
      : std::runtime_error(Joined(list)), problems(list) {}

  std::vector<std::string> problems;

 private:
  static std::string Joined(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& p : list) text += (text.empty() ? "" : "\n") + p;
    return text;
  }
};

struct BuildResult {
  std::string index;  // LANWEV.INX
  std::string data;   // LANWEV.DTA
  std::vector<std::string> warnings;
  std::size_t topics = 0;
  std::size_t scriptures = 0;
  std::size_t scripturesLeft = 0;  // left out by the 199-record limit
  std::size_t sections = 0;        // headed sections of the list
  std::size_t sectionsShown = 0;   // of those, the ones that got a heading record
  Cp437Text text;                  // what the code page mapping replaced
};

// Called before each topic: its number from 1 and the number of topics.
using Progress = std::function<void(std::size_t, std::size_t)>;

// The scripture of one verse as a data file holds it: its reference line's
// reference and its text with runs of blanks squeezed, in code page 437.
// The text is empty when the source has none.
Scripture VerseScripture(const VerseId& verse, VerseSource& source, Cp437Text& text);

// Compiles topics into an index and a data file. Each topic's verses, in the
// order of its references and each verse once, are laid out one scripture
// each, its sections' under their heading records. Topics past the 200th and
// names that the index cannot hold are left out, and scriptures past a
// topic's 199th record are left out, each with a warning naming the topic.
// Throws BuildError naming, by line, topic and reference, every reference
// that the source does not have, or for a data file that outgrows 32767
// records.
BuildResult CompileTopics(const std::vector<ListedTopic>& topics, VerseSource& source,
                          const Progress& progress = {});

}  // namespace lwd
