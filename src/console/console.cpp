#include "console/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "console/line_editor.h"
#include "console/program_kind.h"
#include "dos/dos_names.h"
#include "dos/failure.h"

namespace lw {

Console::Console(Backend& backend, std::vector<std::string> commandTail)
    : backend_(backend), commandTail_(std::move(commandTail)) {
  grid_.fill(Cell{' ', attribute()});
  files_.makeCallsThrough(
      [&backend](int fd, const std::function<void()>& call) { backend.blockingCall(fd, call); });
}

void Console::clearScreen() {
  grid_.fill(Cell{' ', attribute()});
  row_ = 1;
  column_ = 1;
}

void Console::locate(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw ConsoleFailure("illegal function call: position");
  }
  row_ = row;
  column_ = column;
}

void Console::colour(int foreground, int background) {
  if (foreground < 0 || foreground > 15 || background < 0 || background > 15) {
    throw ConsoleFailure("illegal function call: colour");
  }
  foreground_ = foreground;
  background_ = background;
}

void Console::scrollScreen() {
  for (int r = 1; r < kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) grid_.at(r, c) = grid_.at(r + 1, c);
  }
  for (int c = 1; c <= kScreenColumns; ++c) grid_.at(kScreenRows, c) = Cell{' ', attribute()};
}

void Console::newLine() {
  column_ = 1;
  if (row_ < kScreenRows) {
    ++row_;
  } else {
    scrollScreen();
  }
}

void Console::putCell(std::uint8_t ch) {
  if (column_ > kScreenColumns) newLine();
  grid_.at(row_, column_) = Cell{ch, attribute()};
  ++column_;
}

void Console::control(std::uint8_t ch) {
  switch (ch) {
    case 7:
      backend_.bell();
      break;
    case 8:
      if (column_ > 1) --column_;
      break;
    case 9:
      do {
        putCell(' ');
      } while ((column_ - 1) % 8 != 0 && column_ <= kScreenColumns);
      break;
    case 10:
    case 13:
      newLine();
      break;
    case 11:
      row_ = 1;
      column_ = 1;
      break;
    case 12:
      clearScreen();
      break;
    case 28:
      if (column_ < kScreenColumns) ++column_;
      break;
    case 29:
      if (column_ > 1) --column_;
      break;
    case 30:
      if (row_ > 1) --row_;
      break;
    case 31:
      if (row_ < kScreenRows) ++row_;
      break;
    default:  // 21: nothing to show
      break;
  }
}

namespace {
bool IsControl(std::uint8_t ch) {
  return (ch >= 7 && ch <= 13) || ch == 21 || (ch >= 28 && ch <= 31);
}
}  // namespace

void Console::write(std::string_view text, LineEnd end) {
  if (!text.empty() && column_ != 1 &&
      static_cast<int>(text.size()) > kScreenColumns + 1 - column_) {
    newLine();
  }
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (IsControl(ch)) {
      control(ch);
    } else {
      putCell(ch);
    }
  }
  if (end == LineEnd::End) newLine();
}

void Console::writeNumber(std::int16_t value, LineEnd end) {
  std::string text = value < 0 ? "-" : " ";
  const int magnitude = value < 0 ? -static_cast<int>(value) : value;
  text += std::to_string(magnitude);
  text += ' ';
  write(text, end);
}

CursorState Console::cursor() const {
  return CursorState{row_, column_ > kScreenColumns ? kScreenColumns : column_, cursorVisible_};
}

KeyString Console::pollKey() {
  if (escTyped_) {
    escTyped_ = false;
    present();
    return KeyString(1, kEsc);
  }
  return backend_.pollKey(grid_, cursor());
}
KeyString Console::waitKey() {
  if (escTyped_) {
    escTyped_ = false;
    present();
    return KeyString(1, kEsc);
  }
  if (dropTypedKeys_) {
    // The printer's failure is about to be shown: what was typed while the
    // program waited on the printer must not dismiss it unseen.
    dropTypedKeys_ = false;
    present();
    backend_.dropTypedKeys();
  }
  return backend_.waitKey(grid_, cursor());
}
void Console::present() {
  backend_.present(grid_, cursor());
}
void Console::pause(std::chrono::milliseconds duration) {
  backend_.pause(grid_, duration);
}
void Console::tone(int hertz, int ticks) {
  if (hertz < 37 || hertz > 32767 || ticks < 0) throw ConsoleFailure("illegal function call: tone");
  present();  // what was written before the tone shows while it sounds
  backend_.tone(hertz, ticks);
}

