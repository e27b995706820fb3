#pragma once

#include <string_view>

namespace lw {

// Thrown by a printer that keeps the program waiting when the reader presses
// Esc meanwhile: the print-out is given up, and nothing more of it is sent.
struct PrintingAbandoned {};

// Where printed bytes go. Every call may throw ConsoleFailure, and one that
// waits on the printer PrintingAbandoned.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  // One print-out is complete (finished, aborted or failed).
  virtual void finished() = 0;
};

}  // namespace lw
