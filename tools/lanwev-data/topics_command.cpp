/*
 * Turns command-line options into a topic list built from a Nave's module. The options fill a
 * TopicChoice; the module's entries are then read, the topics chosen from them, and the whole list
 * formatted in memory before a byte goes to standard output or the file. Progress, the summary and
 * complaints stay off standard output, so the list can be piped on. A bad option ends the run with
 * kUsageStatus before the module is opened, while an exception during reading, choosing or writing
 * ends it with 1.
 */
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>

#include "commands.h"
#include "naves.h"
#include "sword_source.h"

namespace lwd {
namespace {

constexpr char kUsage[] =
    "Usage: lanwev-data topics --from-naves [--max N] [--max-verses N] [--output FILE]\n"
    "Writes a topic list for lanwev-data build from Nave's Topical Bible (the module\n"
    "Nave of sword-dict-naves): the N topics (default 200) with the most references\n"
    "whose names fit in 20 characters, title-cased, in the module's order, each with\n"
    "its references in the module's order as far as they stay within the verse limit.\n"
    "\n"
    "  --max N         how many topics (1 to 200, default 200)\n"
    "  --max-verses N  verses kept per topic (default 40), so that each topic fits\n"
    "                  the browser's 199 records and all fit the index's 32767\n"
    "  --module NAME   the Nave's module (default Nave)\n"
    "  --output FILE   write the list to FILE instead of standard output\n";

// Takes the text only when from_chars uses all of it, so "", "12x", "-5" and "+5" fail, as does a
// number too large for size_t. `value` keeps its default on failure.
bool ReadCount(const std::string& text, std::size_t low, std::size_t high, std::size_t& value) {
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return false;
  value = n;
  return true;
}

}  // namespace

int RunTopics(const std::vector<std::string>& args) {
  if (AnsweredHelpOrVersion(args, kUsage)) return 0;
  bool fromNaves = false;
  TopicChoice choice;
  std::string module = "Nave";
  std::string output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last matches none of its branches and falls through
    // to the "cannot use" complaint.
    const bool hasValue = i + 1 < args.size();
    if (a == "--from-naves") {
      fromNaves = true;
    } else if (a == "--max" && hasValue) {
      // The increment steps over the value, so the loop does not read it as an option of its own.
      if (!ReadCount(args[++i], 1, 200, choice.maxTopics)) {
        Complain("topics: --max takes a number from 1 to 200");
        return kUsageStatus;
      }
    } else if (a == "--max-verses" && hasValue) {
      if (!ReadCount(args[++i], 1, 10000, choice.maxVerses)) {
        Complain("topics: --max-verses takes a number from 1 to 10000");
        return kUsageStatus;
      }
    } else if (a == "--module" && hasValue) {
      module = args[++i];
    } else if ((a == "--output" || a == "-o") && hasValue) {
      output = args[++i];
    } else {
      Complain("topics: cannot use \"" + a + "\"; see lanwev-data topics --help");
      return kUsageStatus;
    }
  }
  // Tested after the loop, so that --from-naves may stand anywhere among the options.
  if (!fromNaves) {
    Complain("topics: say where the topics come from: --from-naves");
    return kUsageStatus;
  }

  try {
    // Progress shows only on a terminal; a redirected log gets neither the message nor the escape
    // sequence that erases it.
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    if (showProgress) std::fputs("lanwev-data: reading Nave's Topical Bible...", stderr);
    const auto entries = ReadNavesModule(module);
    // Returns to the start of the line and clears it, so the next message does not run into the
    // progress text.
    if (showProgress) std::fputs("\r\x1b[K", stderr);
    const SwordVersification kjv("KJV");
    ChoiceReport report;
    const auto topics = ChooseTopics(entries, choice, kjv, report);

    // The limits written here are those in force, defaults included, so the list records how it
    // was made.
    const std::vector<std::string> comments = {
        "Topics for lanwev-data build, made by: lanwev-data topics --from-naves --max " +
            std::to_string(choice.maxTopics) + " --max-verses " + std::to_string(choice.maxVerses),
        "From Nave's Topical Bible (module " + module + "): the topics with the most references",
        "whose names fit in 20 characters, each with its references in the module's order",
        "up to " + std::to_string(choice.maxVerses) + " verses. Edit freely: one topic a line, " +
            "name|references.",
    };
    const std::string text = FormatTopicList(comments, topics);
    if (output.empty()) {
      std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
      // Binary mode leaves the LF line ends as they were formatted.
      std::ofstream out(output, std::ios::binary | std::ios::trunc);
      out << text;
      // Closing flushes what is still buffered, so the test after it also catches a write that
      // fails only at the end, as well as a file that never opened.
      out.close();
      if (!out) throw std::runtime_error(output + ": cannot be written");
    }
    std::fprintf(
        stderr,
        "lanwev-data: %zu topics from %zu entries; references left out: %zu past the verse "
        "limit, %zu to verses the KJV versification lacks, %zu unreadable\n",
        topics.size(), entries.size(), report.overBudget, report.outOfRange, report.unreadable);
    return 0;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}

}  // namespace lwd
