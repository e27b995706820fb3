#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "console/backend.h"

namespace lw {

// Standard input or output is not a terminal, or the terminal cannot
// address the cursor.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The backend that shows the grid on the terminal of standard input and
// output (of the type TERM names), through ncursesw. Restores the terminal
// when destroyed.
std::unique_ptr<Backend> OpenTerminal();

// The same on another terminal: keys are read from `in`, the screen is
// written to `out` (both a terminal device, a pty for instance).
std::unique_ptr<Backend> OpenTerminalOn(std::FILE* in, std::FILE* out, const char* term);

}  // namespace lw
