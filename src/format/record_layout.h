#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// LANWEV.DTA is a run of fixed records, counted from 1, in code page 437.
inline constexpr std::size_t kRecordLength = 50;
// Record numbers are signed 16-bit.
inline constexpr std::size_t kMaxRecords = 32767;
// A topic's range holds at most 199 records, so that the browser's end line
// follows them in a passage of 200 lines.
inline constexpr std::size_t kMaxTopicRecords = 199;

// The byte that marks a reference line, the first record of a scripture; a
// passage counts its scriptures by it.
inline constexpr char kReferenceMarker = '\xff';

// A heading record names the section of a topic whose scriptures follow it:
// "< Enjoined >" centred in the record, as the browser's end line is, and no
// reference marker. The longest title it holds:
inline constexpr std::size_t kMaxHeadingLength = kRecordLength - 4;

// The heading record of a title of at most kMaxHeadingLength bytes (a
// longer one is cut there); a marker byte in it becomes a blank.
std::string HeadingRecord(std::string_view title);

// The title of a record in the heading style: "< " and " >" around it,
// blanks before and after, no reference marker; none for any other record.
// A title longer than one record holds is laid out over two such records.
std::optional<std::string> HeadingTitle(std::string_view record);

// A record the browser draws as a heading, whole in the accent colour: one
// without a reference marker that holds "<". Scripture text therefore never
// holds "<".
bool IsHeadingRecord(std::string_view record);

}  // namespace lw
