/*
 * Runs the checker on one folder and prints its findings to standard output, one a line, with a
 * summary last. The values of CheckStatus serve directly as the exit statuses that the help text
 * promises, so changing them changes what scripts see.
 */
#include <cstdio>

#include "checker.h"
#include "commands.h"

namespace lwd {
namespace {

constexpr char kUsage[] =
    "Usage: lanwev-data check DIR\n"
    "Reads LANWEV.INX and LANWEV.DTA in DIR as the browser reads them and reports,\n"
    "with line and record numbers, everything that would fail or look wrong there.\n"
    "Exit status: 0 clean, 1 problems found, 2 the files could not be read.\n";

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  if (AnsweredHelpOrVersion(args, kUsage)) return 0;
  if (args.size() != 1 || args[0].starts_with("-")) {
    Complain("check takes one folder; see lanwev-data check --help");
    return kUsageStatus;
  }
  const CheckOutcome outcome = CheckFolder(args[0]);
  // Without readable files there are no findings to list, so only the error is shown.
  if (outcome.status == CheckStatus::Unreadable) {
    Complain(outcome.error);
    return static_cast<int>(outcome.status);
  }
  for (const auto& problem : outcome.report.problems) std::printf("%s\n", problem.c_str());
  // One problem is "1 problem"; none is "0 problems".
  std::printf("%s: %zu topics, %zu records, %zu problem%s\n", args[0].c_str(),
              outcome.report.entries, outcome.report.records, outcome.report.problems.size(),
              outcome.report.problems.size() == 1 ? "" : "s");
  return static_cast<int>(outcome.status);
}

}  // namespace lwd
