#pragma once

#include <poll.h>

#include <csignal>

namespace lw {

// The signals the terminal acts on: SIGTERM, SIGHUP, SIGINT and SIGQUIT end
// the program, SIGWINCH and SIGCONT ask for the screen again, SIGTSTP
// suspends. While a watch lives they are held back except during wait(), so
// a signal ends a wait and interrupts nothing else; the handler only records
// it. A signal that was ignored when the watch began stays ignored. SIGPIPE
// is ignored, so that a write to a pipe whose reader has gone fails instead.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  enum class Wake { Input, Timeout, Signal };
  // Waits until fd is ready for the poll events (input by default) or has
  // gone away, timeoutMs pass (-1 for no limit) or a signal arrives. A
  // negative fd only waits.
  Wake wait(int fd, int timeoutMs, short events = POLLIN) const;

  struct Arrived {
    int terminate = 0;  // the number of an ending signal, or 0
    bool resize = false;
    bool suspend = false;
    bool resume = false;
  };
  // What arrived since the last call.
  Arrived take();

  // Stops the process as SIGTSTP would, and returns once it is continued.
  void suspendProcess();

  // Puts back the dispositions and the signal mask found at the start (before
  // another program is run in place of this one). Idempotent.
  void restore();
  // After restore(), watches again as a new watch would, from the
  // dispositions and the mask then in force; nothing while still watching.
  void watchAgain();

 private:
  void watch();

  static constexpr int kWatched = 7;      // the seven signals above
  struct sigaction saved_[kWatched + 1];  // and SIGPIPE's, last
  bool installed_[kWatched] = {};
  sigset_t savedMask_;
  bool restored_ = false;
};

}  // namespace lw
