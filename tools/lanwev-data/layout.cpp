/*
 * Breaks scriptures into fixed-length records by word wrap and gathers them for a topic up to a
 * record limit. LayOutScripture feeds words to a Wrapper, and LayOutTopic takes its records whole
 * or not at all.
 */
#include "layout.h"

namespace lwd {
namespace {

// Builds one pending line and appends it, padded, to the caller's vector, which must outlive the
// wrapper. The last line reaches the vector only through a final flush.
class Wrapper {
 public:
  explicit Wrapper(std::vector<std::string>& records) : records_(records) {}

  void start(std::string line) { line_ = std::move(line); }

  void word(std::string_view w) {
    if (line_.empty() && w.size() <= kRecordLength) {
      line_ = w;
    } else if (line_.size() + 1 + w.size() <= kRecordLength) {
      line_ += ' ';
      line_ += w;
    } else if (w.size() <= kRecordLength) {
      flush();
      line_ = w;
    } else {
      // A word of 120 bytes starts on a fresh record and gives two full ones; the last 20 bytes
      // stay pending, so the next word can join them.
      flush();
      while (w.size() > kRecordLength) {
        line_ = w.substr(0, kRecordLength);
        flush();
        w.remove_prefix(kRecordLength);
      }
      line_ = w;
    }
  }

  void flush() {
    // Nothing pending gives no record, so a flush before an overlong word cannot add a blank one.
    if (line_.empty()) return;
    line_.resize(kRecordLength, ' ');
    records_.push_back(std::move(line_));
    line_.clear();
  }

 private:
  std::vector<std::string>& records_;
  std::string line_;
};

}  // namespace

std::vector<std::string> LayOutScripture(const Scripture& scripture) {
  std::vector<std::string> records;
  Wrapper wrap(records);
  wrap.start(std::string(1, kReferenceMarker) + scripture.reference);
  std::string_view text = scripture.text;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = text.find(' ');
    wrap.word(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  wrap.flush();
  return records;
}

TopicLayout LayOutTopic(const std::vector<Scripture>& scriptures, std::size_t maxRecords) {
  TopicLayout layout;
  for (std::size_t i = 0; i < scriptures.size(); ++i) {
    auto records = LayOutScripture(scriptures[i]);
    if (layout.records.size() + records.size() > maxRecords) {
      // The one that failed counts too: stopping at i = 7 of 10 leaves 3.
      layout.left = scriptures.size() - i;
      break;
    }
    for (auto& r : records) layout.records.push_back(std::move(r));
  }
  return layout;
}

}  // namespace lwd
