#include "terminal/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "dos/failure.h"
#include "dos/fd.h"
#include "terminal/key_decoder.h"
#include "terminal/signals.h"
#include "terminal/system_printer.h"
#include "terminal/terminal_cells.h"
#include "text/utf8.h"

namespace lw {
namespace {

using Clock = std::chrono::steady_clock;

// How long a lone Esc waits for the rest of an escape sequence.
constexpr std::chrono::milliseconds kEscDelay{25};
constexpr char kTooSmall[] = "Please make the window at least 80 x 25.";
// Ctrl-L: the whole screen is sent again, as it was; no state sees the key.
constexpr char kRepaintKey = '\x0c';

struct KeyCapability {
  const char* name;
  int scanCode;
};
constexpr KeyCapability kKeyCapabilities[] = {
    {"kcuu1", scan::kUp},   {"kcud1", scan::kDown}, {"kcub1", scan::kLeft}, {"kcuf1", scan::kRight},
    {"khome", scan::kHome}, {"kend", scan::kEnd},   {"kpp", scan::kPgUp},   {"knp", scan::kPgDn},
    {"kich1", scan::kIns},  {"kdch1", scan::kDel},  {"kf1", scan::kF1},     {"kf2", scan::kF1 + 1},
    {"kf3", scan::kF1 + 2}, {"kf4", scan::kF1 + 3}, {"kf5", scan::kF1 + 4}, {"kf6", scan::kF1 + 5},
    {"kf7", scan::kF1 + 6}, {"kf8", scan::kF1 + 7}, {"kf9", scan::kF1 + 8}, {"kf10", scan::kF10},
};

char* Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return nullptr;
  return value;
}

// Writes all of bytes to fd, or as much as it takes before it fails.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool NoColourWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

class TerminalBackend : public Backend {
 public:
  TerminalBackend(std::FILE* in, std::FILE* out, const char* term);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  bool monochrome() const override { return depth_ == ColourDepth::None; }
  KeyString pollKey(const CellGrid& grid, const CursorState& cursor) override;
  KeyString waitKey(const CellGrid& grid, const CursorState& cursor) override;
  void dropTypedKeys() override;
  void blockingCall(int fd, const std::function<void()>& call) override;
  void present(const CellGrid& grid, const CursorState& cursor) override;
  void pause(const CellGrid& grid, std::chrono::milliseconds duration) override;
  void tone(int hertz, int ticks) override;
  void bell() override { bellWanted_ = true; }
  Printer& printer() override { return printer_; }
  void launch(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              std::string_view report) override;
  void end(const CellGrid& grid, const CursorState& cursor, int code) override;

 private:
  void setUpColours();
  void setUpGlyphs();
  void keepMainScreen();
  void putCell(int row, int column, Cell cell);
  void repaintAll();
  void updateSize();
  void handleSignals();
  void readInput();
  // Reads what waits on the keyboard, or handles a signal, without blocking;
  // false when nothing was waiting.
  bool takeWaiting();
  std::optional<KeyString> nextKey();
  void takeKeysWhilePrinting();
  bool printerWait(int fd, short events, int timeoutMs);
  template <typename Write>
  void output(Write write);
  void endIfSignalled();
  [[noreturn]] void endBy(int signal);
  void sleepFor(std::chrono::milliseconds duration);
  void showTooSmall();
  void emit(const char* capability) const;
  void leave(const CursorState* cursor);

