#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// What was kept of one topic.
struct TopicCoverage {
  std::string name;
  std::size_t sections = 0;  // sections of its material (its own and those drawn in)
  std::size_t sectionsShown = 0;
  std::vector<std::string> sectionsLeft;     // headings of those the share had no room for
  std::vector<std::string> sectionsOmitted;  // headings of those the list leaves out
  std::vector<Reference> dropped;            // verses the list drops
  std::vector<Reference> keyUnplaced;        // key passages no section shown cites, shown first
  std::vector<Reference> keyUnshown;         // key passages not shown whole
  std::vector<std::string> lacking;          // verses left out: "Matt 17:21 (engWEB2015eb)"
  std::size_t verses = 0;                    // verses the material cites
  std::size_t scriptures = 0;
  std::size_t records = 0;
};

// The comment written above a topic in the topic list, or "" for a topic
// shown whole: "Peace: 2 of 3 sections, 5 of 11 verses, 7 records; left
// out: Of Mind; omitted by the list: ...; dropped by the list: Ps 4:2; key
// passages no section shown cites: Ps 9:9".
std::string CoverageNote(const TopicCoverage& coverage);

}  // namespace lwd
