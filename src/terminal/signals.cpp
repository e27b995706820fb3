#include "terminal/signals.h"

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace lw {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};

// The one place that a signal handler writes: what arrived, until the
// program's wait takes it.
volatile std::sig_atomic_t gTerminate = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gResume = 0;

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
      break;
  }
}

sigset_t WatchedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kSignals) sigaddset(&set, s);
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
  const sigset_t set = WatchedSet();
  pthread_sigmask(SIG_BLOCK, &set, &savedMask_);
  for (int i = 0; i < kWatched; ++i) {
    sigaction(kSignals[i], nullptr, &saved_[i]);
    installed_[i] = saved_[i].sa_handler != SIG_IGN;
    if (installed_[i]) Install(kSignals[i]);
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
  for (int i = 0; i < kWatched; ++i) {
    if (installed_[i]) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  sigaction(SIGPIPE, &saved_[kWatched], nullptr);
  pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

SignalWatch::Wake SignalWatch::wait(int fd, int timeoutMs, short events) const {
  pollfd input{fd, events, 0};
  timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
  const int ready = ::ppoll(fd >= 0 ? &input : nullptr, fd >= 0 ? 1 : 0,
                            timeoutMs < 0 ? nullptr : &limit, &savedMask_);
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