std::string Console::readLine(std::string_view prompt) {
  write(prompt);
  if (column_ > kScreenColumns) newLine();
  const int fieldRow = row_;
  const int fieldColumn = column_;
  const auto width = static_cast<std::size_t>(kScreenColumns + 1 - fieldColumn);
  const std::uint8_t attr = attribute();
  LineEditor editor;
  for (;;) {
    // The typed text stays on the prompt's row, scrolled so that its end shows.
    const std::string shown = editor.visible(width);
    for (std::size_t i = 0; i < width; ++i) {
      const auto ch = i < shown.size() ? static_cast<std::uint8_t>(shown[i]) : std::uint8_t{' '};
      grid_.at(fieldRow, fieldColumn + static_cast<int>(i)) = Cell{ch, attr};
    }
    row_ = fieldRow;
    column_ = fieldColumn + static_cast<int>(shown.size());
    cursorVisible_ = true;
    KeyString key;
    try {
      key = waitKey();
    } catch (...) {
      cursorVisible_ = false;
      throw;
    }
    cursorVisible_ = false;
    if (editor.press(key)) break;
  }
  row_ = fieldRow;
  newLine();
  return editor.text();
}

// A printer may keep the program waiting, so the screen is brought up to
// date before anything goes to it.
Printer& Console::shownPrinter() {
  present();
  return backend_.printer();
}

template <typename Call>
void Console::printerCall(Call call) {
  if (printAbandoned_) return;
  try {
    call();
  } catch (const PrintingAbandoned&) {
    // As if Esc were read between two lines: the print-out's next key read
    // gets it, and the rest of the print-out is not sent.
    printAbandoned_ = true;
    escTyped_ = true;
  } catch (const ConsoleFailure&) {
    dropTypedKeys_ = true;
    throw;
  }
}

void Console::printerWrite(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (const char c : text) {
    if (c == '\f') {  // a form feed goes out plainly and takes no column
      out.push_back(c);
      continue;
    }
    if (printerColumn_ > kScreenColumns) {
      out += "\r\n";
      printerColumn_ = 1;
    }
    out.push_back(c);
    ++printerColumn_;
  }
  printerCall([&] { shownPrinter().write(out); });
}

void Console::printerTab(int column) {
  if (column < 1 || column > 255) throw ConsoleFailure("illegal function call: tab");
  std::string out;
  if (printerColumn_ > column) {
    out += "\r\n";
    printerColumn_ = 1;
  }
  while (printerColumn_ < column) {
    out.push_back(' ');
    ++printerColumn_;
  }
  if (!out.empty()) printerCall([&] { shownPrinter().write(out); });
}

void Console::printerLineEnd() {
  printerColumn_ = 1;
  printerCall([&] { shownPrinter().write("\r\n"); });
}

void Console::printerFinished() {
  printerCall([&] { shownPrinter().finished(); });
  // An Esc that abandoned the print-out and was not read by it belongs to it.
  printAbandoned_ = false;
  escTyped_ = false;
}

void Console::launch(std::string_view programName, FailureLog& failures) {
  std::string name(programName);
  const auto slash = name.find_last_of("\\/:");
  const auto base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.find('.') == std::string::npos) name += ".EXE";
  const auto path = ResolveDosName(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw ConsoleFailure(name + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw ConsoleFailure(name + ": " + std::strerror(EISDIR));
  // As exec would say: only a regular file runs.
  if (!S_ISREG(st.st_mode)) throw ConsoleFailure(name + ": " + std::strerror(EACCES));
  if (::access(path.c_str(), X_OK) != 0) throw ConsoleFailure(name + ": " + std::strerror(errno));
  // A script is opened by its interpreter, after this program has gone: it
  // must be readable too. A compiled program runs without being read.
  if (KindOfProgram(path) == ProgramKind::Script && ::access(path.c_str(), R_OK) != 0)
    throw ConsoleFailure(name + ": " + std::strerror(errno));
  std::vector<std::string> arguments{name};
  arguments.insert(arguments.end(), commandTail_.begin(), commandTail_.end());
  files_.closeAll();
  // The causes go out with the launch, whether or not the program then starts.
  const std::string report = failures.report();
  failures.clear();
  backend_.launch(std::filesystem::absolute(path), arguments, report);
}

void Console::end(int code) {
  files_.closeAll();
  backend_.end(grid_, cursor(), code);
}

}  // namespace lw
