#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "format/record_layout.h"

namespace lw {

// A passage holds a topic's records and the end line after them.
inline constexpr int kMaxRecordLines = static_cast<int>(kMaxTopicRecords);
inline constexpr int kPassageCapacity = kMaxRecordLines + 1;

// The lines of the loaded passage, 1 to 200; every other index reads as empty.
class PassageBuffer {
 public:
  const std::string& line(int index) const;
  void set(int index, std::string text);
  void erase();

 private:
  std::array<std::string, kPassageCapacity + 1> lines_{};
};

// The line that closes every passage.
std::string EndLine();

bool HoldsMarker(const std::string& line);
// The line with its first reference marker, if any, replaced by a blank.
std::string WithoutMarker(std::string line);

}  // namespace lw
