/*
 * Runs the checker over a folder holding the two data files and prints what it finds. The problems
 * and a closing count go to standard output, while a folder that cannot be read gives one message
 * on standard error and no count.
 */
#include <cstdio>

#include "commands/commands.h"
#include "commands/options.h"
#include "text/escaped.h"
#include "writing/checker.h"

namespace lwd {
namespace {

constexpr char kUsage[] =
    "Usage: lanwev-data check DIR\n"
    "Reads LANWEV.INX and LANWEV.DTA in DIR as the browser reads them and reports,\n"
    "with line and record numbers, everything that would fail or look wrong there.\n"
    "Exit status: 0 clean, 1 problems found, 2 the files could not be read (missing,\n"
    "unreadable, not regular files, or past the most the browser reads).\n";

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  ParsedOptions options;
  try {
    options = ParseOptions(args, {});
  } catch (const UsageError& e) {
    Complain("check: " + std::string(e.what()) + "; see lanwev-data check --help");
    return kUsageStatus;
  }
  if (AnsweredHelpOrVersion(options, kUsage)) return 0;
  if (options.operands.size() != 1) {
    Complain("check takes one folder; see lanwev-data check --help");
    return kUsageStatus;
  }
  const std::string& folder = options.operands[0];
  const CheckOutcome outcome = CheckFolder(folder);
  if (outcome.status == CheckStatus::Unreadable) {
    Complain(outcome.error);
    // The outcome's number is itself the exit status, here and at the end, so the values of
    // CheckStatus must stay in step with the statuses the usage text promises.
    return static_cast<int>(outcome.status);
  }
  for (const auto& problem : outcome.report.problems) {
    // Problems may quote bytes from the files being checked, so they are escaped before they are
    // printed.
    std::printf("%s\n", lw::Escaped(problem).c_str());
  }
  std::printf("%s: %zu topics, %zu records, %zu problem%s\n", lw::Escaped(folder).c_str(),
              outcome.report.entries, outcome.report.records, outcome.report.problems.size(),
              outcome.report.problems.size() == 1 ? "" : "s");
  return static_cast<int>(outcome.status);
}

}  // namespace lwd
