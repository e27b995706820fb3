/*
 * Builds a topic's note in one line: the counts come first, then a part for each list that is not
 * empty, so a reader sees only what applies.
 */
#include "choosing/coverage.h"

namespace lwd {
namespace {

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  // The separator goes before each item but the first: "A" and "B" give "A; B".
  for (const auto& item : items) out += (out.empty() ? "" : "; ") + item;
  return out;
}

}  // namespace

std::string CoverageNote(const TopicCoverage& c) {
  // Equal counts alone do not silence the note: a verse dropped by the list, or a key passage not
  // shown, still has to be reported.
  const bool whole = c.sectionsShown == c.sections && c.scriptures == c.verses;
  if (whole && c.sectionsOmitted.empty() && c.dropped.empty() && c.keyUnplaced.empty() &&
      c.keyUnshown.empty() && c.lacking.empty())
    return "";
  std::string note = c.name + ": " + std::to_string(c.sectionsShown) + " of " +
                     std::to_string(c.sections) + " sections, " + std::to_string(c.scriptures) +
                     " of " + std::to_string(c.verses) + " verses, " + std::to_string(c.records) +
                     " records";
  if (!c.sectionsLeft.empty()) note += "; left out: " + Joined(c.sectionsLeft);
  if (!c.sectionsOmitted.empty()) note += "; omitted by the list: " + Joined(c.sectionsOmitted);
  if (!c.dropped.empty()) note += "; dropped by the list: " + FormatReferences(c.dropped);
  if (!c.keyUnplaced.empty()) {
    note += "; key passages no section shown cites: " + FormatReferences(c.keyUnplaced);
  }
  if (!c.keyUnshown.empty()) note += "; key passages not shown: " + FormatReferences(c.keyUnshown);
  if (!c.lacking.empty()) note += "; not in every Bible: " + Joined(c.lacking);
  return note;
}

}  // namespace lwd
