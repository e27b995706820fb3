#pragma once

#include <cstddef>
#include <vector>

#include "bible/verse_source.h"
#include "choosing/topic_choice.h"

namespace lwd {

// What a topic would take shown whole.
struct TopicNeed {
  std::size_t records = 0;       // its scriptures and headings
  std::size_t verses = 0;        // the verses it cites that have text, each once
  std::vector<VerseId> lacking;  // verses it cites that a Bible has no text for
};

// The need of a topic's material: each verse its sections cite once, a
// heading for each section with a verse, and the key passages no section
// cites; not the verses it drops. `cost` gives 0 for a verse without text.
TopicNeed NeedOf(const TopicMaterial& material, const VerseSource& versification,
                 const RecordCost& cost);

}  // namespace lwd
