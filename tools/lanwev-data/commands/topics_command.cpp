/*
 * Chooses topics and verses from Nave's for the editor's list and writes them as a topic list that
 * the build command can read. The options are checked first, then the list is parsed, the Bibles
 * and Nave's are opened, and ChooseCuratedTopics makes the choice within the limits. The result
 * goes out with comments that record how it was made. Warnings, progress and the summary go to
 * standard error, so that the list can be piped from standard output.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include "choosing/curated_list.h"
#include "choosing/curated_topics.h"
#include "commands/commands.h"
#include "commands/options.h"
#include "sword/sword_source.h"
#include "text/escaped.h"
#include "writing/topic_list_file.h"

namespace lwd {
namespace {

// The list in a source tree's data folder, else the installed one.
std::string DefaultEntries() {
  // A relative path, so it is found only when the command runs from the top of the source tree.
  constexpr char kInTree[] = "data/naves-topics.txt";
  std::error_code ec;
  // With an error code the check does not throw; a path that cannot be examined counts as absent.
  if (std::filesystem::exists(kInTree, ec)) return kInTree;
  return std::string(LANWEV_DATADIR) + "/naves-topics.txt";
}

constexpr char kUsage[] =
    "Usage: lanwev-data topics --from-naves [--entries FILE] [--bible MODULE]\n"
    "                          [--also-bible MODULE] [--max N] [--max-verses N]\n"
    "                          [--module NAME] [--output FILE]\n"
    "Writes a topic list for lanwev-data build from Nave's Topical Bible (the module\n"
    "Nave of sword-dict-naves) for the topics of the editor's list (default\n"
    "data/naves-topics.txt, else the installed one): \"FAITH|Faith|Heb 11:1-6\", Nave's\n"
    "key, the name shown and the key passages, then indented directives that place,\n"
    "draw in, leave out or shorten sections (show, story, take, omit, short). The\n"
    "scriptures are chosen to fit the browser (200 topics, 199 records each, 32767 in\n"
    "all, shared by the entries' sizes): key passages first, then every section's\n"
    "first scripture before any second, in the list's order, the verses that use the\n"
    "words of the topic and the section's heading first, then those most cited.\n"
    "\n"
    "  --entries FILE      the editor's list of topics\n"
    "  -b, --bible MODULE  the Bible whose verse lengths the records are counted with\n"
    "                      (default: the King James module); as for build\n"
    "  --also-bible MODULE another Bible the list must fit as well: records are counted\n"
    "                      with the longer text of each verse, and only verses both\n"
    "                      have are chosen, so both Bibles give the same list\n"
    "  --max N             only the first N entries of the list (1 to 200)\n"
    "  --max-verses N      at most N scriptures a topic (default: as many as fit)\n"
    "  --module NAME       the Nave's module (default Nave)\n"
    "  -o, --output FILE   write the list to FILE instead of standard output\n";

}  // namespace

int RunTopics(const std::vector<std::string>& args) {
  ParsedOptions options;
  ChoiceLimits limits;
  try {
    options = ParseOptions(args, {{"from-naves"},
                                  {"entries", '\0', true},
                                  {"bible", 'b', true},
                                  {"also-bible", '\0', true},
                                  {"max", '\0', true},
                                  {"max-verses", '\0', true},
                                  {"module", '\0', true},
                                  {"output", 'o', true}});
    // Skipped when help or the version is asked for, so that "topics --help" need not also say
    // --from-naves.
    if (!options.help && !options.version) {
      limits.maxTopics = CountOption(options, "max", 1, 200, 200);
      // 0 cannot be typed, as the range starts at 1, so it stands for the option not being given:
      // no number of scriptures was set.
      limits.maxScriptures = CountOption(options, "max-verses", 1, 10000, 0);
      if (!options.operands.empty()) {
        throw UsageError("cannot use \"" + options.operands[0] + "\"");
      }
      if (!options.has("from-naves")) {
        throw UsageError("say where the topics come from: --from-naves");
      }
    }
  } catch (const UsageError& e) {
    Complain("topics: " + std::string(e.what()) + "; see lanwev-data topics --help");
    return kUsageStatus;
  }
  if (AnsweredHelpOrVersion(options, kUsage)) return 0;
  const std::string module = options.value("module").value_or("Nave");
  const std::string entriesPath = options.value("entries").value_or(DefaultEntries());
  const std::string output = options.value("output").value_or("");

  try {
    CuratedList list;
    try {
      list = ParseCuratedList(ReadWholeFile(entriesPath));
    } catch (const CuratedListError& e) {
      // The parser sees only the text, so the path is added here for the message to say which file
      // is meant.
      throw std::runtime_error(entriesPath + ": " + e.what());
    }
    const std::string bibleName =
        options.has("bible") ? FindBibleModule(*options.value("bible")) : DefaultBibleModule();
    SwordBible bible(bibleName);
    // Holds bare pointers to the Bibles, which have to live until the choice is made.
    std::vector<NamedBible> bibles = {{bibleName, &bible}};
    // Declared outside the block below so that the second Bible outlives it, and left null when
    // there is none.
    std::unique_ptr<SwordBible> also;
    if (const auto other = options.value("also-bible")) {
      const std::string otherName = FindBibleModule(*other);
      // The names are compared after they are looked up, so two spellings of one module, such as a
      // part of its name and the whole, do not make it count as two Bibles.
      if (otherName != bibleName) {
        also = std::make_unique<SwordBible>(otherName);
        bibles.push_back({otherName, also.get()});
      }
    }
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    // Has no newline, so that the line can be erased once the choice is made or has failed.
    if (showProgress) std::fputs("lanwev-data: reading Nave's Topical Bible...", stderr);
    const auto entries = ReadNavesModule(module);
    TopicChoiceResult result;
    try {
      result = ChooseCuratedTopics(entries, list, bibles, limits);
    } catch (const CuratedListError& e) {
      if (showProgress) std::fputs("\r\x1b[K", stderr);
      std::string what = e.what();
      for (std::size_t at = 0; at < what.size();) {
        // One exception can carry several problems, one to a line, and each is printed with the
        // path before it. For "a\nb" the first pass prints "a" and moves to 2; the second finds no
        // newline, ends at the size, 3, and prints "b". A newline at the very end adds no empty
        // message.
        const std::size_t end = std::min(what.find('\n', at), what.size());
        Complain(entriesPath + ": " + what.substr(at, end - at));
        at = end + 1;
      }
      return 1;
    }
    if (showProgress) std::fputs("\r\x1b[K", stderr);
    for (const auto& w : result.warnings) Complain("warning: " + entriesPath + ": " + w);
    // Where the Bibles' sets would still differ: verses one of them has no
    // text for, which neither shows.
    std::set<std::string> lacking;
    // The set names a verse once even if several topics cite it.
    for (const auto& c : result.coverage) lacking.insert(c.lacking.begin(), c.lacking.end());
    if (!lacking.empty()) {
      std::string names;
      for (const auto& l : lacking) names += (names.empty() ? "" : ", ") + l;
      Complain("left out of the list, as a Bible has no text for them: " + names);
    }
    // Gives "A" for one Bible and "A and B" for two, for the comments and the summary alike.
    std::string counted = bibleName;
    for (std::size_t b = 1; b < bibles.size(); ++b) counted += " and " + bibles[b].name;

    std::size_t scriptures = 0, records = 0, sections = 0, shown = 0;
    // Totals over the topics, used both in the list's own comments and in the closing summary.
    for (const auto& c : result.coverage) {
      scriptures += c.scriptures;
      records += c.records;
      sections += c.sections;
      shown += c.sectionsShown;
    }
    // The versions, so that a rebuild can tell whether it should come out the same.
    std::vector<MadeFrom> versions;
    for (const auto& b : bibles) versions.push_back({b.name, ModuleVersion(b.name)});
    // Nave's goes last, after the Bibles, as a change in its module can alter the choice too.
    versions.push_back({module, ModuleVersion(module)});
    const std::string madeFrom = ModulesComment(versions);
    // Only the file's name is kept, so the same list read from another folder gives the same
    // comment.
    const std::string listName = std::filesystem::path(entriesPath).filename().string();
    // The command is recorded with the module names as they were found, not as they were typed. A
    // second Bible that turned out to be the first one is not in the list, so it is not mentioned.
    const std::vector<std::string> comments = {
        "Topics for lanwev-data build, made by: lanwev-data topics --from-naves --bible " +
            bibleName + (bibles.size() > 1 ? " --also-bible " + bibles[1].name : ""),
        "from Nave's Topical Bible (module " + module + ") and the editor's list " + listName +
            ". Each topic's",
        "sections follow it, \"<Heading> references\"; its scriptures were chosen to fit the",
        "browser: key passages, then every section's first scripture before any second, the",
        "verses that use the words of the topic and heading first, then the most cited ones.",
        "Records are counted with the longer text of each verse in " + counted + ".",
        "A comment above a topic says what was cut or left out.",
        "Edit freely: one topic a line, name|references, then its sections.",
        std::to_string(result.topics.size()) + " topics, " + std::to_string(scriptures) +
            " scriptures, " + std::to_string(records) + " of " +
            std::to_string(limits.totalRecords) + " records, " + std::to_string(shown) + " of " +
            std::to_string(sections) + " sections shown.",
        madeFrom,
    };
    const std::string text = FormatTopicList(comments, result.topics);
    if (output.empty()) {
      // Written by size and not as a C string, so the bytes go out just as they were formatted.
      std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
      // Opening the file empties it, so this waits until the whole text is ready; a failure while
      // choosing leaves an earlier list as it was.
      std::ofstream out(output, std::ios::binary | std::ios::trunc);
      out << text;
      // Closing writes out what is still buffered, so a full disk may show only now. The test has
      // to come after it.
      out.close();
      if (!out) throw std::runtime_error(output + ": cannot be written");
    }
    // Goes to standard error even on success, as standard output may be carrying the list.
    std::fprintf(stderr,
                 "lanwev-data: %zu topics, %zu scriptures, %zu of %zu records, %zu of %zu "
                 "sections shown, counted with %s; %s\n",
                 result.topics.size(), scriptures, records, limits.totalRecords, shown, sections,
                 lw::Escaped(counted).c_str(), lw::Escaped(madeFrom).c_str());
    return 0;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}

}  // namespace lwd
