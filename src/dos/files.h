#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/text_items.h"

namespace lw {

// Which file a name or a channel stands for: two names are one file when
// their identities are equal (after links are followed).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file that a DOS name stands for now, or nothing when there is none.
std::optional<FileIdentity> IdentityOf(std::string_view name);

// How a read or write that may block on fd is made: the console runs it so
// that a signal that ends the program ends it too, however long the file
// keeps it waiting.
using BlockingCall = std::function<void(int fd, const std::function<void()>& call)>;

// The numbered file channels of the console. Names are DOS names (see
// dos_names.h). Every failing operation throws ConsoleFailure.
class FileChannels {
 public:
  FileChannels();
  ~FileChannels();
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  // Every read and write of a file goes through `blocking` from now on.
  void makeCallsThrough(BlockingCall blocking) { blocking_ = std::move(blocking); }

  // Read item by item, within the limits (see ItemLimits); a file past them
  // fails with a cause of its own.
  void openInput(int channel, std::string_view name, ItemLimits limits = {});
  bool atEnd(int channel);
  // True when nothing but blanks, tabs and dropped bytes remain before the end.
  bool onlyBlanksRemain(int channel);
  std::string readItem(int channel);

  // Created when missing. Writing starts over an end-of-file mark (byte 26)
  // among the last 128 bytes that nothing but marks and NUL bytes follow (the
  // padding DOS programs leave), and the padding left after the new text is
  // cut at the close; else writing starts after the last byte. A file among
  // `refused` is not written to: opening it fails. Failures name the file as
  // `name` gives it.
  void openAppend(int channel, std::string_view name, std::span<const FileIdentity> refused = {});
  void writeLine(int channel, std::string_view text);

  // Read-write, falling back to read-only; created empty when missing.
  void openRecords(int channel, std::string_view name, int recordLength);
  // Record n counted from 1; bytes past the end of the file read as 0.
  std::string readRecord(int channel, std::int32_t recordNumber);
  std::int64_t length(int channel);

  // The file open on a record or append channel.
  FileIdentity identity(int channel);

  bool isOpen(int channel) const;
  void close(int channel);
  void closeAll();

 private:
  struct Channel;
  Channel& get(int channel);
  // The descriptor of a record or append channel.
  int descriptor(int channel);
  // Runs read on the channel's reader; a file past its limits is named in the failure.
  template <typename Read>
  auto readNamed(int channel, Read read);
  void claim(int channel);
  std::map<int, std::unique_ptr<Channel>> channels_;
  BlockingCall blocking_ = [](int, const std::function<void()>& call) { call(); };
};

}  // namespace lw
