#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "console/text_items.h"

namespace lw {

// The numbered file channels of the console. Names are DOS names (see
// dos_names.h). Every failing operation throws ConsoleFailure.
class FileChannels {
 public:
  FileChannels();
  ~FileChannels();
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  void openInput(int channel, std::string_view name);
  bool atEnd(int channel);
  // True when nothing but blanks, tabs and dropped bytes remain before the end.
  bool onlyBlanksRemain(int channel);
  std::string readItem(int channel);

  // Created when missing; writing starts at the first byte 26 among the last
  // 128 bytes, else after the last byte.
  void openAppend(int channel, std::string_view name);
  void writeLine(int channel, std::string_view text);

  // Read-write, falling back to read-only; created empty when missing.
  void openRecords(int channel, std::string_view name, int recordLength);
  // Record n counted from 1; bytes past the end of the file read as 0.
  std::string readRecord(int channel, std::int32_t recordNumber);
  std::int64_t length(int channel);

  bool isOpen(int channel) const;
  void close(int channel);
  void closeAll();

 private:
  struct Channel;
  Channel& get(int channel);
  ItemReader& reader(int channel);
  void claim(int channel);
  std::map<int, std::unique_ptr<Channel>> channels_;
};

}  // namespace lw
