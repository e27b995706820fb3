#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lwd {

// What a reading of a data pair found, in the order of the files.
struct CheckReport {
  std::vector<std::string> problems;  // "LANWEV.INX line 3: ..."
  std::size_t entries = 0;            // entries the browser reads (at most 200)
  std::size_t records = 0;            // records of the data file
};

// Reads an index and a data file as the browser does and reports what would
// fail or look wrong there, with the index's line numbers (counting CR LF,
// CR and LF each as a line end) and the data file's record numbers.
CheckReport CheckDataPair(std::string_view index, std::string_view data);

enum class CheckStatus { Clean = 0, Problems = 1, Unreadable = 2 };

struct CheckOutcome {
  CheckStatus status = CheckStatus::Clean;
  CheckReport report;
  std::string error;  // for Unreadable: which file and why
};

// Checks LANWEV.INX and LANWEV.DTA in a folder, found by a case-blind match
// as the browser finds them.
CheckOutcome CheckFolder(const std::filesystem::path& folder);

}  // namespace lwd