  SignalWatch signals_;  // destroyed last: the handlers stay until the screen is restored
  int inFd_;
  int outFd_;
  termios shellModes_{};
  // The terminal, kept apart from outFd_, which an ending signal may have
  // pointed at /dev/null while a write to it was stuck.
  Fd terminal_;
  SCREEN* screen_ = nullptr;
  bool utf8_ = LocaleIsUtf8();
  ColourDepth depth_ = ColourDepth::None;
  int pairs_ = 0;
  std::array<CellGlyph, 256> glyphs_{};
  KeyDecoder decoder_{utf8_};
  std::deque<KeyString> typed_;  // keys taken from the decoder while printing, not yet read
  Clock::time_point lastInput_{};
  SystemPrinter printer_ = SystemPrinter::FromEnvironment(
      [this](int fd, short events, int timeoutMs) { return printerWait(fd, events, timeoutMs); });
  CellGrid grid_;  // the grid last presented
  CursorState cursor_;
  bool onTerminal_ = false;  // grid_ is what the terminal shows
  bool tooSmall_ = false;
  bool bellWanted_ = false;  // a bell byte was written since the last update
  bool ended_ = false;
  int endingSignal_ = 0;  // the signal that ends the program, once one has
};

TerminalBackend::TerminalBackend(std::FILE* in, std::FILE* out, const char* term)
    : inFd_(fileno(in)), outFd_(fileno(out)), terminal_(::fcntl(outFd_, F_DUPFD_CLOEXEC, 3)) {
  ::tcgetattr(outFd_, &shellModes_);
  screen_ = newterm(term, out, in);
  if (screen_ == nullptr) {
    ::tcsetattr(outFd_, TCSANOW, &shellModes_);
    throw TerminalUnavailable(std::string("unknown terminal type TERM=") + term);
  }
  set_term(screen_);
  if (Capability("cup") == nullptr || tigetflag("hc") > 0) {
    delscreen(screen_);
    ::tcsetattr(outFd_, TCSANOW, &shellModes_);
    throw TerminalUnavailable(std::string("the terminal TERM=") + term +
                              " cannot address the cursor");
  }
  cbreak();
  noecho();
  nonl();
  // No output flow control: Ctrl-S would stop the screen, and the program
  // with it, until Ctrl-Q. It is a key like any other here.
  termios modes{};
  if (::tcgetattr(outFd_, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ::tcsetattr(outFd_, TCSANOW, &modes);
  }
  def_prog_mode();
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // keys are read here, never by curses
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  setUpColours();
  setUpGlyphs();
  for (const auto& k : kKeyCapabilities) {
    if (const char* bytes = Capability(k.name)) decoder_.addSequence(bytes, k.scanCode);
  }
  keepMainScreen();
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
}

TerminalBackend::~TerminalBackend() {
  leave(nullptr);
  delscreen(screen_);
}

void TerminalBackend::setUpColours() {
  if (!has_colors() || NoColourWanted()) return;
  start_color();
  if (COLORS >= 16 && COLOR_PAIRS >= PairCount(ColourDepth::Sixteen)) {
    depth_ = ColourDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= PairCount(ColourDepth::Eight)) {
    depth_ = ColourDepth::Eight;
  } else {
    return;
  }
  pairs_ = COLOR_PAIRS;
  // Pair 0 is what the terminal is reset to after each update: its own
  // colours, unless pair 0 has to stand for light grey on black.
  if (pairs_ <= PairCount(depth_)) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  } else {
    use_default_colors();
  }
  const int foregrounds = depth_ == ColourDepth::Sixteen ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const int pair = PairOf(CellLook{foreground, background}, depth_, pairs_);
      if (pair != 0)
        init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                  static_cast<short>(background));
    }
  }
}

// Each glyph in the locale's own character set where it has it (curses
// turns the wide character into the locale's bytes), else its plain form.
void TerminalBackend::setUpGlyphs() {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    glyphs_[byte] = GlyphOf(byte, utf8_, LocaleShowsInOneCell);
  }
}

// The program draws on the terminal's main screen, so that the last screen
// stays when it ends. curses has already queued the switch to the alternate
// screen; it goes out with the first refresh and is undone at once, and both
// switches are then taken out of the terminal's description.
void TerminalBackend::keepMainScreen() {
  char* enter = Capability("smcup");
  char* exit = Capability("rmcup");
  wrefresh(stdscr);
  if (enter != nullptr && exit != nullptr) emit(exit);
  if (enter != nullptr) enter[0] = '\0';
  if (exit != nullptr) exit[0] = '\0';
  clearok(curscr, TRUE);
}

