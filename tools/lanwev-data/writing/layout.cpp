#include "writing/layout.h"

#include <optional>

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

// Words that lead on to what follows them: a heading is not cut, or split
// into lines, after one.
bool LeadsOn(std::string_view word) {
  static constexpr std::string_view kLeading[] = {
      "a",    "an",  "and",   "are", "as",   "at",  "be",    "but", "by",   "for",
      "from", "her", "his",   "in",  "into", "is",  "its",   "of",  "on",   "or",
      "that", "the", "their", "to",  "upon", "was", "which", "who", "with", "whose"};
  const std::string lower = AsciiLower(word);
  for (const std::string_view leading : kLeading) {
    if (lower == leading) return true;
  }
  return false;
}

std::string_view LastWord(std::string_view text) {
  const std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// A title cut to `room` characters at its last clause that fits, with
// "..." after it.
std::string ClauseCut(std::string_view title, std::size_t room) {
  constexpr std::string_view kCut = "...";
  const std::string_view fits = title.substr(0, room - kCut.size() + 1);
  const std::size_t semicolon = fits.rfind("; "), comma = fits.rfind(", ");
  const std::size_t at = semicolon == std::string_view::npos ? comma
                         : comma == std::string_view::npos   ? semicolon
                                                             : std::max(semicolon, comma);
  if (at != std::string_view::npos && at > room / 2) {
    return std::string(title.substr(0, at)) + std::string(kCut);
  }
  std::string_view cut = title.substr(0, room - kCut.size() + 1);
  cut = cut.substr(0, cut.rfind(' '));
  while (cut.find(' ') != std::string_view::npos && LeadsOn(LastWord(cut)))
    cut = cut.substr(0, cut.rfind(' '));
  while (!cut.empty() && (cut.back() == ',' || cut.back() == ';' || cut.back() == ':'))
    cut.remove_suffix(1);
  return std::string(cut) + std::string(kCut);
}

// Two lines that each fit a heading record, split at the blank with the
// lowest cost: the lines' difference in length, less for a split after a
// comma or semicolon, much more after a word that leads on; of equal ones,
// the longer first line. None when no blank splits it so.
std::optional<std::vector<std::string>> EvenSplit(std::string_view whole) {
  std::size_t best = std::string_view::npos;
  long bestCost = 0;
  for (std::size_t at = whole.find(' '); at != std::string_view::npos;
       at = whole.find(' ', at + 1)) {
    const std::string_view first = whole.substr(0, at);
    const std::string_view second = whole.substr(at + 1);
    if (first.size() > kMaxHeadingLength || second.size() > kMaxHeadingLength) continue;
    long cost = static_cast<long>(first.size()) - static_cast<long>(second.size());
    cost = cost < 0 ? -cost : cost;
    if (first.ends_with(',') || first.ends_with(';') || first.ends_with(':')) cost -= 10;
    if (LeadsOn(LastWord(first))) cost += 100;
    if (best == std::string_view::npos || cost <= bestCost) {
      best = at;
      bestCost = cost;
    }
  }
  if (best == std::string_view::npos) return std::nullopt;
  return std::vector<std::string>{std::string(whole.substr(0, best)),
                                  std::string(whole.substr(best + 1))};
}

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
    if (LeadsOn(title.substr(last + 1))) {
      title = title.substr(0, last);
      cutMore = true;
    }
  }
  return std::string(title) + std::string(kCut);
}

std::string HeadingRecord(std::string_view title) {
  return lw::HeadingRecord(FittedHeading(title));
}

std::vector<std::string> HeadingLines(std::string_view title) {
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  if (title.size() <= kMaxHeadingLength) return {std::string(title)};
  const std::string whole = title.size() > 2 * kMaxHeadingLength
                                ? ClauseCut(title, 2 * kMaxHeadingLength)
                                : std::string(title);
  if (auto lines = EvenSplit(whole)) return *lines;
  // No blank splits it into two lines that fit: the first line as long as
  // fits, the rest cut to the second.
  std::string_view first = std::string_view(title).substr(0, kMaxHeadingLength + 1);
  std::size_t blank = first.rfind(' ');
  while (blank != std::string_view::npos && blank > 0 && LeadsOn(LastWord(first.substr(0, blank))))
    blank = first.rfind(' ', blank - 1);
  if (blank == std::string_view::npos || blank == 0) return {FittedHeading(title)};
  const std::string_view rest = title.substr(blank + 1);
  return {std::string(title.substr(0, blank)), rest.size() <= kMaxHeadingLength
                                                   ? std::string(rest)
                                                   : ClauseCut(rest, kMaxHeadingLength)};
}

bool HeadingIsCut(std::string_view title) {
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  std::string joined;
  for (const std::string& line : HeadingLines(title)) joined += (joined.empty() ? "" : " ") + line;
  return joined != title;
}

std::vector<std::string> HeadingRecords(std::string_view title) {
  std::vector<std::string> records;
  for (const std::string& line : HeadingLines(title)) records.push_back(lw::HeadingRecord(line));
  return records;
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
      const std::size_t heading = headed ? 0 : HeadingLines(section.heading).size();
      if (layout.records.size() + heading + records.size() > maxRecords) {
        full = true;
        ++layout.left;
        continue;
      }
      if (!headed) {
        for (auto& h : HeadingRecords(section.heading)) layout.records.push_back(std::move(h));
        ++layout.headings;
      }
      headed = true;
      for (auto& r : records) layout.records.push_back(std::move(r));
    }
  }
  return layout;
}

}  // namespace lwd
