/*
 * Words a "See" cross-reference and fits it into one fixed-length record. The topic name and
 * volume are kept ahead of the section name, which is shortened first.
 */
#include "volumes/see_lines.h"

#include "format/record_layout.h"
#include "naves/naves.h"
#include "volumes/naming.h"

namespace lwd {

std::string SeeLineText(const SeeLine& line, const std::optional<SeeTarget>& target,
                        const std::string& entryName, std::size_t volume) {
  const std::string head = "See " + (target ? target->name : entryName);
  const std::string tail =
      target && target->volume != volume ? " (volume " + std::to_string(target->volume) + ")" : "";
  const std::string section = TitleCase(line.section);
  std::string text = head + (section.empty() ? "" : ", " + section) + tail;
  if (text.size() <= lw::kRecordLength) return text;
  constexpr std::string_view kCut = "...";
  // The 2 is for the ", " before the section. Testing before subtracting keeps the unsigned room
  // from wrapping round.
  const std::size_t fixed = head.size() + 2 + tail.size() + kCut.size();
  const std::size_t room = fixed < lw::kRecordLength ? lw::kRecordLength - fixed : 0;
  const std::string cut = room > 0 ? ShortenedName(section, room) : "";
  // With no room for any of the section, it is dropped and the rest is cut to the record.
  return cut.empty() ? (head + tail).substr(0, lw::kRecordLength)
                     : head + ", " + cut + std::string(kCut) + tail;
}

std::string SeeRecord(std::string text) {
  // Text longer than a record would be cut here as well.
  text.resize(lw::kRecordLength, ' ');
  return text;
}

}  // namespace lwd
