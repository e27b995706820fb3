#pragma once

#include <stdexcept>

namespace lw {

// A console service failed (a file, device, printer or launch operation, or
// an argument out of range). The browser's active error handler takes over.
class ConsoleFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lw
