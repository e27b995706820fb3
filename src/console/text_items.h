#pragma once

#include <cstddef>
#include <string>

namespace lw {

// Reads comma-delimited items from the bytes of a text file, as the
// console's sequential input does:
// - the file ends at its last byte or at the first byte 26;
// - leading blanks and tabs are skipped; an item runs to the next comma or
//   CR, trailing blanks removed; a LF right after the CR is taken with it;
// - other LFs (with a CR right after them) and NUL bytes are dropped;
// - an item that starts with a double quote runs to the next double quote
//   and keeps commas and line ends; after it blanks are skipped and one comma
//   or one line end is used up.
class ItemReader {
 public:
  explicit ItemReader(std::string bytes);

  bool atEnd() const;
  // True when a read would find no item before the end.
  bool onlyBlanksRemain() const;
  // Throws ConsoleFailure when only blanks remain before the end.
  std::string readItem();
  std::size_t position() const { return pos_; }

 private:
  bool endAt(std::size_t p) const;
  std::size_t skipBlanks(std::size_t p) const;
  std::string bytes_;
  std::size_t end_;
  std::size_t pos_ = 0;
};

}  // namespace lw
