#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lwd {

inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr std::size_t kMaxTopics = 200;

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

}  // namespace lwd
