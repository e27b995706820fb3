/*
 * Sends printed bytes straight to a named device, or gathers them into one job for lp when none is
 * named. With a device, write opens it on first use and the descriptor stays open until
 * destruction, while finished has nothing to do. Without one, write only fills the buffer;
 * finished hands it to spool, which starts lp, feeds it through a pipe and waits for it, so
 * spooler failures surface there and not in write.
 */
#include "console/system_printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/failure.h"

extern char** environ;

namespace lw {
namespace {

std::string Reason() {
  return std::strerror(errno);
}

// Writes all bytes; false on a write error.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // Interrupted before any byte was taken, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// SIGPIPE held back while the spooler's pipe is written: a spooler that
// stops reading makes the write fail instead of ending this program.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  ~PipeSignalHeld() {
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE left by the failed write would be delivered as soon as the old mask returns, so it
    // is taken out first; the zero timeout keeps this from waiting.
    if (sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
};

// The spooler's argument vector is fixed; lp reads the job from its input.
char kSpooler[] = "lp";
char kSilent[] = "-s";

}  // namespace

SystemPrinter::SystemPrinter(std::optional<std::filesystem::path> device)
    : device_(std::move(device)) {}

SystemPrinter SystemPrinter::FromEnvironment() {
  const char* named = std::getenv("LANWEV_PRINTER");
  if (named == nullptr || *named == '\0') return SystemPrinter(std::nullopt);
  return SystemPrinter(std::filesystem::path(named));
}

SystemPrinter::SystemPrinter(SystemPrinter&& other) noexcept
    : device_(std::move(other.device_)), fd_(other.fd_), job_(std::move(other.job_)) {
  // Without this, both destructors would close the same descriptor.
  other.fd_ = -1;
}

SystemPrinter::~SystemPrinter() {
  if (fd_ >= 0) ::close(fd_);
}

void SystemPrinter::write(std::string_view bytes) {
  if (!device_) {
    job_.append(bytes);
    return;
  }
  if (fd_ < 0) {
    fd_ = ::open(device_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) throw ConsoleFailure("printer " + device_->string() + ": " + Reason());
  }
  if (!WriteAll(fd_, bytes)) throw ConsoleFailure("printer " + device_->string() + ": " + Reason());
}

void SystemPrinter::finished() {
  if (device_) return;
  // The buffer is emptied before spooling, so a job that fails is not sent again with the next
  // print-out.
  const std::string job = std::move(job_);
  job_.clear();
  if (!job.empty()) spool(job);
}

void SystemPrinter::spool(const std::string& job) {
  int pipeFds[2];
  // Close-on-exec keeps the write end out of lp, which would otherwise hold its own input open and
  // never see its end.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw ConsoleFailure("print spooler: " + Reason());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  // lp's own messages would land on the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Actions run in the order added, so descriptor 1 is already /dev/null when it is copied to 2.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t caught;  // whatever this program catches, lp starts with the default
  sigemptyset(&caught);
  for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE}) {
    sigaddset(&caught, s);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &caught);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {kSpooler, kSilent, nullptr};
  pid_t child = -1;
  const int started = posix_spawnp(&child, kSpooler, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[0]);
  // posix_spawnp returns the error number, so the message is built from started and not from
  // errno.
  if (started != 0) {
    ::close(pipeFds[1]);
    throw ConsoleFailure(std::string("print spooler lp cannot be started: ") +
                         std::strerror(started));
  }
  bool sent = false;
  {
    const PipeSignalHeld held;
    // The write end is closed before the wait below: lp reads until end of input, and the two
    // would otherwise wait for each other.
    sent = WriteAll(pipeFds[1], job);
    ::close(pipeFds[1]);
  }
  int status = 0;
  // Runs even when sending failed, so that lp does not remain as a zombie.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw ConsoleFailure("print spooler lp failed");
  }
}

}  // namespace lw
