#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

struct TopicEntry {
  std::string name;
  std::int16_t firstRecord = 0;
  std::int16_t lastRecord = 0;
};

inline constexpr int kMaxTopics = 200;
// Rows 1 to 200; row 0 is unused. Rows above the topic count are empty.
using TopicTable = std::array<TopicEntry, kMaxTopics + 1>;

// One entry of the index split at "|": the name, then the first and last record.
TopicEntry ParseIndexEntry(std::string_view entry);

// The number at the start of a field, as the index reader reads numbers:
// blanks, tabs, CR and LF are ignored; sign, digits, point and an exponent
// with E or D; &H hexadecimal, &O or & and a digit octal; no number gives 0.
// Rounded half to even and held to the signed 16-bit range.
std::int16_t ConvertNumber(std::string_view field);

}  // namespace lw
