#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lwd {

inline constexpr std::size_t kRecordLength = 50;
inline constexpr char kReferenceMarker = '\xff';
// A passage holds at most 199 records, so that its end line fits the browser.
inline constexpr std::size_t kMaxTopicRecords = 199;
// Record numbers are signed 16-bit.
inline constexpr std::size_t kMaxRecords = 32767;

// One scripture, in code page 437: its reference ("Heb 11:1") and its text.
struct Scripture {
  std::string reference;
  std::string text;
};

// The records of one scripture: a reference line (the marker, the reference,
// a blank and the first words of the text) and the text word-wrapped into the
// records after it, each padded with blanks to 50 bytes. A word longer than a
// record is cut across records.
std::vector<std::string> LayOutScripture(const Scripture& scripture);

struct TopicLayout {
  std::vector<std::string> records;
  std::size_t left = 0;  // scriptures left out because they did not fit
};

// The records of a topic's scriptures in order, up to `maxRecords`; a
// scripture that does not fit whole is left out, and so is every one after it.
TopicLayout LayOutTopic(const std::vector<Scripture>& scriptures,
                        std::size_t maxRecords = kMaxTopicRecords);

}  // namespace lwd