void TerminalBackend::emit(const char* capability) const {
  signals_.letIn(outFd_, [&] { WriteAll(outFd_, WithoutPadding(capability)); });
}

// Runs a write to the terminal, which blocks while the terminal takes
// nothing, so that an ending signal ends it and the program.
template <typename Write>
void TerminalBackend::output(Write write) {
  signals_.letIn(outFd_, write);
  endIfSignalled();
}

void TerminalBackend::endIfSignalled() {
  if (const int n = signals_.terminating()) endBy(n);
}

void TerminalBackend::endBy(int signal) {
  endingSignal_ = signal;
  throw ProgramTerminated{128 + signal};
}

void TerminalBackend::blockingCall(int fd, const std::function<void()>& call) {
  signals_.letIn(fd, call);
  endIfSignalled();
}

void TerminalBackend::putCell(int row, int column, Cell cell) {
  const CellLook look = LookOf(cell.attr, depth_);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  const auto pair = static_cast<short>(PairOf(look, depth_, pairs_));
  const CellGlyph& glyph = glyphs_[cell.ch];
  if (glyph.acsLetter != 0) {
    // curses puts a plain stand-in in its line-drawing map for a terminal
    // without that line.
    mvwaddch(stdscr, row - 1, column - 1,
             NCURSES_ACS(glyph.acsLetter) | attributes | COLOR_PAIR(pair));
  } else {
    const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &shown);
  }
}

// The request for a larger window, wrapped at blanks to the window's width,
// and cut where the window has no more rows or a word is wider than it.
void TerminalBackend::showTooSmall() {
  werase(stdscr);
  const auto width = static_cast<std::size_t>(COLS);
  std::string_view rest(kTooSmall);
  for (int row = 0; row < LINES && !rest.empty(); ++row) {
    std::size_t shown = std::min(rest.size(), width);
    std::size_t next = shown;
    if (shown < rest.size()) {
      const auto blank = rest.rfind(' ', width);
      if (blank != std::string_view::npos && blank > 0) {
        shown = next = blank;
      } else {  // a word wider than the window: what fits of it, then the next word
        next = std::min(rest.find(' ', width), rest.size());
      }
    }
    mvwaddnstr(stdscr, row, 0, rest.data(), static_cast<int>(shown));
    rest.remove_prefix(next);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

void TerminalBackend::present(const CellGrid& grid, const CursorState& cursor) {
  if (tooSmall_) {
    showTooSmall();
    onTerminal_ = false;
  } else {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = grid.at(row, column);
        if (!onTerminal_ || grid_.at(row, column) != cell) putCell(row, column, cell);
      }
    }
    onTerminal_ = true;
  }
  grid_ = grid;
  cursor_ = cursor;
  output([&] {
    if (cursor.visible && !tooSmall_) {
      leaveok(stdscr, FALSE);
      wmove(stdscr, cursor.row - 1, cursor.column - 1);
      curs_set(1);
    } else {
      curs_set(0);
      leaveok(stdscr, TRUE);
    }
    wrefresh(stdscr);
    if (bellWanted_) {  // however many bell bytes the update holds, one bell
      bellWanted_ = false;
      beep();
    }
  });
}

void TerminalBackend::repaintAll() {
  // What another program wrote may have left colours, a character set or a
  // scrolling region behind, which curses does not know of.
  for (const char* reset : {"sgr0", "enacs", "rmacs"}) {
    if (const char* bytes = Capability(reset)) emit(bytes);
  }
  if (const char* region = Capability("csr")) emit(tiparm(region, 0, LINES - 1));
  werase(stdscr);
  clearok(curscr, TRUE);
  onTerminal_ = false;
  present(grid_, cursor_);
}

