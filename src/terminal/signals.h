#pragma once

#include <poll.h>

#include <csignal>

namespace lw {

// The signals the terminal acts on: SIGTERM, SIGHUP, SIGINT and SIGQUIT end
// the program, SIGWINCH and SIGCONT ask for the screen again, SIGTSTP
// suspends. While a watch lives they are held back except during wait() and
// letIn(), so a signal ends a wait or a blocking call and interrupts nothing
// else; the handler only records it (the first ending signal wins). A signal
// that was ignored when the watch began stays ignored. SIGPIPE is ignored, so
// that a write to a pipe whose reader has gone fails instead.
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
  // The same for several descriptors; their revents say which are ready.
  Wake wait(pollfd* fds, nfds_t count, int timeoutMs) const;

  // Runs a call that may block on fd (a write to a terminal that takes
  // nothing, a read of a file that never ends) with the ending signals let
  // in. One that arrives meanwhile is recorded and points fd at /dev/null, so
  // that the call returns at once; the caller then ends the program.
  template <typename Call>
  void letIn(int fd, Call&& call) const {
    const Opening opening(*this, fd);
    call();
  }
  // The ending signal recorded and not yet taken, or 0.
  int terminating() const;
  // Forgets the ending signals held back now: once one has ended the
  // program, the others have nothing left to do.
  void dropHeldEndings();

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
  // another program is run in place of this one). Ending signals still held
  // are dropped first: the program ends by the first one. Idempotent.
  void restore();
  // After restore(), watches again as a new watch would, from the
  // dispositions and the mask then in force; nothing while still watching.
  void watchAgain();

 private:
  void watch();

  // While it lives, the ending signals are let in and fd is the one that a
  // signal points at /dev/null.
  class Opening {
   public:
    Opening(const SignalWatch& watch, int fd);
    ~Opening();
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

   private:
    sigset_t letIn_;
  };

  static constexpr int kWatched = 7;      // the seven signals above
  struct sigaction saved_[kWatched + 1];  // and SIGPIPE's, last
  bool installed_[kWatched] = {};
  sigset_t savedMask_;
  sigset_t endingSet_;  // the ending signals that the watch holds back
  bool restored_ = false;
};

}  // namespace lw
