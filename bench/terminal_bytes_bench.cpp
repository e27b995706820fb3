// The bytes the terminal backend sends for the browser's commonest moves,
// measured on a pseudo-terminal: a browser runs over the terminal backend on
// the pty's slave side, keys are typed on the master side and everything the
// terminal is sent is counted until the screen is quiet again. A full 80 x 25
// repaint is the baseline. Prints the figures; asserts nothing.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/browser.h"
#include "console/console.h"
#include "dos/failure.h"
#include "terminal/terminal_backend.h"

namespace {

constexpr char kTerm[] = "xterm-256color";
constexpr char kDown[] = "\x1b[B";

std::string Record(const std::string& text) {
  std::string r = text.substr(0, 50);
  r.resize(50, ' ');
  return r;
}

// 50 topics; topic 1 holds 39 records (a passage of 40 lines with its end
// line), every third a reference line; the others two records each.
std::filesystem::path WriteFixture() {
  char pattern[] = "/tmp/lanwev-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  std::string index;
  std::string data;
  int next = 1;
  for (int t = 1; t <= 50; ++t) {
    const int count = t == 1 ? 39 : 2;
    for (int i = 1; i <= count; ++i) {
      data += i % 3 == 1 ? Record("\xffHeb 11:" + std::to_string(i) + " Now faith is the substance")
                         : Record("of things hoped for, line " + std::to_string(i));
    }
    char line[64];
    std::snprintf(line, sizeof line, "Topic %02d|%d|%d\r\n", t, next, next + count - 1);
    index += line;
    next += count;
  }
  std::ofstream(folder / "LANWEV.INX", std::ios::binary) << index;
  std::ofstream(folder / "LANWEV.DTA", std::ios::binary) << data;
  return folder;
}

// Everything the terminal is sent until it has been quiet for a moment.
std::size_t Drain(int master) {
  std::size_t total = 0;
  char buffer[8192];
  pollfd p{master, POLLIN, 0};
  while (::poll(&p, 1, 250) > 0) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

std::size_t Press(int master, const std::string& keys) {
  if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    std::perror("write");
  }
  return Drain(master);
}

void Report(const char* what, std::size_t bytes) {
  std::printf("  %-34s %6zu bytes\n", what, bytes);
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "C.UTF-8");
  ::setenv("LANWEV_DRIVE_B", "", 1);
  ::unsetenv("NO_COLOR");
  const std::filesystem::path folder = WriteFixture();
  std::filesystem::current_path(folder);

  winsize size{25, 80, 0, 0};
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  std::FILE* terminal = ::fdopen(slave, "r+");

  std::thread browser([terminal] {
    try {
      const auto backend = lw::OpenTerminalOn(terminal, terminal, kTerm);
      lw::Console console(*backend);
      lw::Browser(console).Run();
    } catch (const lw::ProgramTerminated&) {
    } catch (const std::exception& e) {
      std::fprintf(stderr, "terminal_bytes_bench: %s\n", e.what());
    }
  });

  std::printf("Bytes sent to the terminal (%s, 80 x 25, UTF-8):\n", kTerm);
  Report("start-up screen", Drain(master));
  ::pthread_kill(browser.native_handle(), SIGWINCH);  // the screen again, whole
  const std::size_t full = Drain(master);
  Report("full 80 x 25 repaint (baseline)", full);
  Report("topic list: Down, no scroll", Press(master, kDown));
  for (int i = 0; i < 18; ++i) Press(master, kDown);  // the bar to the pane's last row
  Report("topic list: Down with a scroll", Press(master, kDown));
  Press(master, "\x1b[H");  // Home: topic 1
  Report("Return: the 40-line passage", Press(master, "\r"));
  Report("passage: Down", Press(master, kDown));
  Report("passage: PgDn", Press(master, "\x1b[6~"));
  Press(master, "\x1b");  // back to the topic list,
  Press(master, "\x1b");  // the exit menu,
  Press(master, "E");     // and the farewell
  browser.join();
  std::fclose(terminal);
  ::close(master);
  std::filesystem::remove_all(folder);
  return 0;
}
