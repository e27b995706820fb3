/*
 * Stands in for the commands that read Bible modules when libsword is absent. It defines the same
 * functions as their real sources, so a program can link only one or the other.
 */
#include "commands/commands.h"
#include "commands/options.h"

namespace lwd {
namespace {

constexpr char kUsage[] =
    "Usage: lanwev-data build TOPICS OUTDIR [--bible MODULE]\n"
    "       lanwev-data topics --from-naves [--bible MODULE]\n"
    "       lanwev-data volumes OUTDIR [--bible MODULE]\n"
    "This lanwev-data was built without libsword, which these commands read Bible\n"
    "modules with; install libsword-dev and build again.\n";

int Unavailable(const std::vector<std::string>& args, const char* command) {
  ParsedOptions options;
  // The arguments are scanned by hand, as ParseOptions would reject options it was given no table
  // for. Thus "--bible WEB --help" still shows the help.
  for (const auto& a : args) {
    options.help = options.help || a == "--help" || a == "-h";
    options.version = options.version || a == "--version";
  }
  if (AnsweredHelpOrVersion(options, kUsage)) return 0;
  Complain(std::string(command) + " is not available: this lanwev-data was built without libsword");
  // Status 1 and not kUsageStatus, because the command line itself may be right.
  return 1;
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  return Unavailable(args, "build");
}
int RunTopics(const std::vector<std::string>& args) {
  return Unavailable(args, "topics");
}
int RunVolumes(const std::vector<std::string>& args) {
  return Unavailable(args, "volumes");
}

}  // namespace lwd
