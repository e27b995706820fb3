#include "terminal/system_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "dos/failure.h"
#include "terminal/signals.h"

extern char** environ;

namespace lw {
namespace {

// How often a FIFO without a reader is tried again, and how long a device
// whose poll says ready but that takes nothing is left alone.
constexpr int kRetryMs = 50;

ConsoleFailure Failed(const std::string& device, const std::string& what) {
  return ConsoleFailure(device + ": " + what);
}

// A descriptor that becomes readable when the process ends, or -1. Through
// the system call itself: glibc wraps it only from 2.36 on, and some of its
// releases declare the wrapper without C linkage.
int OpenProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// A spooler that was started, in a process group of its own: it and what it
// started are ended, and it is reaped, if it still runs when this goes (a
// stall, Esc, or a signal that ends the program while it is waited for).
// Once it has ended, what it left running in its group is ended too.
class Spooler {
 public:
  explicit Spooler(pid_t pid) : pid_(pid), exit_(OpenProcessFd(pid)) {}
  ~Spooler() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);  // it leads its own group
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  Spooler(const Spooler&) = delete;
  Spooler& operator=(const Spooler&) = delete;

  // Readable once the spooler has ended; negative when the system has no
  // such descriptor, and the end is then looked for every little while.
  int exitFd() const { return exit_.get(); }

  // Its wait status once it has ended, without waiting.
  std::optional<int> ended() {
    // Looked at before it is reaped: while it is a zombie its group cannot
    // be another's.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == 0) {
      return std::nullopt;
    }
    ::kill(-pid_, SIGKILL);
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return reaped < 0 ? 0 : status;  // reaped elsewhere: nothing is known against it
  }

 private:
  pid_t pid_;
  Fd exit_;
};

// The spooler's argument vector is fixed; lp reads the job from its input.
char kSpooler[] = "lp";
char kSilent[] = "-s";

}  // namespace

SystemPrinter::SystemPrinter(std::optional<std::filesystem::path> device, Wait wait,
                             std::chrono::milliseconds stallLimit)
    : device_(std::move(device)), wait_(std::move(wait)), stallLimit_(stallLimit) {}

SystemPrinter SystemPrinter::FromEnvironment(Wait wait, std::chrono::milliseconds stallLimit) {
  const char* named = std::getenv("LANWEV_PRINTER");
  std::optional<std::filesystem::path> device;
  if (named != nullptr && *named != '\0') device = named;
  return SystemPrinter(std::move(device), std::move(wait), stallLimit);
}

SystemPrinter::SystemPrinter(SystemPrinter&&) noexcept = default;
SystemPrinter::~SystemPrinter() = default;

std::string SystemPrinter::deviceName() const {
  return device_ ? device_->string() : std::string(kSpooler);
}

std::string SystemPrinter::noResponse() const {
  const auto ms = stallLimit_.count();
  if (ms % 1000 != 0) return "no response for " + std::to_string(ms) + " ms";
  return "no response for " + std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

bool SystemPrinter::await(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (wait_(fd, events, static_cast<int>(left.count()))) return true;
  }
}

int SystemPrinter::send(int fd, std::string_view bytes) {
  auto deadline = Clock::now() + stallLimit_;
  bool refused = false;  // the last wait said ready, and still nothing was taken
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = Clock::now() + stallLimit_;  // a slow printer is still a printer
      refused = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return errno;
    if (refused) wait_(-1, 0, kRetryMs);
    if (!await(fd, POLLOUT, deadline)) return -1;
    refused = true;
  }
  return 0;
}

void SystemPrinter::openDevice() {
  const auto deadline = Clock::now() + stallLimit_;
  for (;;) {
    const int opened = ::open(
        device_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (opened >= 0) {
      fd_ = Fd(opened);
      return;
    }
    const int error = errno;
    if (error == EINTR) continue;
    struct stat info {};
    // A FIFO that no one reads yet: it is tried again until a reader comes.
    if (error != ENXIO || ::stat(device_->c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) {
      throw Failed(deviceName(), std::strerror(error));
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) throw Failed(deviceName(), noResponse());
    wait_(-1, 0, std::min(kRetryMs, static_cast<int>(left.count())));
  }
}

void SystemPrinter::closeDevice() {
  if (!fd_.close() && errno != EINTR) throw Failed(deviceName(), std::strerror(errno));
}

void SystemPrinter::write(std::string_view bytes) {
  if (!device_) {
    job_.append(bytes);
    return;
  }
  int error = 0;
  try {
    if (fd_.get() < 0) openDevice();
    error = send(fd_.get(), bytes);
  } catch (const PrintingAbandoned&) {
    fd_.close();  // what reached the device stays there
    throw;
  }
  if (error == 0) return;
  fd_.close();  // the failed write is what is reported
  throw Failed(deviceName(), error < 0 ? noResponse() : std::strerror(error));
}

void SystemPrinter::finished() {
  if (device_) {
    closeDevice();
    return;
  }
  const std::string job = std::move(job_);
  job_.clear();
  if (!job.empty()) spool(job);
}

void SystemPrinter::spool(const std::string& job) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw Failed(kSpooler, std::strerror(errno));
  Fd input(pipeFds[0]);
  Fd feed(pipeFds[1]);
  ::fcntl(feed.get(), F_SETFL, O_NONBLOCK);  // lp's end of the pipe stays blocking
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.get(), 0);
  // lp's own messages would land on the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t caught;  // whatever this program catches or ignores, lp starts with the default
  sigemptyset(&caught);
  for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE}) {
    sigaddset(&caught, s);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &caught);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  char* argv[] = {kSpooler, kSilent, nullptr};
  pid_t child = -1;
  const int started = posix_spawnp(&child, kSpooler, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  input.close();
  if (started != 0) {
    throw Failed(kSpooler, started == ENOENT ? "command not found" : std::strerror(started));
  }
  Spooler lp(child);
  const int sent = send(feed.get(), job);
  if (sent < 0) throw Failed(kSpooler, noResponse());
  feed.close();  // the end of the job
  const auto deadline = Clock::now() + stallLimit_;
  std::optional<int> status = lp.ended();
  while (!status) {
    if (Clock::now() >= deadline) throw Failed(kSpooler, noResponse());
    if (lp.exitFd() >= 0) {
      await(lp.exitFd(), POLLIN, deadline);
    } else {
      wait_(-1, 0, kRetryMs);
    }
    status = lp.ended();
  }
  if (WIFSIGNALED(*status)) throw Failed(kSpooler, strsignal(WTERMSIG(*status)));
  if (WIFEXITED(*status) && WEXITSTATUS(*status) != 0) {
    throw Failed(kSpooler, "exit status " + std::to_string(WEXITSTATUS(*status)));
  }
  if (sent != 0) throw Failed(kSpooler, std::strerror(sent));
}

SystemPrinter::Wait WaitOn(const SignalWatch& signals, std::function<void()> onSignal) {
  return [&signals, onSignal = std::move(onSignal)](int fd, short events, int timeoutMs) {
    switch (signals.wait(fd, timeoutMs, events)) {
      case SignalWatch::Wake::Signal:
        onSignal();
        return false;
      case SignalWatch::Wake::Timeout:
        return false;
      case SignalWatch::Wake::Input:
        break;
    }
    return fd >= 0;
  };
}

}  // namespace lw
