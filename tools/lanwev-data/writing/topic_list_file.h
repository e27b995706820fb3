#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// A headed part of a topic: "<Enjoined> Exod 14:13; Josh 1:9".
struct TopicSection {
  std::string heading;  // UTF-8, blanks at both ends removed
  std::vector<Reference> references;
  bool operator==(const TopicSection&) const = default;
};

// One topic of a topic list: "Faith|Heb 11:1-6; Rom 10:17", and the headed
// sections on the lines after it.
struct ListedTopic {
  int line = 0;                       // line of the list it came from, from 1
  std::string name;                   // UTF-8, blanks at both ends removed
  std::vector<Reference> references;  // shown first, under no heading
  std::vector<TopicSection> sections;
  std::string note;  // written as a comment line above the topic; never read back
};

class TopicListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a topic list: one topic a line, the name, "|" and its references;
// a line that begins with "<" and holds no "|" is a section of the topic
// above it: the heading up to ">", then the section's references. "#"
// starts a comment, and blank lines are skipped. A topic needs references
// of its own or at least one section. Throws TopicListError naming the line
// for a line it cannot read.
std::vector<ListedTopic> ParseTopicList(std::string_view text);

// A topic list that ParseTopicList reads back: the comment lines (each given
// without its "# "), then each topic: its note as a comment, its line and
// one indented line per section, LF line ends.
std::string FormatTopicList(const std::vector<std::string>& comments,
                            const std::vector<ListedTopic>& topics);

// A module a topic list was made from, and its version ("engKJV2006eb", "14.3").
struct MadeFrom {
  std::string module;
  std::string version;
  bool operator==(const MadeFrom&) const = default;
};

// The comment line, without its "# ", that names the modules a list was made
// from: "Modules: engKJV2006eb 14.3, Nave 3.0".
std::string ModulesComment(const std::vector<MadeFrom>& modules);

// The modules a list's comment names; none when it has no such comment.
std::vector<MadeFrom> ModulesMadeFrom(std::string_view list);

// Why a list cannot be made again byte for byte from the modules installed
// now: each module whose installed version (from `installed`; empty when
// the module is not installed) is not the one the list was made from, as
// "engKJV2006eb 22.29 is installed, the list was made from 14.3". Empty when
// every version is the one it was made from.
std::string VersionsDiffer(const std::vector<MadeFrom>& madeFrom,
                           const std::function<std::string(const std::string&)>& installed);

}  // namespace lwd
