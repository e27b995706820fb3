#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/printer.h"
#include "dos/fd.h"

namespace lw {

// The printer of the terminal backend. With a device (LANWEV_PRINTER names a
// device, a FIFO or a file) the bytes go there: it is opened for appending by
// the first write of a print-out and closed when the print-out is finished.
// Without one, the bytes of a print-out are kept and handed to the print
// spooler (`lp`) as one job when it is finished.
//
// Nothing here blocks: a printer that accepts nothing for the stall limit (a
// FIFO without a reader or one that stops reading, a device that takes
// nothing, an `lp` that does not finish) has failed, and a running `lp` is
// ended. Failures are ConsoleFailure with a text of the form "DEVICE: what
// went wrong".
class SystemPrinter : public Printer {
 public:
  static constexpr std::chrono::milliseconds kStallLimit{10000};

  // Waits until fd (none when negative) is ready for the poll events or
  // timeoutMs pass, and acts on a signal that arrives meanwhile, which may
  // end the program; true when fd is ready.
  using Wait = std::function<bool(int fd, short events, int timeoutMs)>;

  SystemPrinter(std::optional<std::filesystem::path> device, Wait wait,
                std::chrono::milliseconds stallLimit = kStallLimit);
  // The device that LANWEV_PRINTER names, or the spooler when it is unset or empty.
  static SystemPrinter FromEnvironment(Wait wait,
                                       std::chrono::milliseconds stallLimit = kStallLimit);
  ~SystemPrinter() override;
  SystemPrinter(SystemPrinter&& other) noexcept;
  SystemPrinter& operator=(SystemPrinter&&) = delete;

  void write(std::string_view bytes) override;
  void finished() override;

 private:
  using Clock = std::chrono::steady_clock;

  void openDevice();
  void closeDevice();
  // Sends all bytes to a non-blocking fd: 0, the errno of a failed write, or
  // -1 when the fd accepted nothing for the stall limit.
  int send(int fd, std::string_view bytes);
  // Waits until fd is ready for the events; false once the deadline has passed.
  bool await(int fd, short events, Clock::time_point deadline);
  void spool(const std::string& job);
  std::string deviceName() const;
  std::string noResponse() const;

  std::optional<std::filesystem::path> device_;
  Wait wait_;
  std::chrono::milliseconds stallLimit_;
  Fd fd_;
  std::string job_;
};

class SignalWatch;

// The wait of a printer on the terminal: it watches the terminal's signals,
// and one that arrives ends the wait (not ready) after onSignal has acted on
// it, which may end the program. The watch must outlive the wait.
SystemPrinter::Wait WaitOn(const SignalWatch& signals, std::function<void()> onSignal);

}  // namespace lw
