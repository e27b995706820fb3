#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reference.h"

namespace lwd {

// One topic of a topic list: "Faith|Heb 11:1-6; Rom 10:17".
struct TopicSpec {
  int line = 0;      // line of the list it came from, from 1
  std::string name;  // UTF-8, blanks at both ends removed
  std::vector<Reference> references;
};

class TopicListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a topic list: one topic a line, the name, "|" and its references;
// "#" starts a comment, and blank lines are skipped. Throws TopicListError
// naming the line for a line it cannot read.
std::vector<TopicSpec> ParseTopicList(std::string_view text);

// A topic list that ParseTopicList reads back: the comment lines (each given
// without its "# "), then one line per topic, LF line ends.
std::string FormatTopicList(const std::vector<std::string>& comments,
                            const std::vector<TopicSpec>& topics);

}  // namespace lwd
