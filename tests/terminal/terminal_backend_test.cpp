/*
 * Drives the terminal backend through a pseudo-terminal: the tests type bytes on its master side,
 * read back what the backend sent, and compare the slave's modes with those at the start. A Pty
 * must be made before the backend and outlive it, because the backend works on its slave stream
 * and restores the modes when it ends. Tests that look at one update first present a screen and
 * drain the output, so the next output holds just that update. Ending signals are either raised
 * beforehand and held until the backend waits, or sent by a child process while it is blocked, and
 * come out as a ProgramTerminated with 128 plus the signal number.
 */
#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>

#include "dos/failure.h"
#include "support/fixture.h"

namespace lw {
namespace {

using test::EnvVar;
using test::ScopedLocale;
using test::TerminationStatus;

// An 80 x 25 pseudo-terminal: the backend works on the slave side, the test
// types and reads the screen bytes on the master side.
class Pty {
 public:
  // Rows come before columns; the defaults are the size the screen needs, and the tests of a small
  // window pass 20 and 60.
  explicit Pty(unsigned short rows = 25, unsigned short columns = 80) {
    winsize size{rows, columns, 0, 0};
    int slaveFd = -1;
    if (::openpty(&master_, &slaveFd, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty";
    // The stream takes over slaveFd, so fclose in the destructor closes the descriptor too.
    slave_ = ::fdopen(slaveFd, "r+");
    ::tcgetattr(slaveFd, &modes_);
  }
  ~Pty() {
    if (slave_ != nullptr) std::fclose(slave_);
    // hangUp leaves -1 here, so a master closed early is not closed a second time.
    if (master_ >= 0) ::close(master_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  std::FILE* slave() const { return slave_; }
  void type(std::string_view bytes) const {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the terminal was sent, up to a quiet moment.
  std::string output() const {
    std::string bytes;
    char buffer[4096];
    pollfd p{master_, POLLIN, 0};
    // A silence of 100 ms ends the output. The bytes are consumed, so two calls in a row separate
    // what was sent before from what was sent after.
    while (::poll(&p, 1, 100) > 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  bool modesAsAtStart() const {
    termios now{};
    ::tcgetattr(fileno(slave_), &now);
    // The local, input and output flags and the control characters are compared; the control flags
    // and line speeds are not.
    return now.c_lflag == modes_.c_lflag && now.c_iflag == modes_.c_iflag &&
           now.c_oflag == modes_.c_oflag && std::memcmp(now.c_cc, modes_.c_cc, NCCS) == 0;
  }
  void hangUp() {
    ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::FILE* slave_ = nullptr;
  termios modes_{};
};

CellGrid GridWith(int row, int column, Cell cell) {
  CellGrid grid;
  grid.at(row, column) = cell;
  return grid;
}

// Default-constructed, for calls where the cursor is not what is tested.
const CursorState kHidden{};

// A child process that sends this one the signal after a delay: it arrives
// while the test is blocked, as a signal from outside does.
class SignalLater {
 public:
  SignalLater(int signal, std::chrono::milliseconds delay) {
    // Taken before the fork, as in the child getpid would name the child itself.
    const pid_t parent = ::getpid();
    child_ = ::fork();
    // The child leaves through _exit, so its copies of the Pty and the backend are not destroyed
    // and do not touch the terminal that the parent still uses.
    if (child_ == 0) {
      ::usleep(static_cast<useconds_t>(delay.count() * 1000));
      ::kill(parent, signal);
      ::_exit(0);
    }
  }
  ~SignalLater() {
    int status = 0;
    // Waits for the child, up to the full delay, so it does not stay a zombie. After a failed fork
    // the id is -1, which waitpid would take to mean any child.
    if (child_ > 0) ::waitpid(child_, &status, 0);
  }
  SignalLater(const SignalLater&) = delete;
  SignalLater& operator=(const SignalLater&) = delete;

 private:
  pid_t child_ = -1;
};

std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

TEST(TerminalBackend, RefusesWhatCannotShowTheScreen) {
  struct Case {
    const char* name;
    bool pipeIn;
    bool pipeOut;
    const char* term;
  };
  // The TERM value is handed over as an argument, with a null pointer for unset, so the tester's
  // own environment plays no part.
  const std::vector<Case> cases = {
      {"input not a terminal", true, false, "xterm"},
      {"output not a terminal", false, true, "xterm"},
      {"TERM unset", false, false, nullptr},
      {"TERM empty", false, false, ""},
      {"TERM dumb", false, false, "dumb"},
      {"an unknown terminal", false, false, "no-such-terminal"},
      {"no cursor addressing", false, false, "tty33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pty pty;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::FILE* pipeRead = ::fdopen(fds[0], "r");
    std::FILE* pipeWrite = ::fdopen(fds[1], "w");
    EXPECT_THROW(OpenTerminalOn(c.pipeIn ? pipeRead : pty.slave(),
                                c.pipeOut ? pipeWrite : pty.slave(), c.term),
                 TerminalUnavailable);
    // A refusal must leave no trace: nothing sent and no mode changed.
    EXPECT_EQ(pty.output(), "");
    EXPECT_TRUE(pty.modesAsAtStart());
    std::fclose(pipeRead);
    std::fclose(pipeWrite);
  }
}

TEST(TerminalBackend, MonochromeWithoutColoursOrWithNoColor) {
  struct Case {
    const char* term;
    std::optional<std::string> noColor;
    bool monochrome;
  };
  // An empty NO_COLOR counts as unset; vt100 is monochrome because it has no colours to begin
  // with.
  const std::vector<Case> cases = {
      {"xterm-256color", std::nullopt, false}, {"xterm-256color", "", false},
      {"xterm-256color", "1", true},           {"vt100", std::nullopt, true},
      {"xterm", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " NO_COLOR=" + c.noColor.value_or("(unset)"));
    const EnvVar noColor("NO_COLOR", c.noColor);
    Pty pty;
    // The backend is a temporary that ends with this statement, before the Pty it works on.
    EXPECT_EQ(OpenTerminalOn(pty.slave(), pty.slave(), c.term)->monochrome(), c.monochrome);
  }
}

TEST(TerminalBackend, SendsOnlyWhatChanged) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  CellGrid grid;
  terminal->present(grid, kHidden);
  const std::string first = pty.output();
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);  // the whole screen, once
  grid.at(12, 40) = Cell{'Z', 0x1E};
  terminal->present(grid, kHidden);
  const std::string change = pty.output();
  // Grid positions count from 1, as the terminal's do, so cell (12, 40) needs no shift in the
  // sequence.
  EXPECT_NE(change.find("\x1b[12;40H"), std::string::npos) << change;
  EXPECT_NE(change.find('Z'), std::string::npos);
  // Moving the cursor takes 8 bytes; the rest leaves room for colours and the letter but not for
  // another row.
  EXPECT_LT(change.size(), 40u) << ::testing::PrintToString(change);
  terminal->present(grid, kHidden);
  // A grid equal to the last one sends nothing at all.
  EXPECT_EQ(pty.output(), "");
}

struct DrawnByte {
  std::uint8_t byte;
  std::string shows;  // the bytes sent for it
  bool alternate;     // through the alternate character set
};

// What the terminal is sent for each byte drawn alone over a screen of "X",
// each on a terminal of its own opened in the locale given. ncurses keeps
// choices of its first terminal for the rest of the process (6.5 draws no
// line set on a C-locale terminal opened after a UTF-8 one), so the
// terminals are opened in a child process that starts with none.
std::vector<std::string> DrawnInAProcessOfItsOwn(const char* localeName,
                                                 const std::vector<DrawnByte>& cases) {
  // The child sends its results through this pipe, a 4-byte length before the bytes of each case.
  // If no pipe can be made, the empty result fails the count check in ExpectDrawn.
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // Trouble in the child travels back as its exit status. An exception must not leave this
    // branch, or the child would go on to run the rest of the tests.
    int status = 0;
    try {
      const ScopedLocale locale(LC_ALL, localeName);
      for (const auto& c : cases) {
        Pty pty;
        const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "tmux-256color");
        CellGrid grid;
        grid.fill(Cell{'X', 0x07});
        terminal->present(grid, kHidden);
        // Drains the full screen of X, so the output kept below is for the one changed cell.
        pty.output();
        grid.at(5, 5) = Cell{c.byte, 0x07};
        terminal->present(grid, kHidden);
        const std::string out = pty.output();
        const std::uint32_t size = static_cast<std::uint32_t>(out.size());
        if (::write(fds[1], &size, sizeof size) != sizeof size ||
            ::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
          status = 1;
        }
      }
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  ::close(fds[1]);
  // The parent had to close its writing end above, or the loop below would not see the end of the
  // data.
  std::string all;
  char buffer[4096];
  // Reading comes before waitpid: a child with more output than the pipe holds could not finish
  // otherwise.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  // If waitpid fails, -1 stays here and does not pass for a normal exit.
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the drawing process failed";
  std::vector<std::string> outputs;
  // An output of 8 bytes takes 12 in the stream, so the second length stands at 12. Fewer than 4
  // bytes left end the loop.
  for (std::size_t at = 0; at + sizeof(std::uint32_t) <= all.size();) {
    std::uint32_t size = 0;
    // Copied because a length may stand at an address that is not aligned for a 32-bit number.
    std::memcpy(&size, all.data() + at, sizeof size);
    at += sizeof size;
    outputs.push_back(all.substr(at, size));
    at += size;
  }
  return outputs;
}

void ExpectDrawn(const char* localeName, const std::vector<DrawnByte>& cases) {
  const auto outputs = DrawnInAProcessOfItsOwn(localeName, cases);
  // Ends the function on a mismatch, so outputs[i] below stays within range.
  ASSERT_EQ(outputs.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const std::string& out = outputs[i];
    SCOPED_TRACE(std::string(localeName) + " byte " + std::to_string(c.byte));
    EXPECT_NE(out.find(c.shows), std::string::npos) << ::testing::PrintToString(out);
    // None of the cases should show a question mark, so one here would be a substitute for a
    // character that could not be drawn.
    EXPECT_EQ(out.find('?'), std::string::npos) << ::testing::PrintToString(out);
    // Byte 0x0e, shift out, switches this terminal type to its alternate character set, where "q"
    // is a horizontal line and "x" a vertical one.
    EXPECT_EQ(out.find('\x0e') != std::string::npos, c.alternate) << ::testing::PrintToString(out);
  }
}

TEST(TerminalBackend, DrawsCodePage437) {
  ExpectDrawn(
      "C.UTF-8",
      {{1, "\u263a", false}, {205, "\u2550", false}, {255, " ", false}, {0x82, "\u00e9", false}});
  // Without UTF-8: frame lines from the line set, the rest as plain letters and signs.
  ExpectDrawn("C", {{205, "q", true},
                    {179, "x", true},
                    {0x82, "e", false},
                    {0x91, "a", false},
                    {0x10, ">", false},
                    {0, " ", false}});
}

TEST(TerminalBackend, DrawsCodePage437InTheLocalesOwnCharacterSet) {
  const char* latin1 = "en_US.ISO-8859-1";
  // The locale is tried on a temporary object and put back at once; the child process sets it
  // again for itself.
  if (!ScopedLocale(LC_ALL, latin1).ok()) {
    GTEST_SKIP() << "no locale " << latin1 << " (localedef -i en_US -f ISO-8859-1 " << latin1
                 << ")";
  }
  // What Latin-1 has goes out as its single byte, as 0x82 does as 0xe9. What it lacks falls back
  // to a plain sign, and the double frame line still comes from the line set.
  ExpectDrawn(latin1, {{0x82, "\xe9", false},
                       {0x91, "\xe6", false},
                       {0xF8, "\xb0", false},
                       {0x14, "\xb6", false},
                       {0x10, ">", false},
                       {0xE4, "S", false},
                       {205, "q", true}});
}

TEST(TerminalBackend, ColoursFollowThePcPalette) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  terminal->present(CellGrid{}, kHidden);
  pty.output();
  // Foreground 0 is black, code 30. The background nibble is 15 but code 47 is expected, the plain
  // white of 7: its high bit does not make the background bright.
  terminal->present(GridWith(1, 1, Cell{'x', 0xF0}), kHidden);  // the highlight bar
  const std::string bar = pty.output();
  EXPECT_NE(bar.find("\x1b[30m"), std::string::npos) << bar;
  EXPECT_NE(bar.find("\x1b[47m"), std::string::npos) << bar;
  // The PC numbers colours differently from the terminal: background 1 is blue, code 44, and
  // foreground 14 is bright yellow, code 93.
  terminal->present(GridWith(1, 1, Cell{'x', 0x1E}), kHidden);  // yellow on blue
  const std::string pane = pty.output();
  EXPECT_NE(pane.find("\x1b[93m"), std::string::npos) << pane;
  EXPECT_NE(pane.find("\x1b[44m"), std::string::npos) << pane;
}

TEST(TerminalBackend, ReadsKeysTypedOnTheTerminal) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  // With nothing typed, a poll returns an empty key instead of waiting.
  EXPECT_EQ(terminal->pollKey(CellGrid{}, kHidden), "");
  // Three keys in one write: they must come out one at a time, so those not yet asked for have to
  // be kept.
  pty.type("\x1b[Bq\r");
  EXPECT_EQ(terminal->waitKey(CellGrid{}, kHidden), ExtendedKey(80));
  EXPECT_EQ(terminal->waitKey(CellGrid{}, kHidden), "q");
  EXPECT_EQ(terminal->pollKey(CellGrid{}, kHidden), "\r");
  pty.type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(terminal->waitKey(CellGrid{}, kHidden), "\x1b");
  // A lone Esc could be the start of a sequence, so it is known to be a key only after a pause;
  // that pause must stay short.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST(TerminalBackend, ASignalEndsTheWaitAndTheTerminalIsRestored) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(signal);
    Pty pty;
    {
      const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
      // Shows that the backend did change the modes; without this the check after the block would
      // prove nothing.
      EXPECT_FALSE(pty.modesAsAtStart());
      std::raise(signal);  // held until the wait
      EXPECT_EQ(TerminationStatus([&] { terminal->waitKey(CellGrid{}, kHidden); }), 128 + signal);
    }
    EXPECT_TRUE(pty.modesAsAtStart());
    struct sigaction now {};
    // With no new action given, this only reads the present one, which must be the default again
    // once the backend is gone.
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

// Ctrl-S is a key, not a stop of the screen; the shell's flow control comes back after.
TEST(TerminalBackend, OutputFlowControlIsOffWhileTheProgramRuns) {
  Pty pty;
  termios modes{};
  ::tcgetattr(fileno(pty.slave()), &modes);
  // The pseudo-terminal must start with flow control on, or finding it off later would say nothing
  // about the backend.
  ASSERT_NE(modes.c_iflag & IXON, 0u);
  {
    const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
    ::tcgetattr(fileno(pty.slave()), &modes);
    EXPECT_EQ(modes.c_iflag & IXON, 0u);
    pty.type("\x13");
    EXPECT_EQ(terminal->waitKey(CellGrid{}, kHidden), "\x13");
    // Output after Ctrl-S must still come through; with flow control on, the terminal would have
    // held it back.
    terminal->present(GridWith(3, 3, Cell{'S', 0x07}), kHidden);
    EXPECT_NE(pty.output().find('S'), std::string::npos);
  }
  EXPECT_TRUE(pty.modesAsAtStart());
}

TEST(TerminalBackend, TheFirstOfTwoEndingSignalsEndsTheProgramAndTheSecondIsDropped) {
  Pty pty;
  {
    const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
    const SignalLater term(SIGTERM, std::chrono::milliseconds(100));
    EXPECT_EQ(TerminationStatus([&] { terminal->waitKey(CellGrid{}, kHidden); }), 128 + SIGTERM);
    // Held while the program ends: without the drop, it would end this test
    // at the end of this block.
    std::raise(SIGHUP);
  }
  EXPECT_TRUE(pty.modesAsAtStart());
  sigset_t held;
  // A signal that was merely still blocked would show up here as pending.
  sigpending(&held);
  EXPECT_EQ(sigismember(&held, SIGHUP), 0);
}

// A terminal that takes nothing (its output stopped, as Ctrl-S did) keeps a
// screen update waiting; a signal from outside still ends the program, and
// the terminal's modes are restored.
TEST(TerminalBackend, AnEndingSignalEndsAWriteToATerminalThatTakesNothing) {
  Pty pty;
  const int slave = fileno(pty.slave());
  const int spare = ::dup(slave);  // the signal points the backend's own at /dev/null
  {
    const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
    terminal->present(CellGrid{}, kHidden);
    pty.output();
    // Stops the output on the slave side, so a write to it blocks once no more can be queued.
    ASSERT_EQ(::tcflow(slave, TCOOFF), 0);
    CellGrid full;
    // The whole grid changes, so the update has far more to send than a single cell would need.
    full.fill(Cell{'#', 0x1E});
    const SignalLater term(SIGTERM, std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TerminationStatus([&] { terminal->present(full, kHidden); }), 128 + SIGTERM);
    // The signal comes after 300 ms; 50 ms less is allowed for, since the child starts its delay
    // before the clock is read.
    EXPECT_GE(Since(start), std::chrono::milliseconds(250));  // the write was stuck
    EXPECT_LT(Since(start), std::chrono::milliseconds(2000));
    ::tcflow(spare, TCOON);
  }
  // The backend has put the terminal back where the signal had put /dev/null.
  struct stat was {};
  struct stat is {};
  ::fstat(spare, &was);
  ::fstat(slave, &is);
  // The device number tells which device a descriptor leads to: equal to that of spare, it is the
  // pseudo-terminal again and not /dev/null.
  EXPECT_EQ(was.st_rdev, is.st_rdev);
  ::close(spare);
  EXPECT_TRUE(pty.modesAsAtStart());
}

// A read of a file that never ends (here a pipe no one writes to) is ended
// by a signal from outside.
TEST(TerminalBackend, AnEndingSignalEndsABlockingRead) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  // Both ends stay open until after the call, so the read gets neither a byte nor an end of file
  // and can only wait.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const SignalLater hup(SIGHUP, std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TerminationStatus([&] {
              terminal->blockingCall(fds[0], [&] {
                char byte;
                (void)!::read(fds[0], &byte, 1);
              });
            }),
            128 + SIGHUP);
  EXPECT_LT(Since(start), std::chrono::milliseconds(2000));
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(TerminalBackend, CtrlLSendsTheWholeScreenAgainAndIsNoKey) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  const CellGrid grid = GridWith(7, 9, Cell{'Q', 0x1E});
  terminal->present(grid, kHidden);
  pty.output();
  // Byte 0x0c is Ctrl-L; the "x" after it is no hex digit and so is a character of its own. A
  // single waitKey must pass over the first and return the second.
  pty.type("\x0cx");
  EXPECT_EQ(terminal->waitKey(grid, kHidden), "x");
  const std::string again = pty.output();
  EXPECT_NE(again.find("\x1b[2J"), std::string::npos) << ::testing::PrintToString(again);
  EXPECT_NE(again.find('Q'), std::string::npos);
  pty.type("\x0c");
  pollfd typed{fileno(pty.slave()), POLLIN, 0};
  // Waits until the byte has arrived; otherwise the poll below could return empty merely because
  // it came too early.
  ASSERT_EQ(::poll(&typed, 1, 1000), 1);
  EXPECT_EQ(terminal->pollKey(grid, kHidden), "");
  EXPECT_NE(pty.output().find('Q'), std::string::npos);
}

TEST(TerminalBackend, KeysTypedBeforeADropAreGone) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  // The last byte is an Esc that could still begin a sequence. The drop must take it as well, or
  // the "n" typed later might be read as part of it.
  pty.type("q\x1b[Aa\x1b");
  pollfd typed{fileno(pty.slave()), POLLIN, 0};
  ASSERT_EQ(::poll(&typed, 1, 1000), 1);
  terminal->dropTypedKeys();
  EXPECT_EQ(terminal->pollKey(CellGrid{}, kHidden), "");
  pty.type("n");
  EXPECT_EQ(terminal->waitKey(CellGrid{}, kHidden), "n");
}

TEST(TerminalBackend, ATerminalThatGoesAwayEndsTheProgram) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  pty.hangUp();
  // No signal is raised here, yet the status is that of a hangup: 128 plus SIGHUP, which is 1.
  EXPECT_EQ(TerminationStatus([&] { terminal->waitKey(CellGrid{}, kHidden); }), 129);
}

TEST(TerminalBackend, EndLeavesTheScreenOnTheMainScreenWithTheCursorPlaced) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  terminal->present(GridWith(10, 10, Cell{'%', 0x0F}), kHidden);
  const std::string start = pty.output();
  // The switch to the alternate screen is undone before the screen is drawn.
  const auto on = start.find("\x1b[?1049h");
  const auto off = start.find("\x1b[?1049l");
  ASSERT_NE(off, std::string::npos) << start;
  // If the first switch was not found, its position is the largest possible value, so this check
  // fails then too.
  EXPECT_LT(on, off);
  EXPECT_LT(off, start.find('%'));
  terminal->end(GridWith(10, 10, Cell{'%', 0x0F}), CursorState{24, 1, false}, 0);
  const std::string end = pty.output();
  // Another switch of screens here would take the last picture away from the user.
  EXPECT_EQ(end.find("\x1b[?1049"), std::string::npos) << end;
  // The cursor sequence is 7 bytes long and must be the very last thing sent, so that nothing
  // moves the cursor afterwards.
  EXPECT_EQ(end.substr(end.size() - 7), "\x1b[24;1H") << end;
  // The backend still exists at this point, so it is end itself that has restored the modes.
  EXPECT_TRUE(pty.modesAsAtStart());
}

TEST(TerminalBackend, ATerminalTooSmallAsksForMoreAndComesBackWhole) {
  Pty pty(20, 60);
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  terminal->present(GridWith(3, 3, Cell{'K', 0x07}), kHidden);
  const std::string small = pty.output();
  EXPECT_NE(small.find("at least 80 x 25"), std::string::npos);
  // While the window is too small the message stands alone, with no part of the grid.
  EXPECT_EQ(small.find('K'), std::string::npos);
  winsize size{25, 80, 0, 0};
  ::ioctl(fileno(pty.slave()), TIOCSWINSZ, &size);
  // Raised by hand, since the kernel sends it to the processes that have the resized terminal as
  // their controlling one, and this Pty is not that for the test.
  std::raise(SIGWINCH);
  pty.type("x");
  EXPECT_EQ(terminal->waitKey(GridWith(3, 3, Cell{'K', 0x07}), kHidden), "x");
  const std::string whole = pty.output();
  // The terminal holds the message and not the grid, so sending only changes would not do: the
  // screen is cleared and drawn in full.
  EXPECT_NE(whole.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(whole.find('K'), std::string::npos);
}

TEST(TerminalBackend, KeysTypedWhileTheWindowIsTooSmallAreDropped) {
  Pty pty(20, 60);
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  pty.type("q\x1b[A");
  pollfd typed{fileno(pty.slave()), POLLIN, 0};
  ASSERT_EQ(::poll(&typed, 1, 1000), 1);  // the keys have reached the terminal
  EXPECT_EQ(terminal->pollKey(CellGrid{}, kHidden), "");
  winsize size{25, 80, 0, 0};
  ::ioctl(fileno(pty.slave()), TIOCSWINSZ, &size);
  std::raise(SIGWINCH);
  // The window is large enough now, and still no key comes: those typed before were thrown away
  // and not kept back.
  EXPECT_EQ(terminal->pollKey(CellGrid{}, kHidden), "");
  pty.type("x");
  EXPECT_EQ(terminal->waitKey(CellGrid{}, kHidden), "x");
}

TEST(TerminalBackend, BellBytesRingOncePerUpdateWithoutAPause) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  terminal->present(CellGrid{}, kHidden);
  pty.output();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 500; ++i) terminal->bell();
  terminal->present(GridWith(2, 2, Cell{'b', 0x07}), kHidden);
  // 500 bells within 50 ms leave no room for a pause in each; bell can only note that one is due.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  const std::string rung = pty.output();
  EXPECT_EQ(std::count(rung.begin(), rung.end(), '\a'), 1) << ::testing::PrintToString(rung);
  terminal->present(GridWith(2, 2, Cell{'c', 0x07}), kHidden);
  // The next update is silent, so the bell that was due is forgotten once it has rung.
  EXPECT_EQ(pty.output().find('\a'), std::string::npos);
}

