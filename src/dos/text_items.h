#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>

#include "dos/failure.h"

namespace lw {

// Where an ItemReader's bytes come from: puts up to `size` bytes into
// `buffer` and says how many, 0 at the end. A read error throws
// ConsoleFailure.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// How much a reader reads: the bytes of the file before its end (or first
// byte 26), and the bytes of one item. A read that would go past either
// throws ItemLimitExceeded.
struct ItemLimits {
  std::size_t fileBytes = std::numeric_limits<std::size_t>::max();
  std::size_t itemBytes = std::numeric_limits<std::size_t>::max();
};

// A file or an item past its ItemLimits; the text says which and the limit.
class ItemLimitExceeded : public ConsoleFailure {
 public:
  using ConsoleFailure::ConsoleFailure;
};

// Reads comma-delimited items from the bytes of a text file, as the
// console's sequential input does:
// - the file ends at its last byte or at the first byte 26;
// - leading blanks and tabs are skipped; an item runs to the next comma or
//   CR, trailing blanks removed; a LF right after the CR is taken with it;
// - other LFs (with a CR right after them) and NUL bytes are dropped;
// - an item that starts with a double quote runs to the next double quote
//   and keeps commas and line ends; after it blanks are skipped and one comma
//   or one line end is used up.
// The bytes are read as they are needed and let go once passed, so a reader
// holds little more than one item however long the file is; without a limit
// of its own an item keeps its first kMaxItemLength bytes, and the rest of it
// is read and dropped.
class ItemReader {
 public:
  static constexpr std::size_t kMaxItemLength = 65536;

  // Over bytes held in memory.
  explicit ItemReader(std::string bytes, ItemLimits limits = {});
  // Over bytes read from the source as the items are asked for.
  explicit ItemReader(ByteSource source, ItemLimits limits = {});

  bool atEnd();
  // True when a read would find no item before the end.
  bool onlyBlanksRemain();
  // Throws ConsoleFailure when only blanks remain before the end.
  std::string readItem();
  // The offset of the next byte to read, counted from the start of the file.
  std::size_t position() const { return pos_; }

 private:
  bool endAt(std::size_t p);
  char at(std::size_t p) const { return buffer_[p - base_]; }
  void fill();
  std::size_t skipBlanks();
  // Moves p past its byte when that is c.
  void skipByte(std::size_t& p, char c);
  // The item that starts at p, quoted or plain; p ends after it.
  std::string readQuoted(std::size_t& p);
  std::string readPlain(std::size_t& p);
  void append(std::string& item, char c) const;

  ByteSource source_;
  ItemLimits limits_;
  std::size_t items_ = 0;   // items read so far
  std::string buffer_;      // the bytes from offset base_ on
  std::size_t base_ = 0;    // the offset of buffer_'s first byte
  std::size_t end_ = 0;     // the offset of the first byte 26 or of the physical end, once met
  bool endKnown_ = false;   // true once end_ is found
  std::size_t pos_ = 0;     // the next byte to read
  std::size_t blanks_ = 0;  // from pos_ to here every byte is skipped before an item
  std::size_t keep_ = 0;    // bytes before this offset are no longer needed
};

}  // namespace lw