void TerminalBackend::updateSize() {
  winsize size{};
  if (::ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
}

void TerminalBackend::handleSignals() {
  const SignalWatch::Arrived arrived = signals_.take();
  if (arrived.terminate != 0) endBy(arrived.terminate);
  if (arrived.suspend) {
    output([] { endwin(); });
    signals_.suspendProcess();
  } else if (arrived.resume) {
    output([] { reset_prog_mode(); });  // the shell may have changed the modes while stopped
  }
  if (arrived.suspend || arrived.resume || arrived.resize) {
    updateSize();
    repaintAll();
  }
}

void TerminalBackend::readInput() {
  char bytes[256];
  const ssize_t n = ::read(inFd_, bytes, sizeof bytes);
  if (n > 0 && tooSmall_) return;  // keys typed at the request for a larger window are dropped
  if (n > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    lastInput_ = Clock::now();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or a read error: the terminal has gone, as after a hang-up.
  throw ProgramTerminated{128 + SIGHUP};
}

// The next key typed, Ctrl-L acted on and passed over.
std::optional<KeyString> TerminalBackend::nextKey() {
  if (!typed_.empty()) {
    KeyString key = std::move(typed_.front());
    typed_.pop_front();
    return key;
  }
  while (auto key = decoder_.take()) {
    if (!IsChar(*key, kRepaintKey)) return key;
    repaintAll();
  }
  return std::nullopt;
}

bool TerminalBackend::takeWaiting() {
  const SignalWatch::Wake wake = signals_.wait(inFd_, 0);
  if (wake == SignalWatch::Wake::Signal) {
    handleSignals();
  } else if (wake == SignalWatch::Wake::Input) {
    readInput();
  }
  return wake != SignalWatch::Wake::Timeout;
}

void TerminalBackend::dropTypedKeys() {
  while (takeWaiting()) {
  }
  decoder_.expire();
  while (decoder_.take()) {
  }
  typed_.clear();
}

KeyString TerminalBackend::waitKey(const CellGrid& grid, const CursorState& cursor) {
  present(grid, cursor);
  for (;;) {
    if (auto key = nextKey()) return *key;
    const int timeout = decoder_.pending() ? static_cast<int>(kEscDelay.count()) : -1;
    switch (signals_.wait(inFd_, timeout)) {
      case SignalWatch::Wake::Signal:
        handleSignals();
        break;
      case SignalWatch::Wake::Timeout:
        decoder_.expire();
        break;
      case SignalWatch::Wake::Input:
        readInput();
        break;
    }
  }
}

KeyString TerminalBackend::pollKey(const CellGrid& grid, const CursorState& cursor) {
  present(grid, cursor);
  do {
    if (auto key = nextKey()) return *key;
  } while (takeWaiting());
  if (decoder_.pending() && Clock::now() - lastInput_ >= kEscDelay) decoder_.expire();
  return nextKey().value_or(KeyString{});
}

// Keys typed while the printer keeps the program waiting: Ctrl-L repaints,
// Esc abandons the print-out (the keys before it would have been read and
// dropped by the print-out), and the others wait their turn.
void TerminalBackend::takeKeysWhilePrinting() {
  while (auto key = decoder_.take()) {
    if (IsChar(*key, kRepaintKey)) {
      repaintAll();
    } else if (IsChar(*key, kEsc)) {
      typed_.clear();
      throw PrintingAbandoned{};
    } else {
      typed_.push_back(std::move(*key));
    }
  }
}

// The printer's wait, with the keyboard read meanwhile.
bool TerminalBackend::printerWait(int fd, short events, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    takeKeysWhilePrinting();
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (timeoutMs >= 0 && left.count() <= 0) return false;
    if (timeoutMs < 0) left = std::chrono::milliseconds(-1);
    if (decoder_.pending() && (left.count() < 0 || left > kEscDelay)) left = kEscDelay;
    pollfd fds[2] = {{fd, events, 0}, {inFd_, POLLIN, 0}};  // a negative fd is passed over
    switch (signals_.wait(fds, 2, static_cast<int>(left.count()))) {
      case SignalWatch::Wake::Signal:
        handleSignals();
        return false;
      case SignalWatch::Wake::Timeout:
        if (decoder_.pending() && Clock::now() - lastInput_ >= kEscDelay) decoder_.expire();
        break;
      case SignalWatch::Wake::Input:
        if (fds[1].revents != 0) readInput();
        if (fd >= 0 && fds[0].revents != 0) {
          takeKeysWhilePrinting();
          return true;
        }
        break;
    }
  }
}

void TerminalBackend::sleepFor(std::chrono::milliseconds duration) {
  const auto deadline = Clock::now() + duration;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    if (signals_.wait(-1, static_cast<int>(left.count())) == SignalWatch::Wake::Signal) {
      handleSignals();
    }
  }
}

