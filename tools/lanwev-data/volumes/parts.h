#pragma once

#include <cstddef>
#include <vector>

#include "format/record_layout.h"

namespace lwd {

// What splitting an entry needs of each of its sections: the records its
// heading takes (0 for none), its "See" lines (a record each) and the
// records of each of its scriptures, in order.
struct SectionCost {
  std::size_t heading = 0;
  std::size_t see = 0;
  std::vector<std::size_t> scriptures;
};

// A run of one section's scriptures within a part: [first, last). `opens`
// says that the run is the start of its section, so its "See" lines come
// with it; every run is laid out under the section's heading.
struct PartRun {
  std::size_t section = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  bool opens = true;
  bool operator==(const PartRun&) const = default;
};

using Part = std::vector<PartRun>;

// The records of one run.
std::size_t RunRecords(const SectionCost& section, const PartRun& run);

// Splits an entry's sections, in order, into parts of at most `room`
// records. A section that fits in a part is never split: it goes into the
// current part when it fits there, else it starts the next one. A larger
// section starts in the current part when its heading, its "See" lines and
// its first scripture fit there, fills it, and continues in the next parts,
// each of which opens with its heading again. Sections that hold nothing
// are passed over. Throws std::invalid_argument for a scripture that does
// not fit in a part under its heading.
std::vector<Part> SplitIntoParts(const std::vector<SectionCost>& sections,
                                 std::size_t room = lw::kMaxTopicRecords);

}  // namespace lwd
