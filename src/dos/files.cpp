#include "dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <variant>

#include "dos/dos_names.h"
#include "dos/failure.h"
#include "dos/fd.h"

namespace lw {
namespace {

[[noreturn]] void Fail(const std::string& what, int error = errno) {
  throw ConsoleFailure(what + ": " + std::strerror(error));
}

// Reads up to size bytes at offset `at` into `to`: the count read, short
// only at the end of the file.
std::size_t ReadAt(const BlockingCall& blocking, int fd, char* to, std::size_t size, off_t at,
                   const std::string& name) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = 0;
    blocking(fd, [&] { n = ::pread(fd, to + got, size - got, at + static_cast<off_t>(got)); });
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(name);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// A data file must be a regular file once symbolic links are followed: a
// FIFO, a device or a terminal could keep the program waiting for ever or
// never end.
void RequireRegular(const std::filesystem::path& path, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) Fail(path.string(), EISDIR);
  throw ConsoleFailure(path.string() + ": Not a regular file");
}

// Opens without waiting (a FIFO with no writer, a device); what is not a
// regular file is refused before it is opened where that can be seen, and
// after. The descriptor is -1, with errno set, when the open fails.
Fd OpenDataFile(const std::filesystem::path& path, int flags, mode_t mode = 0666) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) RequireRegular(path, st);
  Fd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (fd.get() < 0) return fd;
  if (::fstat(fd.get(), &st) != 0) Fail(path.string());
  RequireRegular(path, st);
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) Fail(path.string());
  return fd;
}

// Read-write where the file system allows it, else read-only. Only a name
// that does not exist is created, exclusively, so a symbolic link that leads
// nowhere is never followed to make its target.
Fd OpenRecordFile(const std::filesystem::path& path) {
  Fd fd = OpenDataFile(path, O_RDWR);
  if (fd.get() < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = OpenDataFile(path, O_RDONLY);
  } else if (fd.get() < 0 && errno == ENOENT) {
    fd = OpenDataFile(path, O_RDWR | O_CREAT | O_EXCL);
    // The name is there after all: a dangling link, which fails as not
    // found, or a file another program has just made.
    if (fd.get() < 0 && errno == EEXIST) fd = OpenDataFile(path, O_RDWR);
  }
  if (fd.get() < 0) Fail(path.string());
  return fd;
}

struct InputFile {
  Fd fd;
  ItemReader reader;
  std::string name;  // as opened, for the failure's cause
};

// A file that lines are added to, through a buffer.
struct AppendFile {
  Fd fd;
  std::string name;      // the file as the reader named it, for messages
  off_t position = 0;    // where the pending bytes go
  off_t padding = -1;    // where the padding after an end-of-file mark began, or -1
  off_t openedSize = 0;  // the file's length when it was opened
  std::string pending;

  void flush(const BlockingCall& blocking) {
    std::string_view rest(pending);
    while (!rest.empty()) {
      ssize_t n = 0;
      blocking(fd.get(), [&] { n = ::pwrite(fd.get(), rest.data(), rest.size(), position); });
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail(name);
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
      position += n;
    }
    pending.clear();
  }

  // Text written over an end-of-file mark ends the file: the padding left
  // after it goes. Only padding is cut, and only once some text stands in
  // its place (the writing starts where the padding began); a file that
  // changed its length meanwhile is left alone.
  void cutPadding() {
    if (padding < 0 || position == padding || position >= openedSize) return;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(name);
    if (st.st_size != openedSize) return;
    while (::ftruncate(fd.get(), position) != 0) {
      if (errno != EINTR) Fail(name);
    }
  }
};

// Where a save starts in a file of `size` bytes: over the first byte 26 of
// the run of bytes 26 and NUL that ends the file, when that byte is among the
// last 128; else after the last byte.
off_t EndOfFileMark(const BlockingCall& blocking, int fd, off_t size, const std::string& name) {
  if (size <= 0) return -1;
  const off_t tailStart = size > 128 ? size - 128 : 0;
  std::string tail(static_cast<std::size_t>(size - tailStart), '\0');
  tail.resize(ReadAt(blocking, fd, tail.data(), tail.size(), tailStart, name));
  std::size_t padding = tail.size();
  while (padding > 0 && (tail[padding - 1] == '\x1a' || tail[padding - 1] == '\0')) --padding;
  const auto mark = tail.find('\x1a', padding);
  if (mark == std::string::npos) return -1;
  return tailStart + static_cast<off_t>(mark);
}

FileIdentity IdentityFromStat(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

struct RecordFile {
  Fd fd;
  int recordLength = 0;
  std::string name;  // as opened, for the failure's cause
};

}  // namespace

struct FileChannels::Channel {
  std::variant<InputFile, AppendFile, RecordFile> file;
};

FileChannels::FileChannels() = default;
FileChannels::~FileChannels() = default;

FileChannels::Channel& FileChannels::get(int channel) {
  const auto it = channels_.find(channel);
  if (it == channels_.end()) throw ConsoleFailure("bad file number");
  return *it->second;
}

void FileChannels::claim(int channel) {
  if (channel < 1 || channel > 15) throw ConsoleFailure("bad file number");
  if (channels_.count(channel) != 0) throw ConsoleFailure("file already open");
}

bool FileChannels::isOpen(int channel) const {
  return channels_.count(channel) != 0;
}

