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

// An option as it stands among the arguments: the one it names (nullptr for
// none known), how it was written, and a value in the same argument.
struct WrittenOption {
  const KnownOption* option = nullptr;
  std::string shown;
  std::optional<std::string> value{};
};

// "--name" or "--name=value". Every command's own --help and --version are
// set at once and give nothing.
std::optional<WrittenOption> ReadLong(const std::string& a, const std::vector<KnownOption>& known,
                                      ParsedOptions& out) {
  const std::size_t eq = a.find('=');
  const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
  WrittenOption written{.shown = "--" + name};
  if (eq != std::string::npos) written.value = a.substr(eq + 1);
  if (name == "help" || name == "version") {
    if (written.value) throw UsageError(written.shown + " takes no value");
    (name == "help" ? out.help : out.version) = true;
    return std::nullopt;
  }
  written.option = FindLong(known, name);
  return written;
}

// "-x" or "-xvalue". Every command's own -h is set at once and gives nothing.
std::optional<WrittenOption> ReadShort(const std::string& a, const std::vector<KnownOption>& known,
                                       ParsedOptions& out) {
  WrittenOption written{.shown = a.substr(0, 2)};
  if (a == "-h") {
    out.help = true;
    return std::nullopt;
  }
  written.option = FindLetter(known, a[1]);
  if (written.option != nullptr && a.size() > 2) {
    if (!written.option->takesValue) throw UsageError(written.shown + " takes no value");
    written.value = a.substr(2);
  }
  return written;
}

// Keeps the option and its value, which is the next argument when the
// option's own holds none.
void Keep(const WrittenOption& written, const std::vector<std::string>& args, std::size_t& i,
          ParsedOptions& out) {
  if (written.option == nullptr) throw UsageError("unknown option \"" + written.shown + "\"");
  const KnownOption& option = *written.option;
  if (!option.takesValue) {
    if (written.value) throw UsageError(written.shown + " takes no value");
    out.values[option.name] = "";
    return;
  }
  if (!written.value && i + 1 >= args.size()) throw UsageError(written.shown + " needs a value");
  out.values[option.name] = written.value ? *written.value : args[++i];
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
    } else if (a == "--") {
      optionsEnded = true;
    } else if (const auto written =
                   a.starts_with("--") ? ReadLong(a, known, out) : ReadShort(a, known, out)) {
      Keep(*written, args, i, out);
    }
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
