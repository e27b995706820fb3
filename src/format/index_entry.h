#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dos/text_items.h"

namespace lw {

// LANWEV.INX holds one entry a topic, "Faith|1|58": the name the topic list
// shows and the topic's first and last record in LANWEV.DTA. The browser
// reads the entries as items (see dos/text_items.h), so an entry with a comma
// or a leading blank is written in double quotes.
struct TopicEntry {
  std::string name;
  std::int16_t firstRecord = 0;
  std::int16_t lastRecord = 0;
};

// An index names at most 200 topics, each at most 20 characters long.
inline constexpr int kMaxTopics = 200;
inline constexpr int kMaxNameLength = 20;

// The most of an index that is read: 1 MiB in all and 4 KiB an entry, far
// above any real index (200 entries of a name and two numbers make about
// 6 KB), so that a runaway file is refused at once instead of read for ever.
inline constexpr std::size_t kMaxIndexBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxIndexEntryBytes = 4096;
inline constexpr ItemLimits kIndexLimits{kMaxIndexBytes, kMaxIndexEntryBytes};

// One entry of the index split at "|": the name, then the first and last record.
TopicEntry ParseIndexEntry(std::string_view entry);

// The number at the start of a field, as the index reader reads numbers:
// blanks, tabs, CR and LF are ignored; sign, digits, point and an exponent
// with E or D; &H hexadecimal, &O or & and a digit octal; no number gives 0.
// Rounded half to even and held to the signed 16-bit range.
std::int16_t ConvertNumber(std::string_view field);

class IndexNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the index cannot hold this topic name (code page 437) so that the
// browser reads it back exactly, or nothing when it can.
std::optional<std::string> NameProblem(std::string_view name);

// The index line of a topic: name|first|last and CR LF. A name with a comma
// or a leading blank is written in double quotes, which keeps it whole.
// Throws IndexNameError for a name that NameProblem refuses.
std::string IndexLine(std::string_view name, int first, int last);

}  // namespace lw
