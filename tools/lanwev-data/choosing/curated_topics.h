#pragma once

#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "choosing/coverage.h"
#include "choosing/curated_list.h"
#include "choosing/topic_choice.h"
#include "choosing/verse_cache.h"
#include "naves/naves.h"
#include "naves/section_heading.h"
#include "writing/topic_list_file.h"

namespace lwd {

struct TopicChoiceResult {
  std::vector<ListedTopic> topics;
  std::vector<TopicCoverage> coverage;
  std::vector<std::string> warnings;
};

// The topics of the editor's list, in its order, from the entries of
// Nave's: each topic's sections as its directives place them (GatherTopic),
// its scriptures chosen within its share of the records (ChooseScriptures),
// a verse speaking to a section when it uses the words of the topic's name
// (or of its words line) and of the section's heading.
// Records are counted with the longest of each verse's texts in `bibles`,
// and only verses that every one of them has are chosen, so that the
// topic list is the same for each of them. Warns about a name the index
// cannot hold, a key passage that no section shown cites, references the
// Bibles lack, and a topic whose share holds none of its scriptures; throws
// CuratedListError, one line a problem, for keys and headings that name
// nothing in Nave's.
TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const CuratedList& list,
                                      const std::vector<NamedBible>& bibles,
                                      const ChoiceLimits& limits = {});

// The same for one Bible.
TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const CuratedList& list, VerseSource& bible,
                                      const ChoiceLimits& limits = {});

}  // namespace lwd
