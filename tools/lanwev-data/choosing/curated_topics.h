#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bible/verse_source.h"
#include "choosing/curated_list.h"
#include "choosing/topic_choice.h"
#include "naves/naves.h"
#include "writing/topic_list_file.h"

namespace lwd {

// What was kept of one topic.
struct TopicCoverage {
  std::string name;
  std::size_t sections = 0;  // sections of its Nave's material that have scriptures
  std::size_t sectionsShown = 0;
  std::vector<std::string> sectionsLeft;  // headings of those not shown
  std::size_t verses = 0;                 // verses the material cites
  std::size_t scriptures = 0;
  std::size_t records = 0;
};

struct TopicChoiceResult {
  std::vector<ListedTopic> topics;
  std::vector<TopicCoverage> coverage;
  std::vector<std::string> warnings;
};

// The heading a section of Nave's shows: "IN CHRIST, EXEMPLIFIED" -> "In
// Christ, Exemplified", its slips mended ("one' s" -> "one's", "0F" ->
// "OF"), without the characters a topic list cannot hold, fitted to a
// heading record.
std::string SectionHeading(std::string_view navesHeading);

// The topics of the curated list, in its order, from the entries of
// Nave's. An entry without scriptures of its own takes the sections of the
// entries its cross-references name (the named section only, when the
// cross-reference names one), one level deep. Warns about a key missing
// from the module, a name the index cannot hold, a key passage that the
// entry does not cite, and references the Bible lacks.
TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const std::vector<CuratedTopic>& list, VerseSource& bible,
                                      const ChoiceLimits& limits = {});

}  // namespace lwd
