/*
 * Starts lanwev-data: the first argument picks the command, and the rest are handed to it unread.
 * The helpers that the commands share for messages, file reading and help live here too. Messages
 * go to standard error, which keeps standard output free for what a command produces.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/options.h"
#include "text/escaped.h"

namespace lwd {

void Complain(const std::string& message) {
  std::fprintf(stderr, "lanwev-data: %s\n", lw::Escaped(message).c_str());
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // errno is read at once, before another call can change the reason.
  if (!in) throw std::runtime_error(path + ": cannot be read: " + std::strerror(errno));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AnsweredHelpOrVersion(const ParsedOptions& options, const char* usage) {
  // Help wins when both are asked for.
  if (options.help) {
    std::fputs(usage, stdout);
    return true;
  }
  if (options.version) {
    std::printf("lanwev-data %s\n", LANWEV_VERSION);
    return true;
  }
  return false;
}

}  // namespace lwd

namespace {

// The compiler joins these strings into one, so the paragraph about libsword is present only in a
// build without LANWEV_DATA_SWORD.
constexpr char kUsage[] =
    "Usage: lanwev-data COMMAND [ARGUMENTS]\n"
    "Makes and checks the data files of lanternweaver (LANWEV.INX, LANWEV.DTA).\n"
    "\n"
    "  build TOPICS OUTDIR [--bible MODULE]  compile a topic list with an installed Bible\n"
    "  topics --from-naves [--bible MODULE]  write a topic list from Nave's Topical Bible\n"
    "  check DIR                             report what the browser would trip over\n"
    "\n"
    "  -h, --help  show this help (or a command's, after the command) and exit\n"
    "  --version   show the version and exit\n"
#ifndef LANWEV_DATA_SWORD
    "\n"
    "This lanwev-data was built without libsword: only check is available.\n"
#endif
    "\n"
    "See lanwev-data(1).\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Without a command the usage text is an error message: standard error and status 2, where
  // --help gives standard output and 0.
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return lwd::kUsageStatus;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "check") return lwd::RunCheck(rest);
  if (command == "build") return lwd::RunBuild(rest);
  if (command == "topics") return lwd::RunTopics(rest);
  // The first argument is no command, so it is tried as an option; an unknown word leaves both
  // flags false and falls through to the complaint.
  lwd::ParsedOptions asked;
  asked.help = command == "--help" || command == "-h";
  asked.version = command == "--version";
  if (lwd::AnsweredHelpOrVersion(asked, kUsage)) return 0;
  lwd::Complain("unknown command \"" + command + "\"; see lanwev-data --help");
  return lwd::kUsageStatus;
}