void TerminalBackend::pause(const CellGrid& grid, std::chrono::milliseconds duration) {
  present(grid, cursor_);
  sleepFor(duration);
}

void TerminalBackend::tone(int, int ticks) {
  output([] { beep(); });
  sleepFor(std::chrono::milliseconds(ticks * 10000 / 182));  // a tick is 1/18.2 s
}

void TerminalBackend::leave(const CursorState* cursor) {
  if (ended_) return;
  ended_ = true;
  // A second ending signal is not to cut short the restoring of the terminal.
  const bool signalled = endingSignal_ != 0 || signals_.terminating() != 0;
  if (signalled) signals_.dropHeldEndings();
  // After a write to the terminal was cut short, the terminal gets its
  // restoring sequences only if it takes output again; else they would
  // block the program's end as the write did.
  pollfd writable{terminal_.get(), POLLOUT, 0};
  if (signalled && ::poll(&writable, 1, 0) == 1 && (writable.revents & POLLOUT) != 0) {
    ::dup2(terminal_.get(), outFd_);
  }
  signals_.letIn(outFd_, [] { endwin(); });
  ::tcsetattr(terminal_.get(), TCSANOW, &shellModes_);  // whatever endwin could send
  if (cursor == nullptr) return;
  if (const char* address = Capability("cup"))
    emit(tiparm(address, cursor->row - 1, cursor->column - 1));
}

void TerminalBackend::end(const CellGrid& grid, const CursorState& cursor, int) {
  present(grid, cursor);
  if (signals_.wait(-1, 0) == SignalWatch::Wake::Signal) handleSignals();
  leave(&cursor);
}

void TerminalBackend::launch(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments, std::string_view report) {
  // An ending signal held until now ends this program, not the next one.
  if (signals_.wait(-1, 0) == SignalWatch::Wake::Signal) handleSignals();
  leave(nullptr);
  // The program's output starts at the top left of a clear screen, not over
  // the browser's last one.
  if (const char* clear = Capability("clear")) {
    emit(clear);
  } else if (const char* address = Capability("cup")) {
    emit(tiparm(address, 0, 0));
  }
  signals_.restore();
  std::fflush(nullptr);
  WriteAll(STDERR_FILENO, report);
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  const int error = errno;
  // The program did not start: the browser goes on, with its signals
  // watched again (from the dispositions just put back) and its screen shown
  // again.
  signals_.watchAgain();
  ended_ = false;
  output([] { reset_prog_mode(); });
  repaintAll();
  throw ConsoleFailure(arguments.at(0) + ": " + std::strerror(error));
}

}  // namespace

std::unique_ptr<Backend> OpenTerminalOn(std::FILE* in, std::FILE* out, const char* term) {
  if (!::isatty(fileno(in))) throw TerminalUnavailable("standard input is not a terminal");
  if (!::isatty(fileno(out))) throw TerminalUnavailable("standard output is not a terminal");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnavailable("TERM is not set; a terminal that can address the cursor is needed");
  }
  if (std::strcmp(term, "dumb") == 0) {
    throw TerminalUnavailable("the terminal TERM=dumb cannot address the cursor");
  }
  return std::make_unique<TerminalBackend>(in, out, term);
}

std::unique_ptr<Backend> OpenTerminal() {
  return OpenTerminalOn(stdin, stdout, std::getenv("TERM"));
}

}  // namespace lw
