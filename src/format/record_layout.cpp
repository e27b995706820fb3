#include "format/record_layout.h"

namespace lw {

std::string HeadingRecord(std::string_view title) {
  std::string framed = "< " + std::string(title.substr(0, kMaxHeadingLength)) + " >";
  for (char& c : framed) {
    if (c == kReferenceMarker) c = ' ';
  }
  std::string record((kRecordLength - framed.size()) / 2, ' ');
  record += framed;
  record.resize(kRecordLength, ' ');
  return record;
}

bool IsHeadingRecord(std::string_view record) {
  return record.find(kReferenceMarker) == std::string_view::npos &&
         record.find('<') != std::string_view::npos;
}

}  // namespace lw