// LANWEV_PRINTER names a FIFO that nobody reads, for as long as this lives.
struct UnreadFifoPrinter {
  UnreadFifoPrinter() { EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0); }
  // The members depend on each other in this order: the path needs the folder, and the variable
  // needs the path. They go in reverse, so the variable is put back before the folder is removed.
  const test::TempFolder folder;
  const std::filesystem::path fifo = folder.path() / "fifo";
  const EnvVar printer{"LANWEV_PRINTER", fifo.string()};
};

TEST(TerminalBackend, ASignalEndsAPrinterThatWaitsForAReader) {
  const UnreadFifoPrinter printer;
  Pty pty;
  {
    const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
    // Held until the printer waits for a reader, so the wait should end almost at once instead of
    // running to the stall limit.
    std::raise(SIGTERM);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TerminationStatus([&] { terminal->printer().write("x"); }), 128 + SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
  EXPECT_TRUE(pty.modesAsAtStart());
}

// Esc typed while the printer keeps the program waiting gives up the
// print-out at once; the keys typed before it go with it.
TEST(TerminalBackend, EscAbandonsAPrinterThatWaitsForAReader) {
  const UnreadFifoPrinter printer;
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  pty.type("ab\x1b");
  const auto start = std::chrono::steady_clock::now();
  // Giving up has an exception type of its own, so the caller can tell the user's choice from a
  // printer that failed.
  EXPECT_THROW(terminal->printer().write("x"), PrintingAbandoned);
  EXPECT_LT(Since(start), std::chrono::milliseconds(1000));
  // The "a" and "b" typed before the Esc must not turn up later as keys for the program.
  EXPECT_EQ(terminal->pollKey(CellGrid{}, kHidden), "");
}

TEST(TerminalBackend, ATonesIsABellThatLastsItsTicks) {
  Pty pty;
  const auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  terminal->present(CellGrid{}, kHidden);
  pty.output();
  const auto start = std::chrono::steady_clock::now();
  terminal->tone(660, 2);
  const auto took = std::chrono::steady_clock::now() - start;
  // A PC timer tick is about 54.9 ms, so 2 ticks last 109.8 ms; the bound is cut to whole
  // milliseconds.
  EXPECT_GE(took, std::chrono::milliseconds(109));
  EXPECT_LT(took, std::chrono::milliseconds(400));
  // A single bell and nothing else: the 660 leaves no mark on what is sent.
  EXPECT_EQ(pty.output(), "\a");
}

}  // namespace
}  // namespace lw
