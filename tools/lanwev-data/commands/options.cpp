/*
 * Sorts a command's arguments into option values, operands and the help and version flags.
 * ParseOptions walks them once, lets LongOption or ShortOption split each option into name and
 * attached value, and then settles in one place whether a value is missing or unwanted. Errors are
 * thrown as UsageError for the command to report.
 */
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
  // An option without a short form has the letter '\0', which no command-line argument can
  // contain, so it never matches here.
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

namespace {

// The option an argument names, and the value written into it.
struct Named {
  // Points into the caller's table, and is null when the option is unknown.
  const KnownOption* option = nullptr;
  std::optional<std::string> value;
  std::string shown;  // as the messages name it: "--bible", "-b"
  bool done = false;  // --help, -h or --version, already noted
};

// "--name" or "--name=value".
Named LongOption(const std::string& a, const std::vector<KnownOption>& known, ParsedOptions& out) {
  Named n;
  const std::size_t eq = a.find('=');
  // In "--bible=WEB" the "=" is at 7, so the name is the 5 characters from 2 and the value is
  // "WEB". "--bible=" gives an empty value, which is not the same as none.
  const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
  if (eq != std::string::npos) n.value = a.substr(eq + 1);
  n.shown = "--" + name;
  if (name == "help" || name == "version") {
    if (n.value) throw UsageError(n.shown + " takes no value");
    (name == "help" ? out.help : out.version) = true;
    n.done = true;
    return n;
  }
  n.option = FindLong(known, name);
  return n;
}

// "-x", "-x value" or "-xvalue".
Named ShortOption(const std::string& a, const std::vector<KnownOption>& known, ParsedOptions& out) {
  Named n;
  n.shown = a.substr(0, 2);
  if (a == "-h") {
    out.help = true;
    n.done = true;
    return n;
  }
  // a[1] exists, since a lone "-" has already been taken as an operand.
  n.option = FindLetter(known, a[1]);
  if (n.option != nullptr && a.size() > 2) {
    if (!n.option->takesValue) throw UsageError(n.shown + " takes no value");
    // All that follows the letter is the value: "-bWEB" gives "WEB". Flags cannot be bundled
    // behind one dash.
    n.value = a.substr(2);
  }
  return n;
}

}  // namespace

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
    Named n = a.starts_with("--") ? LongOption(a, known, out) : ShortOption(a, known, out);
    // Reading goes on after --help, so an unknown option later in the line is still an error.
    if (n.done) continue;
    if (n.option == nullptr) throw UsageError("unknown option \"" + n.shown + "\"");
    if (!n.option->takesValue) {
      if (n.value) throw UsageError(n.shown + " takes no value");
      // The empty value only marks the flag as present, for has().
      out.values[n.option->name] = "";
      continue;
    }
    if (!n.value) {
      if (i + 1 >= args.size()) throw UsageError(n.shown + " needs a value");
      // The next argument is taken whatever it looks like, even when it begins with a dash, and
      // the loop then skips it.
      n.value = args[++i];
    }
    out.values[n.option->name] = *n.value;
  }
  return out;
}

std::size_t CountOption(const ParsedOptions& options, const std::string& name, std::size_t low,
                        std::size_t high, std::size_t fallback) {
  const auto text = options.value(name);
  // The fallback is not held to the range, so a caller can use a value outside it to mean "not
  // given".
  if (!text) return fallback;
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  // The whole text must be digits: "12x" stops early, "-1" and "+5" do not start as a number, and
  // one too large for the type sets ec.
  if (text->empty() || ec != std::errc() || end != text->data() + text->size() || n < low ||
      n > high) {
    throw UsageError("--" + name + " takes a number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  }
  return n;
}

}  // namespace lwd
