/*
 * Packs the sections of an entry into parts by counting records, without seeing any text. Sections
 * are taken in order and `used` follows how full the last part is; a section too large for one
 * part is cut between scriptures, and its heading is paid for again in each part it reaches.
 */
#include "volumes/parts.h"

#include <stdexcept>

namespace lwd {

// An empty run still costs its heading and, when it opens the section, its "See" lines.
std::size_t RunRecords(const SectionCost& section, const PartRun& run) {
  std::size_t records = section.heading + (run.opens ? section.see : 0);
  for (std::size_t i = run.first; i < run.last; ++i) records += section.scriptures[i];
  return records;
}

std::vector<Part> SplitIntoParts(const std::vector<SectionCost>& sections, std::size_t room) {
  std::vector<Part> parts;
  std::size_t used = 0;  // records of the last part
  const auto startPart = [&] {
    parts.emplace_back();
    used = 0;
  };
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const SectionCost& section = sections[s];
    const std::size_t count = section.scriptures.size();
    if (count == 0 && section.see == 0) continue;
    const PartRun whole{s, 0, count, true};
    const std::size_t records = RunRecords(section, whole);
    if (records <= room) {
      if (parts.empty() || used + records > room) startPart();
      parts.back().push_back(whole);
      used += records;
      continue;
    }
    if (count == 0) throw std::invalid_argument("a section's See lines take more than a part");
    PartRun run{s, 0, 0, true};
    std::size_t runRecords = section.heading + section.see;
    // A fresh part is tried first; if the opening does not fit there either, no part can hold it.
    if (parts.empty() || used + runRecords + section.scriptures.front() > room) startPart();
    if (runRecords + section.scriptures.front() > room) {
      throw std::invalid_argument(
          "a section's heading, See lines and first scripture take more "
          "than a part");
    }
    // With room 10, a heading of 2 and scriptures of 4, 4 and 4, the first two fill a part (2 + 4
    // + 4) and the third opens the next at 2 + 4 = 6.
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t cost = section.scriptures[i];
      if (used + runRecords + cost > room) {
        if (run.last > run.first) parts.back().push_back(run);
        startPart();
        run = PartRun{s, i, i, false};
        runRecords = section.heading;
        if (runRecords + cost > room) {
          throw std::invalid_argument("a scripture of " + std::to_string(cost) +
                                      " records does not fit in a part under its heading");
        }
      }
      run.last = i + 1;
      runRecords += cost;
    }
    parts.back().push_back(run);
    // startPart set `used` to 0 at each break, so this adds only the run in the last part.
    used += runRecords;
  }
  return parts;
}

}  // namespace lwd
