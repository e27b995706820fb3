#include "commands/options.h"

#include <algorithm>
#include <charconv>

namespace lwd {
namespace {

const KnownOption* FindLong(const std::vector<KnownOption>& known, const std::string& name) {
  const auto it = std::find_if(known.begin(), known.end(),
                               [&](const KnownOption& s) { return name == s.name; });
  return it == known.end() ? nullptr : &*it;
}

const KnownOption* FindLetter(const std::vector<KnownOption>& known, char letter) {
  const auto it = std::find_if(known.begin(), known.end(),
                               [&](const KnownOption& s) { return s.letter == letter; });
  return it == known.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> ParsedOptions::value(const std::string& name) const {
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<KnownOption>& known) {
  ParsedOptions out;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a == "-" || !a.starts_with("-")) {
      out.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    const KnownOption* option = nullptr;
    std::optional<std::string> inlineValue;
    std::string shown;
    if (a.starts_with("--")) {
      const std::size_t eq = a.find('=');
      const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      if (eq != std::string::npos) inlineValue = a.substr(eq + 1);
      shown = "--" + name;
      if (name == "help" || name == "version") {
        if (inlineValue) throw UsageError(shown + " takes no value");
        (name == "help" ? out.help : out.version) = true;
        continue;
      }
      option = FindLong(known, name);
    } else {
      shown = a.substr(0, 2);
      if (a == "-h") {
        out.help = true;
        continue;
      }
      option = FindLetter(known, a[1]);
      if (option != nullptr && a.size() > 2) {
        if (!option->takesValue) throw UsageError(shown + " takes no value");
        inlineValue = a.substr(2);
      }
    }
    if (option == nullptr) throw UsageError("unknown option \"" + shown + "\"");
    if (!option->takesValue) {
      if (inlineValue) throw UsageError(shown + " takes no value");
      out.values[option->name] = "";
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) throw UsageError(shown + " needs a value");
      inlineValue = args[++i];
    }
    out.values[option->name] = *inlineValue;
  }
  return out;
}

std::size_t CountOption(const ParsedOptions& options, const std::string& name, std::size_t low,
                        std::size_t high, std::size_t fallback) {
  const auto text = options.value(name);
  if (!text) return fallback;
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  if (text->empty() || ec != std::errc() || end != text->data() + text->size() || n < low ||
      n > high) {
    throw UsageError("--" + name + " takes a number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  }
  return n;
}

}  // namespace lwd
