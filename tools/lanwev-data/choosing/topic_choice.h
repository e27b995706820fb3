#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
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

// A section of a topic: its heading as shown ("" for none: the part shown
// first, before any heading) and Nave's references for it, with what the
// choosing needs to know of it.
struct MaterialSection {
  std::string heading;
  std::vector<Reference> references;
  std::size_t headingRecords = 0;  // the heading records it takes when shown: 0, 1 or 2
  bool leads = false;              // it names one of the people the topic is about
  // Its turn in the first round: the sections the editor's list places, in
  // its order; then the entry's own, spread evenly over it (those that lead
  // first); then the generic ones ("Unclassified Scriptures Relating to").
  enum class Rank { Placed, Own, Generic };
  Rank rank = Rank::Own;
  int story = -1;  // the story these sections tell together, or -1
};

// What a topic is chosen from: its sections in the order shown, its key
// passages in the editor's order, and the verses the editor's list drops:
// never shown, whichever section cites them.
struct TopicMaterial {
  std::vector<MaterialSection> sections;
  std::vector<Reference> keyPassages;
  std::set<VerseId> dropped = {};
};

struct ChosenScriptures {
  ListedTopic topic;  // name and line left for the caller
  std::size_t records = 0;
  std::size_t scriptures = 0;
  std::vector<bool> shown;            // by section of the material
  std::vector<Reference> keyOutside;  // key passages that no section holds, shown first
  std::vector<Reference> keyUnshown;  // key passages with a verse that could not be shown
};

// Chooses a topic's scriptures within `budget` records, in three passes:
// 1. the key passages, always kept (up to limits.topicRecords), each verse
//    in the first section that cites it; then the first scripture of each
//    other section of a story that a key passage touches, also within
//    limits.topicRecords, so that the story is told whole;
// 2. a first round in which each section in turn gets its first scripture
//    (see MaterialSection::Rank); the sections of any other story get
//    theirs together or not at all;
// 3. further turns until the budget is spent, each to the section with the
//    most verses for the turns it has had.
// In a turn a section gives its next verse: of the references it cites, the
// one whose next verse uses the most words of the topic's name and the
// section's heading (`relevance`, when given), then the one that most
// entries cite, ties in Nave's order. Inside a range the verses that use
// those words come first, then the others in order; a turn gives at most
// limits.versesPerTurn verses of one range, and none that lacks those words
// after one that has them. A section whose next scripture does not fit gets
// no more. Inside each section the key passages are listed first, in the
// editor's order, then the other verses in Nave's order, each verse once.
// A dropped verse is passed over as if no section cited it. References are
// read in `versification`.
ChosenScriptures ChooseScriptures(const TopicMaterial& material, const Citations& citations,
                                  const RecordCost& cost, std::size_t budget,
                                  const ChoiceLimits& limits, const VerseSource& versification,
                                  const Relevance& relevance = {});

std::vector<std::size_t> AllotRecords(const std::vector<std::size_t>& needs,
                                      const ChoiceLimits& limits,
                                      const std::vector<std::size_t>& least = {});

}  // namespace lwd
