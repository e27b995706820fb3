#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell_grid.h"
#include "console/keys.h"
#include "console/printer.h"

namespace lw {

// The program is to end now with this exit status: a signal arrived or the
// terminal went away. A backend throws it from any call.
struct ProgramTerminated {
  int status;
};

// What a console needs from the device that shows it: the terminal, or the
// in-memory double the tests drive.
class Backend {
 public:
  virtual ~Backend() = default;

  // True when the display is to use the monochrome scheme.
  virtual bool monochrome() const = 0;

  // Shows what changed, then returns a waiting key at once, or the empty key.
  virtual KeyString pollKey(const CellGrid& grid, const CursorState& cursor) = 0;
  // Shows what changed, then blocks until a key arrives.
  virtual KeyString waitKey(const CellGrid& grid, const CursorState& cursor) = 0;
  // Forgets the keys typed so far and not yet read.
  virtual void dropTypedKeys() {}
  // Runs a file read or write that may block on fd so that a signal that
  // ends the program ends it too (ProgramTerminated once the call is over).
  virtual void blockingCall(int fd, const std::function<void()>& call) {
    (void)fd;
    call();
  }
  // Shows what changed.
  virtual void present(const CellGrid& grid, const CursorState& cursor) = 0;
  // Shows what changed and holds the picture for a moment (a step of an animation).
  virtual void pause(const CellGrid& grid, std::chrono::milliseconds duration) = 0;

  virtual void tone(int hertz, int ticks) = 0;
  // A bell byte was written: the next update rings the bell, once.
  virtual void bell() = 0;
  virtual Printer& printer() = 0;

  // Runs the program in place of this one, on a cleared screen with the
  // cursor at its top left; `report` goes to standard error once the terminal
  // is given back, just before the program starts. Only the memory backend
  // returns. When the program cannot be started, the terminal is taken back,
  // the screen shown again, and ConsoleFailure names the program
  // (arguments[0]) and the system's reason.
  virtual void launch(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, std::string_view report) = 0;
  // The program ends with this code; the final screen stays visible.
  virtual void end(const CellGrid& grid, const CursorState& cursor, int code) = 0;
};

}  // namespace lw
