#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/browser.h"
#include "console/console.h"
#include "console/escaped.h"
#include "console/failure.h"
#include "console/failure_log.h"
#include "console/terminal_backend.h"

namespace {

constexpr char kUsage[] =
    "Usage: lanternweaver [ARGUMENTS...]\n"
    "A full-screen browser of scripture passages by topic.\n"
    "It reads LANWEV.INX and LANWEV.DTA from the current folder, from drive B:\n"
    "(LANWEV_DRIVE_B) or from a folder typed at its prompt. Arguments are handed\n"
    "on to a companion program started from the exit menu.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "See lanternweaver(1) for keys, files and the LANWEV_* variables.\n";

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("lanternweaver %s\n", LANWEV_VERSION);
    return 0;
  }
  const std::vector<std::string> commandTail(argv + 1, argv + argc);
  int status = 0;
  lw::FailureLog failures;
  try {
    const auto terminal = lw::OpenTerminal();
    lw::Console console(*terminal, commandTail);
    lw::Browser browser(console);
    try {
      status = browser.run();
    } catch (const lw::ProgramTerminated& t) {
      status = t.status;
    }
    failures = browser.failures;
  } catch (const lw::TerminalUnavailable& e) {
    std::fprintf(stderr, "lanternweaver: %s\n", lw::Escaped(e.what()).c_str());
    return 1;
  } catch (const lw::ProgramTerminated& t) {
    return t.status;
  }
  // The terminal is restored by now: the causes of the run's failures follow
  // the last screen.
  std::fputs(failures.report().c_str(), stderr);
  return status;
}
