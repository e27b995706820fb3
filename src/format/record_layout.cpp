/*
 * Builds fixed-length heading records and recognises them again. HeadingTitle checks the whole
 * frame, while IsHeadingRecord looks just for "<", so a record can count as a heading and still
 * yield no title.
 */
#include "format/record_layout.h"

namespace lw {

std::string HeadingRecord(std::string_view title) {
  std::string framed = "< " + std::string(title.substr(0, kMaxHeadingLength)) + " >";
  for (char& c : framed) {
    if (c == kReferenceMarker) c = ' ';
  }
  // The cut above keeps framed within 50 bytes, so the subtraction cannot wrap. "Enjoined" frames
  // to 12 bytes and gets 19 blanks on either side.
  std::string record((kRecordLength - framed.size()) / 2, ' ');
  record += framed;
  record.resize(kRecordLength, ' ');
  return record;
}

std::optional<std::string> HeadingTitle(std::string_view record) {
  if (record.find(kReferenceMarker) != std::string_view::npos) return std::nullopt;
  const std::size_t first = record.find_first_not_of(' ');
  const std::size_t last = record.find_last_not_of(' ');
  // Five bytes, "< x >", is the shortest frame with a title; this also keeps title.front() below
  // off an empty view.
  if (first == std::string_view::npos || last - first < 4) return std::nullopt;
  const std::string_view framed = record.substr(first, last - first + 1);
  if (!framed.starts_with("< ") || !framed.ends_with(" >")) return std::nullopt;
  const std::string_view title = framed.substr(2, framed.size() - 4);
  if (title.find('<') != std::string_view::npos || title.front() == ' ') return std::nullopt;
  return std::string(title);
}

bool IsHeadingRecord(std::string_view record) {
  return record.find(kReferenceMarker) == std::string_view::npos &&
         record.find('<') != std::string_view::npos;
}

}  // namespace lw
