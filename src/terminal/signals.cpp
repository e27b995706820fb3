#include "terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <iterator>

namespace lw {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kEnding[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};  // the first of kSignals

// The one place that a signal handler writes: what arrived, until the
// program's wait takes it.
volatile std::sig_atomic_t gTerminate = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gResume = 0;
// The descriptor of the blocking call under way with the ending signals let
// in, or -1; and /dev/null, which an ending signal puts in its place.
volatile std::sig_atomic_t gOpenFd = -1;
int gNullFd = -1;

void ClearRecorded() {
  gTerminate = 0;
  gResize = 0;
  gSuspend = 0;
  gResume = 0;
}

extern "C" void RecordSignal(int signal) {
  switch (signal) {
    case SIGWINCH:
      gResize = 1;
      break;
    case SIGTSTP:
      gSuspend = 1;
      break;
    case SIGCONT:
      gResume = 1;
      break;
    default:
      if (gTerminate == 0) gTerminate = signal;
      if (const int fd = gOpenFd; fd >= 0 && gNullFd >= 0) {
        gOpenFd = -1;
        const int saved = errno;
        ::dup2(gNullFd, fd);
        errno = saved;
      }
      break;
  }
}

template <std::size_t N>
sigset_t SetOf(const int (&signals)[N]) {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : signals) sigaddset(&set, s);
  return set;
}

void Install(int signal) {
  struct sigaction action {};
  action.sa_handler = RecordSignal;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

SignalWatch::SignalWatch() {
  watch();
}

void SignalWatch::watchAgain() {
  if (restored_) watch();
}

void SignalWatch::watch() {
  static_assert(sizeof kSignals / sizeof kSignals[0] == kWatched);
  restored_ = false;
  ClearRecorded();
  if (gNullFd < 0) gNullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const sigset_t set = SetOf(kSignals);
  pthread_sigmask(SIG_BLOCK, &set, &savedMask_);
  sigemptyset(&endingSet_);
  for (int i = 0; i < kWatched; ++i) {
    sigaction(kSignals[i], nullptr, &saved_[i]);
    installed_[i] = saved_[i].sa_handler != SIG_IGN;
    if (installed_[i]) Install(kSignals[i]);
    if (installed_[i] && i < static_cast<int>(std::size(kEnding)) &&
        sigismember(&savedMask_, kSignals[i]) == 0) {
      sigaddset(&endingSet_, kSignals[i]);
    }
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved_[kWatched]);
}

SignalWatch::~SignalWatch() {
  restore();
}

void SignalWatch::restore() {
  if (restored_) return;
  restored_ = true;
  // A second ending signal, held since the first ended the program, would
  // otherwise end it now by its default action, before the causes are written.
  dropHeldEndings();
  for (int i = 0; i < kWatched; ++i) {
    if (installed_[i]) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  sigaction(SIGPIPE, &saved_[kWatched], nullptr);
  pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

SignalWatch::Wake SignalWatch::wait(int fd, int timeoutMs, short events) const {
  pollfd input{fd, events, 0};
  return wait(fd >= 0 ? &input : nullptr, fd >= 0 ? 1 : 0, timeoutMs);
}

SignalWatch::Wake SignalWatch::wait(pollfd* fds, nfds_t count, int timeoutMs) const {
  timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
  const int ready = ::ppoll(fds, count, timeoutMs < 0 ? nullptr : &limit, &savedMask_);
  if (ready < 0) return errno == EINTR ? Wake::Signal : Wake::Input;
  if (ready == 0) return Wake::Timeout;
  // With input ready a held signal stays held: let it in now, so that a
  // stream of keys cannot keep it out.
  sigset_t held;
  sigpending(&held);
  for (const int s : kSignals) {
    if (sigismember(&held, s) == 1) {
      const timespec now{0, 0};
      ::ppoll(nullptr, 0, &now, &savedMask_);
      return Wake::Signal;
    }
  }
  return Wake::Input;
}

SignalWatch::Opening::Opening(const SignalWatch& watch, int fd) {
  sigemptyset(&letIn_);
  if (watch.restored_) return;
  letIn_ = watch.endingSet_;
  gOpenFd = fd;
  pthread_sigmask(SIG_UNBLOCK, &letIn_, nullptr);
}

SignalWatch::Opening::~Opening() {
  pthread_sigmask(SIG_BLOCK, &letIn_, nullptr);
  gOpenFd = -1;
}

void SignalWatch::dropHeldEndings() {
  const timespec now{0, 0};
  while (::sigtimedwait(&endingSet_, nullptr, &now) > 0) {
  }
}

int SignalWatch::terminating() const {
  return gTerminate;
}

SignalWatch::Arrived SignalWatch::take() {
  Arrived a;
  a.terminate = gTerminate;
  a.resize = gResize != 0;
  a.suspend = gSuspend != 0;
  a.resume = gResume != 0;
  ClearRecorded();
  return a;
}

void SignalWatch::suspendProcess() {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &plain, nullptr);
  std::raise(SIGTSTP);  // held back until the mask below lets it through
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigaddset(&stop, SIGCONT);
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  Install(SIGTSTP);
  gSuspend = 0;
  gResume = 0;
}

}  // namespace lw
