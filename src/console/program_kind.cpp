#include "console/program_kind.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>

#include "dos/fd.h"

namespace lw {
namespace {

pid_t Reap(pid_t child, int& status) {
  pid_t reaped = 0;
  while ((reaped = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  return reaped;
}

// The file is started in a child that asks to be traced, so that it stops
// as soon as the system has put the new program in place, before any of it
// runs; the program the system chose shows whether an interpreter was put
// in its stead. The child is then ended.
ProgramKind StartedUnderTrace(const std::filesystem::path& path) {
  std::error_code ec;
  const auto file = std::filesystem::canonical(path, ec);
  if (ec) return ProgramKind::Unknown;
  const pid_t child = ::fork();
  if (child < 0) return ProgramKind::Unknown;
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    char* argv[] = {const_cast<char*>(file.c_str()), nullptr};
    char* envp[] = {nullptr};
    ::execve(file.c_str(), argv, envp);
    ::_exit(127);
  }
  int status = 0;
  ProgramKind kind = ProgramKind::Unknown;
  if (Reap(child, status) == child && WIFSTOPPED(status) && WSTOPSIG(status) == SIGTRAP) {
    char exe[4096];
    const std::string link = "/proc/" + std::to_string(child) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), exe, sizeof exe);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof exe) {
      kind = std::string(exe, static_cast<std::size_t>(n)) == file.string() ? ProgramKind::Compiled
                                                                            : ProgramKind::Script;
    }
  }
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
    ::kill(child, SIGKILL);
    Reap(child, status);
  }
  return kind;
}

}  // namespace

ProgramKind KindOfProgram(const std::filesystem::path& path) {
  const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return errno == EACCES ? StartedUnderTrace(path) : ProgramKind::Unknown;
  char start[2] = {};
  return ::read(fd.get(), start, 2) == 2 && start[0] == '#' && start[1] == '!'
             ? ProgramKind::Script
             : ProgramKind::Compiled;
}

}  // namespace lw
