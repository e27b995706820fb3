/*
 * Adds up the records a topic would fill if nothing were cut. Sections and key passages share one
 * set of seen verses, so a verse costs records only where it first comes up.
 */
#include "choosing/topic_need.h"

#include <set>

namespace lwd {

TopicNeed NeedOf(const TopicMaterial& material, const VerseSource& versification,
                 const RecordCost& cost) {
  TopicNeed need;
  std::set<VerseId> seen;
  const auto count = [&](const VerseId& v) {
    if (material.dropped.contains(v) || !seen.insert(v).second) return std::size_t{0};
    const std::size_t n = cost(v);
    if (n == 0) need.lacking.push_back(v);
    need.verses += n > 0 ? 1 : 0;
    return n;
  };
  for (const auto& s : material.sections) {
    std::size_t records = 0;
    for (const Reference& r : s.references) {
      for (const VerseId& v : ExpandOrNone(r, versification)) records += count(v);
    }
    // New verses of 2 and 3 records under a heading of 1 add 6; a section of repeats adds nothing.
    need.records += records + (records > 0 ? s.headingRecords : 0);
  }
  // Key passages that no section cites take room of their own.
  for (const Reference& r : material.keyPassages) {
    // Counted before the sections, these verses would be seen already there and could cost a
    // section its heading.
    for (const VerseId& v : ExpandOrNone(r, versification)) need.records += count(v);
  }
  return need;
}

}  // namespace lwd
