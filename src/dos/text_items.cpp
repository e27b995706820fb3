#include "dos/text_items.h"

#include <algorithm>

#include "dos/failure.h"

namespace lw {
namespace {

constexpr std::size_t kChunk = 65536;

ItemLimitExceeded FileTooLong(std::size_t limit) {
  return ItemLimitExceeded("longer than " + std::to_string(limit) +
                           " bytes, the most that is read of it");
}

}  // namespace

ItemReader::ItemReader(std::string bytes, ItemLimits limits)
    : limits_(limits), buffer_(std::move(bytes)), endKnown_(true) {
  end_ = std::min(buffer_.find('\x1a'), buffer_.size());
  if (end_ > limits_.fileBytes) throw FileTooLong(limits_.fileBytes);
}

ItemReader::ItemReader(ByteSource source, ItemLimits limits)
    : source_(std::move(source)), limits_(limits) {}

// Lets go of the bytes no longer needed, then reads the next chunk. The end
// is known once the source has no more or a byte 26 has come.
void ItemReader::fill() {
  const std::size_t passed = std::min(keep_ - std::min(keep_, base_), buffer_.size());
  buffer_.erase(0, passed);
  base_ += passed;
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  const std::size_t n = source_(buffer_.data() + old, kChunk);
  buffer_.resize(old + std::min(n, kChunk));
  const auto ctrlZ = buffer_.find('\x1a', old);
  if (ctrlZ != std::string::npos) {
    buffer_.resize(ctrlZ);
    endKnown_ = true;
  } else if (n == 0) {
    endKnown_ = true;
  }
  if (endKnown_) end_ = base_ + buffer_.size();
  if (base_ + buffer_.size() > limits_.fileBytes) throw FileTooLong(limits_.fileBytes);
}

bool ItemReader::endAt(std::size_t p) {
  while (!endKnown_ && p >= base_ + buffer_.size()) fill();
  return endKnown_ && p >= end_;
}

bool ItemReader::atEnd() {
  return endAt(pos_);
}

// The offset after the blanks, tabs and dropped bytes from the next byte on.
std::size_t ItemReader::skipBlanks() {
  std::size_t p = std::max(pos_, blanks_);
  for (;;) {
    keep_ = p;
    if (endAt(p)) break;
    const char c = at(p);
    if (c == ' ' || c == '\t' || c == '\0') {
      ++p;
    } else if (c == '\n') {
      ++p;
      skipByte(p, '\r');
    } else {
      break;
    }
  }
  blanks_ = p;
  return p;
}

bool ItemReader::onlyBlanksRemain() {
  return endAt(skipBlanks());
}

void ItemReader::append(std::string& item, char c) const {
  if (item.size() >= limits_.itemBytes) {
    throw ItemLimitExceeded("entry " + std::to_string(items_ + 1) + " is longer than " +
                            std::to_string(limits_.itemBytes) + " bytes, the most an entry holds");
  }
  if (item.size() < kMaxItemLength) item.push_back(c);
}

std::string ItemReader::readItem() {
  std::size_t p = skipBlanks();
  if (endAt(p)) throw ConsoleFailure("input past end");
  std::string item = at(p) == '"' ? readQuoted(p) : readPlain(p);
  pos_ = p;
  blanks_ = p;
  keep_ = p;
  ++items_;
  return item;
}

void ItemReader::skipByte(std::size_t& p, char c) {
  if (!endAt(p) && at(p) == c) ++p;
}

// From the opening quote to the closing one, commas and line ends kept and
// NULs dropped; after it blanks and one comma or one line end are used up.
std::string ItemReader::readQuoted(std::size_t& p) {
  std::string item;
  for (++p;; ++p) {
    keep_ = p;
    if (endAt(p) || at(p) == '"') break;
    if (at(p) != '\0') append(item, at(p));
  }
  skipByte(p, '"');
  for (;; ++p) {
    keep_ = p;
    if (endAt(p) || at(p) != ' ') break;
  }
  if (endAt(p)) return item;
  if (at(p) == ',') {
    ++p;
  } else if (at(p) == '\r') {
    ++p;
    skipByte(p, '\n');
  }
  return item;
}

// Up to the next comma or line end, without NULs, LFs that end no line and
// trailing blanks.
std::string ItemReader::readPlain(std::size_t& p) {
  std::string item;
  for (;;) {
    keep_ = p;
    if (endAt(p)) break;
    const char c = at(p++);
    if (c == ',') break;
    if (c == '\r') {
      skipByte(p, '\n');
      break;
    }
    if (c == '\n') {
      skipByte(p, '\r');
    } else if (c != '\0') {
      append(item, c);
    }
  }
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

}  // namespace lw
