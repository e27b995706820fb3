#pragma once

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
// output, through ncursesw. Restores the terminal when destroyed.
std::unique_ptr<Backend> OpenTerminal();

}  // namespace lw
