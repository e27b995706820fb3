#include "screen/file_exists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "dos/dos_names.h"
#include "dos/failure.h"

namespace lw {

std::int16_t FileExists(std::string_view fileName) {
  const auto nul = fileName.find('\0');
  const std::string_view name = nul == std::string_view::npos ? fileName : fileName.substr(0, nul);
  std::filesystem::path path;
  try {
    path = ResolveDosName(name);
  } catch (const ConsoleFailure&) {
    return 0;  // a drive that is not ready holds no file
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  // A FIFO or a device is found without being opened, which could wait for
  // ever; opening it as a data file then reports what it is.
  if (!S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  ::close(fd);
  return -1;
}

}  // namespace lw
