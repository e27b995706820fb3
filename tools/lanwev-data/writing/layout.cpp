#include "writing/layout.h"

#include "text_lines.h"

namespace lwd {
namespace {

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

std::string FittedHeading(std::string_view title) {
  const auto trimEnd = [&] {
    while (!title.empty() && (title.back() == ' ' || title.back() == ',' || title.back() == ';' ||
                              title.back() == ':'))
      title.remove_suffix(1);
  };
  trimEnd();
  if (title.size() <= kMaxHeadingLength) return std::string(title);
  // Cut at a blank, so that "..." still fits, and say that it was cut.
  constexpr std::string_view kCut = "...";
  const std::size_t room = kMaxHeadingLength - kCut.size();
  title = title.substr(0, room + 1);
  const std::size_t blank = title.rfind(' ');
  title = title.substr(0, blank == 0 || blank == std::string_view::npos ? room : blank);
  // Nor does it end on a word that leads to the words cut off ("with the"),
  // or inside a bracket it opened.
  static constexpr std::string_view kLeading[] = {
      "a",    "an",  "and",   "are", "as",   "at",  "be",    "but", "by",   "for",
      "from", "her", "his",   "in",  "into", "is",  "its",   "of",  "on",   "or",
      "that", "the", "their", "to",  "upon", "was", "which", "who", "with", "whose"};
  for (bool cutMore = true; cutMore;) {
    trimEnd();
    while (!title.empty() && title.back() == '.') title.remove_suffix(1);  // "in A." + "..."
    trimEnd();
    cutMore = false;
    const std::size_t open = title.rfind('(');
    if (open != std::string_view::npos && title.find(')', open) == std::string_view::npos) {
      // A bracket that opens the title is dropped; any other, with what follows it.
      title = open == 0 ? title.substr(1) : title.substr(0, open);
      cutMore = true;
      continue;
    }
    const std::size_t last = title.rfind(' ');
    if (last == std::string_view::npos) break;
    const std::string word = AsciiLower(title.substr(last + 1));
    for (const std::string_view leading : kLeading) {
      if (word == leading) {
        title = title.substr(0, last);
        cutMore = true;
        break;
      }
    }
  }
  return std::string(title) + std::string(kCut);
}

std::string HeadingRecord(std::string_view title) {
  return lw::HeadingRecord(FittedHeading(title));
}

TopicLayout LayOutTopic(const std::vector<Scripture>& scriptures, std::size_t maxRecords) {
  return LayOutSections({Section{"", scriptures}}, maxRecords);
}

TopicLayout LayOutSections(const std::vector<Section>& sections, std::size_t maxRecords) {
  TopicLayout layout;
  bool full = false;
  for (const Section& section : sections) {
    bool headed = section.heading.empty();
    for (const Scripture& scripture : section.scriptures) {
      if (full) {
        ++layout.left;
        continue;
      }
      auto records = LayOutScripture(scripture);
      const std::size_t heading = headed ? 0 : 1;
      if (layout.records.size() + heading + records.size() > maxRecords) {
        full = true;
        ++layout.left;
        continue;
      }
      if (!headed) {
        layout.records.push_back(HeadingRecord(section.heading));
        ++layout.headings;
      }
      headed = true;
      for (auto& r : records) layout.records.push_back(std::move(r));
    }
  }
  return layout;
}

}  // namespace lwd
