#include <getopt.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/browser.h"
#include "app/topic_finder.h"
#include "console/console.h"
#include "console/failure_log.h"
#include "dos/dos_names.h"
#include "dos/failure.h"
#include "terminal/terminal_backend.h"
#include "text/escaped.h"

namespace {

constexpr char kUsage[] =
    "Usage: lanternweaver [-d DIR] [-t NAME] [ARGUMENTS...]\n"
    "A full-screen browser of scripture passages by topic.\n"
    "It reads LANWEV.INX and LANWEV.DTA from the current folder (or DIR), from\n"
    "drive B: (LANWEV_DRIVE_B) or from a folder typed at its prompt. The arguments\n"
    "after its own options are handed on to a companion program started from the\n"
    "exit menu.\n"
    "\n"
    "  -d, --data DIR    look for the data files in DIR first, in place of the\n"
    "                    current folder\n"
    "  -t, --topic NAME  show the topic NAME at once: from DIR (or the current\n"
    "                    folder), the bundled set or the installed volumes of\n"
    "                    Nave's, the whole name first, else the start of one, in\n"
    "                    any case\n"
    "  -h, --help        show this help and exit\n"
    "      --version     show the version and exit\n"
    "  --                end the browser's options; what follows is handed on\n"
    "\n"
    "See lanternweaver(1) for keys, files and the LANWEV_* variables.\n";

// The browser's own options. They come first; the first argument that is
// none of them, and every one after it, is handed on to companion programs.
struct Options {
  std::string dataFolder;  // a DOS prefix ending in "/", or empty
  std::string topic;       // --topic, in the locale's encoding
  bool topicGiven = false;
  int firstHandedOn = 1;
  int status = -1;  // the exit status when the program is to end at once
};

// The message on standard error, its lines each made safe to show; status 2.
int Refuse(const std::string& what) {
  std::string::size_type start = 0;
  for (bool first = true;; first = false) {
    const auto end = what.find('\n', start);
    const std::string line = what.substr(start, end == std::string::npos ? end : end - start);
    std::fprintf(stderr, "%s%s\n", first ? "lanternweaver: " : "", lw::Escaped(line).c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return 2;
}

// DIR as the prefix the data files are looked for under, or the exit status
// of a DIR that is not a folder.
int DataFolder(const char* dir, std::string& prefix) {
  struct stat st {};
  if (::stat(dir, &st) != 0) return Refuse(std::string(dir) + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return Refuse(std::string(dir) + ": " + std::strerror(ENOTDIR));
  const auto dos = lw::ToDosName(std::filesystem::absolute(dir).string());
  if (!dos) return Refuse(std::string(dir) + ": cannot be named in code page 437");
  prefix = *dos;
  if (prefix.back() != '/') prefix += '/';
  return -1;
}

Options ParseOptions(int argc, char** argv) {
  static const option kLong[] = {{"data", required_argument, nullptr, 'd'},
                                 {"topic", required_argument, nullptr, 't'},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {nullptr, 0, nullptr, 0}};
  Options options;
  opterr = 0;
  for (;;) {
    const int before = optind;
    const int c = getopt_long(argc, argv, "+:hd:t:", kLong, nullptr);
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      options.status = 0;
    } else if (c == 'V') {
      std::printf("lanternweaver %s\n", LANWEV_VERSION);
      options.status = 0;
    } else if (c == 'd') {
      options.status = DataFolder(optarg, options.dataFolder);
    } else if (c == 't') {
      options.topic = optarg;
      options.topicGiven = true;
    } else if (c == ':') {
      const bool topic = optopt == 't';
      options.status = Refuse(std::string("option ") + argv[before] +
                              (topic ? " needs a name" : " needs a folder"));
    } else {
      // The end of the options, or one that is not the browser's: handed on.
      options.firstHandedOn = c == -1 ? optind : before;
      return options;
    }
    if (options.status >= 0) return options;
  }
}

// Where the topic that --topic names lies: the folder to look in first, and
// its name as the index holds it; or the exit status of a name that finds
// none or several.
int FindStartTopic(Options& options, std::string& name) {
  const auto typed = lw::ToDosName(options.topic);
  if (!typed || typed->empty()) {
    return Refuse("--topic \"" + options.topic + "\": no topic has that name");
  }
  try {
    const lw::FoundTopic found = lw::FindTopic(options.dataFolder, *typed);
    options.dataFolder = found.dataPath;
    name = found.name;
    return -1;
  } catch (const lw::TopicNotFound& e) {
    return Refuse(lw::ToLocaleName(e.what()));
  } catch (const lw::ConsoleFailure& e) {
    return Refuse(e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  Options options = ParseOptions(argc, argv);
  if (options.status >= 0) return options.status;
  std::string startTopic;
  if (options.topicGiven) {
    if (const int status = FindStartTopic(options, startTopic); status >= 0) return status;
  }
  const std::vector<std::string> commandTail(argv + options.firstHandedOn, argv + argc);
  int status = 0;
  lw::FailureLog failures;
  try {
    const auto terminal = lw::OpenTerminal();
    lw::Console console(*terminal, commandTail);
    lw::Browser browser(console);
    browser.dataFolder = options.dataFolder;
    browser.startTopic = startTopic;
    try {
      status = browser.Run();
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
  // the last screen. A standard error whose reader has gone loses these
  // lines, not the exit status.
  std::signal(SIGPIPE, SIG_IGN);
  std::fputs(failures.report().c_str(), stderr);
  return status;
}