void FileChannels::openInput(int channel, std::string_view name, ItemLimits limits) {
  claim(channel);
  const auto path = ResolveDosName(name);
  Fd fd = OpenDataFile(path, O_RDONLY);
  if (fd.get() < 0) Fail(path.string());
  const int descriptor = fd.get();
  ByteSource source = [this, descriptor, where = path.string()](char* buffer, std::size_t size) {
    for (;;) {
      ssize_t n = 0;
      blocking_(descriptor, [&] { n = ::read(descriptor, buffer, size); });
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) Fail(where);
    }
  };
  channels_[channel] = std::make_unique<Channel>(
      Channel{InputFile{std::move(fd), ItemReader(std::move(source), limits), path.string()}});
}

template <typename Read>
auto FileChannels::readNamed(int channel, Read read) {
  auto* input = std::get_if<InputFile>(&get(channel).file);
  if (input == nullptr) throw ConsoleFailure("bad file mode");
  try {
    return read(input->reader);
  } catch (const ItemLimitExceeded& e) {
    throw ConsoleFailure(input->name + ": " + e.what());
  }
}

bool FileChannels::atEnd(int channel) {
  return readNamed(channel, [](ItemReader& r) { return r.atEnd(); });
}
bool FileChannels::onlyBlanksRemain(int channel) {
  return readNamed(channel, [](ItemReader& r) { return r.onlyBlanksRemain(); });
}
std::string FileChannels::readItem(int channel) {
  return readNamed(channel, [](ItemReader& r) { return r.readItem(); });
}

void FileChannels::openAppend(int channel, std::string_view name,
                              std::span<const FileIdentity> refused) {
  claim(channel);
  AppendFile file;
  file.name = ToLocaleName(name);
  const auto path = ResolveDosName(name);
  // Opened without waiting, so that a FIFO or a device named by the reader
  // cannot hold the program; a save goes only into a regular file.
  file.fd = Fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
  if (file.fd.get() < 0) Fail(file.name);
  struct stat st {};
  if (::fstat(file.fd.get(), &st) != 0) Fail(file.name);
  RequireRegular(file.name, st);
  for (const FileIdentity& own : refused) {
    if (IdentityFromStat(st) == own)
      throw ConsoleFailure(file.name + ": Is one of the browser's own data files");
  }
  file.openedSize = st.st_size;
  file.padding = EndOfFileMark(blocking_, file.fd.get(), st.st_size, file.name);
  file.position = file.padding >= 0 ? file.padding : st.st_size;
  channels_[channel] = std::make_unique<Channel>(Channel{std::move(file)});
}

void FileChannels::writeLine(int channel, std::string_view text) {
  auto* file = std::get_if<AppendFile>(&get(channel).file);
  if (file == nullptr) throw ConsoleFailure("bad file mode");
  file->pending.append(text);
  file->pending.append("\r\n");
  if (file->pending.size() >= 4096) file->flush(blocking_);
}

void FileChannels::openRecords(int channel, std::string_view name, int recordLength) {
  claim(channel);
  if (recordLength < 1) throw ConsoleFailure("bad record length");
  const auto path = ResolveDosName(name);
  channels_[channel] = std::make_unique<Channel>(
      Channel{RecordFile{OpenRecordFile(path), recordLength, path.string()}});
}

std::string FileChannels::readRecord(int channel, std::int32_t recordNumber) {
  auto* found = std::get_if<RecordFile>(&get(channel).file);
  if (found == nullptr) throw ConsoleFailure("bad file mode");
  auto& file = *found;
  if (recordNumber < 1) throw ConsoleFailure("bad record number");
  std::string record(static_cast<std::size_t>(file.recordLength), '\0');
  const off_t offset = static_cast<off_t>(recordNumber - 1) * file.recordLength;
  // Past the end of the file the rest stays NUL.
  ReadAt(blocking_, file.fd.get(), record.data(), record.size(), offset, file.name);
  return record;
}

int FileChannels::descriptor(int channel) {
  auto& ch = get(channel);
  int fd = -1;
  if (auto* r = std::get_if<RecordFile>(&ch.file)) fd = r->fd.get();
  if (auto* a = std::get_if<AppendFile>(&ch.file)) fd = a->fd.get();
  if (fd < 0) throw ConsoleFailure("bad file mode");
  return fd;
}

std::int64_t FileChannels::length(int channel) {
  struct stat st {};
  if (::fstat(descriptor(channel), &st) != 0) Fail("stat");
  return st.st_size;
}

FileIdentity FileChannels::identity(int channel) {
  struct stat st {};
  if (::fstat(descriptor(channel), &st) != 0) Fail("stat");
  return IdentityFromStat(st);
}

std::optional<FileIdentity> IdentityOf(std::string_view name) {
  try {
    struct stat st {};
    if (::stat(ResolveDosName(name).c_str(), &st) != 0) return std::nullopt;
    return IdentityFromStat(st);
  } catch (const ConsoleFailure&) {
    return std::nullopt;  // a drive that is not ready holds no file
  }
}

void FileChannels::close(int channel) {
  const auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  // The channel is given up whatever happens; a failing flush or close is reported after.
  std::unique_ptr<Channel> ch = std::move(it->second);
  channels_.erase(it);
  if (auto* a = std::get_if<AppendFile>(&ch->file)) {
    a->flush(blocking_);
    a->cutPadding();
    if (!a->fd.close()) Fail(a->name);
  }
}

void FileChannels::closeAll() {
  // Nothing held is worth a failure here: this runs on the way to a restart
  // or the end of the program.
  std::map<int, std::unique_ptr<Channel>> all = std::move(channels_);
  channels_.clear();
  for (auto& [number, ch] : all) {
    if (auto* a = std::get_if<AppendFile>(&ch->file)) {
      try {
        a->flush(blocking_);
      } catch (const ConsoleFailure&) {
      }
      try {
        a->cutPadding();
      } catch (const ConsoleFailure&) {
      }
    }
  }
}

}  // namespace lw
