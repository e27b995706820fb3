/*
 * Splits text held wholly in memory into items. The constructor fixes the end once, and the const
 * queries look ahead from pos_ without moving it. Only readItem advances pos_, past the item and
 * its delimiter, so successive calls walk the text once.
 */
#include "console/text_items.h"

#include "console/failure.h"

namespace lw {

ItemReader::ItemReader(std::string bytes) : bytes_(std::move(bytes)) {
  const auto ctrlZ = bytes_.find('\x1a');
  end_ = ctrlZ == std::string::npos ? bytes_.size() : ctrlZ;
}

bool ItemReader::endAt(std::size_t p) const {
  return p >= end_;
}

bool ItemReader::atEnd() const {
  return endAt(pos_);
}

// The position after the blanks, tabs and dropped bytes that start at p.
std::size_t ItemReader::skipBlanks(std::size_t p) const {
  while (!endAt(p)) {
    const char c = bytes_[p];
    if (c == ' ' || c == '\t' || c == '\0') {
      ++p;
    } else if (c == '\n') {
      ++p;
      if (!endAt(p) && bytes_[p] == '\r') ++p;
    } else {
      break;
    }
  }
  return p;
}

bool ItemReader::onlyBlanksRemain() const {
  return endAt(skipBlanks(pos_));
}

std::string ItemReader::readItem() {
  if (onlyBlanksRemain()) throw ConsoleFailure("input past end");
  // The check above guarantees that p is before end_, so the first byte can be read without
  // another test.
  std::size_t p = skipBlanks(pos_);

  std::string item;
  if (bytes_[p] == '"') {
    ++p;
    while (!endAt(p) && bytes_[p] != '"') {
      if (bytes_[p] != '\0') item.push_back(bytes_[p]);
      ++p;
    }
    if (!endAt(p)) ++p;  // the closing quote
    while (!endAt(p) && bytes_[p] == ' ') ++p;
    if (!endAt(p)) {
      if (bytes_[p] == ',') {
        ++p;
      } else if (bytes_[p] == '\r') {
        ++p;
        if (!endAt(p) && bytes_[p] == '\n') ++p;
      }
    }
    pos_ = p;
    return item;
  }

  // A comma ends an item even when it is empty: "a,,b" gives "a", "" and "b". Blanks inside stay,
  // so "a", LF, " b ," gives "a b".
  while (!endAt(p)) {
    const char c = bytes_[p++];
    if (c == ',') break;
    if (c == '\r') {
      if (!endAt(p) && bytes_[p] == '\n') ++p;
      break;
    }
    if (c == '\n') {
      if (!endAt(p) && bytes_[p] == '\r') ++p;
      continue;
    }
    if (c == '\0') continue;
    item.push_back(c);
  }
  while (!item.empty() && item.back() == ' ') item.pop_back();
  pos_ = p;
  return item;
}

}  // namespace lw
