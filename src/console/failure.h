#pragma once

#include <stdexcept>
#include <string>

namespace lw {

// A console service failed (a file, device, printer or launch operation, or
// an argument out of range). The browser's active error handler takes over.
class ConsoleFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program is to end now with this exit status: a signal arrived or the
// terminal went away.
struct ProgramTerminated {
  int status;
};

}  // namespace lw
