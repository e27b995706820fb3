#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lwd {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One option a command takes: "--bible" (long name without the dashes),
// an optional one-letter form, and whether it takes a value.
struct KnownOption {
  const char* name;
  char letter = '\0';
  bool takesValue = false;
};

// A command line read against a table of options. Every command also knows
// --help (-h) and --version.
struct ParsedOptions {
  std::map<std::string, std::string> values;  // by long name; "" for flags
  std::vector<std::string> operands;
  bool help = false;
  bool version = false;

  bool has(const std::string& name) const { return values.contains(name); }
  std::optional<std::string> value(const std::string& name) const;
};

// Reads the arguments of a command: "--name=value", "--name value",
// "-x value" and "-xvalue" for options that take a value; "--" ends the
// options, and a lone "-" is an operand. A later option overrides an earlier
// one. Throws UsageError for an unknown option, a missing value or a value
// given to a flag.
ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<KnownOption>& known);

// A whole number from low to high, or a UsageError naming the option.
std::size_t CountOption(const ParsedOptions& options, const std::string& name, std::size_t low,
                        std::size_t high, std::size_t fallback);

}  // namespace lwd
