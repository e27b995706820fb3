#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "writing/layout.h"
#include "writing/topic_list_file.h"

namespace lwd {

struct ChoiceLimits {
  std::size_t maxTopics = 200;
  std::size_t maxScriptures = 0;  // a topic's scriptures at most; 0: no limit of its own
  std::size_t totalRecords = kMaxRecords;
  std::size_t topicRecords = kMaxTopicRecords;
  std::size_t floorRecords = 60;  // what a small topic gets at least, when it has that much
  std::size_t versesPerTurn = 3;  // what a range gives a section in one turn
};

// How many Nave's entries cite each verse.
using Citations = std::map<VerseId, std::size_t>;

// Records a verse takes in the data file; 0 for a verse without text.
using RecordCost = std::function<std::size_t(const VerseId&)>;

// How well a verse speaks to a section of the topic: how many of the words
// of the topic's name and the section's heading it uses.
using Relevance = std::function<std::size_t(const VerseId&, std::size_t section)>;

// What a topic is chosen from: its sections in Nave's order (a heading of ""
// is shown without a heading record) and its key passages.
struct TopicMaterial {
  std::vector<TopicSection> sections;
  std::vector<Reference> keyPassages;
  // By section: it names one of the people the topic is about, and so has
  // its turn before the others in each round (missing: false).
  std::vector<bool> leads;
};

struct ChosenScriptures {
  ListedTopic topic;  // name and line left for the caller
  std::size_t records = 0;
  std::size_t scriptures = 0;
  std::vector<bool> shown;            // by section of the material
  std::vector<Reference> keyOutside;  // key passages that no section holds
};

// Chooses a topic's scriptures within `budget` records, in three passes:
// the key passages, always kept (up to limits.topicRecords), each in the
// first section that cites it; then turns over the sections, each giving a
// section its next scripture: a first round for every section (those that
// `leads` marks first, the others spread evenly over the entry), then each
// turn to the section with the most verses for the turns it has had; inside a section the next one
// is the verse that uses the most words of the topic's name and the section's heading
// (`relevance`, when given), then the one that most entries cite, ties in
// Nave's order; a range gives at most limits.versesPerTurn verses a turn. A section whose next
// scripture does not fit gets no more. The chosen verses are listed under their sections in Nave's
// order, each once. References are read in `versification`.
ChosenScriptures ChooseScriptures(const TopicMaterial& material, const Citations& citations,
                                  const RecordCost& cost, std::size_t budget,
                                  const ChoiceLimits& limits, const VerseSource& versification,
                                  const Relevance& relevance = {});

// Shares limits.totalRecords out over topics that would take `needs`
// records to show whole: each gets at most its need and limits.topicRecords,
// at least limits.floorRecords (or its need, when smaller), and in between a
// share in proportion to its need.
// `least`, when given, raises a topic's floor to what it must keep (its key
// passages).
std::vector<std::size_t> AllotRecords(const std::vector<std::size_t>& needs,
                                      const ChoiceLimits& limits,
                                      const std::vector<std::size_t>& least = {});

}  // namespace lwd
