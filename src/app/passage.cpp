/*
 * Reads the current topic's records into the passage buffer, counts those that hold a reference
 * marker, and shows the first page. OpenDataFile must have opened channel 1 before LoadPassage
 * reads from it. The endLine set here bounds scrolling, printing and saving.
 */
#include "app/passage.h"

#include <algorithm>

#include "app/browser.h"

namespace lw {

const std::string& PassageBuffer::line(int index) const {
  static const std::string kEmpty;
  // Slot 0 exists but stays unused, so an index needs no shift.
  if (index < 1 || index > kPassageCapacity) return kEmpty;
  return lines_[static_cast<std::size_t>(index)];
}

void PassageBuffer::set(int index, std::string text) {
  if (index < 1 || index > kPassageCapacity) return;
  lines_[static_cast<std::size_t>(index)] = std::move(text);
}

void PassageBuffer::erase() {
  for (auto& line : lines_) line.clear();
}

std::string EndLine() {
  return std::string(14, ' ') + "< End of Scriptures >" + std::string(16, ' ');
}

bool HoldsMarker(const std::string& line) {
  return line.find(static_cast<char>(kReferenceMarker)) != std::string::npos;
}

std::string WithoutMarker(std::string line) {
  const auto marker = line.find(static_cast<char>(kReferenceMarker));
  // A blank rather than a removal keeps the later columns in place.
  if (marker != std::string::npos) line[marker] = ' ';
  return line;
}

void Browser::OpenDataFile() {
  con.files().openRecords(kFileChannel1, dataPath + kDataFileName, kRecordLength);
}

State Browser::LoadPassage() {
  const TopicEntry& entry = Topic(currentTopic);
  if (currentTopic < 1 || currentTopic > topicCount) return State::TopicLoop;
  referenceCount = 0;
  int j = 1;
  const int first = entry.firstRecord;
  // The buffer holds 199 record lines and the end line; a longer range loads its first 199.
  const int last = std::min<int>(entry.lastRecord, first + kMaxRecordLines - 1);
  for (int r = first; r <= last; ++r) {
    // The added blanks keep even an empty record from being an empty line, at which DrawPage would
    // stop.
    std::string line = con.files().readRecord(kFileChannel1, r) + "   ";
    if (HoldsMarker(line)) ++referenceCount;
    passage.set(j, std::move(line));
    ++j;
  }
  passage.set(j, EndLine());
  endLine = static_cast<std::int16_t>(j);
  ShowPaneChange(FirstPage());
  return State::CommandLoop;
}

}  // namespace lw
