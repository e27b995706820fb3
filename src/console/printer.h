#pragma once

#include <string_view>

namespace lw {

// Where printed bytes go. Every call may throw ConsoleFailure.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  // One print-out is complete (finished, aborted or failed).
  virtual void finished() = 0;
};

}  // namespace lw
