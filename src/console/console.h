#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/cell_grid.h"
#include "console/failure_log.h"
#include "console/keys.h"
#include "dos/files.h"

namespace lw {

enum class LineEnd { Open, End };

// The console services: the text screen with its current position and
// colour, the keyboard, printer, speaker, files and program launch. Every
// failing service throws ConsoleFailure.
class Console {
 public:
  explicit Console(Backend& backend, std::vector<std::string> commandTail = {});

  CellGrid& grid() { return grid_; }
  const CellGrid& grid() const { return grid_; }
  Backend& backend() { return backend_; }
  bool monochrome() const { return backend_.monochrome(); }

  // Screen.
  void clearScreen();
  void locate(int row, int column);
  void colour(int foreground, int background);
  int row() const { return row_; }
  int column() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  std::uint8_t attribute() const { return MakeAttribute(foreground_, background_); }
  void write(std::string_view text, LineEnd end = LineEnd::Open);
  void writeNumber(std::int16_t value, LineEnd end = LineEnd::Open);

  // Keyboard.
  KeyString pollKey();
  KeyString waitKey();
  // Writes the prompt and edits a line of up to 255 characters on the rest
  // of the row; Return ends it and the position moves to the next row.
  std::string readLine(std::string_view prompt);

  void present();
  void pause(std::chrono::milliseconds duration);
  void tone(int hertz, int ticks);

  // Printer: bytes with the printer's own column count. Esc pressed while
  // the printer keeps the program waiting abandons the print-out: nothing
  // more of it is sent until printerFinished(), and the next key read gives
  // that Esc. After a printer failure, the keys typed until the next wait for
  // a key are dropped, so that they cannot dismiss the failure's message.
  void printerWrite(std::string_view text);
  void printerTab(int column);
  void printerLineEnd();
  void printerFinished();

  // Files.
  FileChannels& files() { return files_; }

  // Runs a program from the current folder in place of this one. The causes
  // of the failures so far are written to standard error as it starts, and
  // forgotten.
  void launch(std::string_view programName, FailureLog& failures);
  void end(int code);

 private:
  CursorState cursor() const;
  void newLine();
  void scrollScreen();
  void putCell(std::uint8_t ch);
  void control(std::uint8_t ch);
  Printer& shownPrinter();
  template <typename Call>
  void printerCall(Call call);

  Backend& backend_;
  std::vector<std::string> commandTail_;
  CellGrid grid_;
  FileChannels files_;
  int row_ = 1;
  int column_ = 1;  // 81 after the last column of a row was written
  int foreground_ = 7;
  int background_ = 0;
  bool cursorVisible_ = false;
  int printerColumn_ = 1;
  bool printAbandoned_ = false;  // Esc abandoned the print-out under way
  bool escTyped_ = false;        // that Esc, not yet read
  bool dropTypedKeys_ = false;   // a printer failed since the last wait for a key
};

}  // namespace lw
