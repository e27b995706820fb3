/*
 * Checks an index and its data file for what the browser would misread or show badly, and collects
 * each finding as a line of text. CheckFolder reads both files within byte limits and passes them
 * to CheckDataPair, which goes through the line ends, then the index entries, then the records.
 * The helpers append to one shared list, so the problems come out in that order. A finding does
 * not stop the check as a whole, whereas a file that cannot be read, or an index item beyond the
 * reader's limits, makes CheckFolder's outcome Unreadable.
 */
#include "writing/checker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "dos/fd.h"
#include "dos/text_items.h"
#include "format/index_entry.h"
#include "writing/layout.h"

namespace lwd {
namespace {

namespace fs = std::filesystem;

// Line numbers of byte offsets, as an editor counts lines.
class Lines {
 public:
  // Keeps the offset at which each line after the first begins. CR LF counts as one line end, and
  // so does a CR or an LF alone.
  explicit Lines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (text[i] == '\r' || text[i] == '\n') starts_.push_back(i + 1);
    }
  }
  std::size_t of(std::size_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                    starts_.begin()) +
           1;
  }

 private:
  std::vector<std::size_t> starts_;
};

// Where the entry that begins at `pos` has its first character.
std::size_t EntryStart(std::string_view text, std::size_t pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\0')) ++pos;
  return pos;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

void CheckLineEnds(std::string_view index, const Lines& lines, std::vector<std::string>& out) {
  // Only the text before the first 0x1A byte counts; without one, find gives npos and the minimum
  // is the whole length.
  const std::size_t end = std::min(index.find('\x1a'), index.size());
  const std::string_view text = index.substr(0, end);
  std::vector<std::size_t> bare;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) bare.push_back(i);
  }
  if (bare.empty()) return;
  // With no CR anywhere, one message stands for the whole index instead of one for each line.
  if (text.find('\r') == std::string_view::npos) {
    out.push_back("LANWEV.INX: the lines end in LF only; the browser reads lines 1 to " +
                  std::to_string(lines.of(text.size() - 1)) +
                  " as one entry (lines must end in CR LF)");
    return;
  }
  for (const std::size_t at : bare) {
    out.push_back("LANWEV.INX line " + std::to_string(lines.of(at)) +
                  ": ends in LF only, so the browser joins it to the next line");
  }
}

// Returns at the first finding that leaves the later tests without meaning, such as a backward
// range. A long name or too many records does not end the check, so one entry can give several
// problems.
void CheckEntry(const lw::TopicEntry& e, std::string_view item, std::size_t line,
                std::string_view data, std::size_t records, std::vector<std::string>& out) {
  const std::string at = "LANWEV.INX line " + std::to_string(line) + ": ";
  if (item.empty()) {
    out.push_back(at + "an empty entry gives a topic without a name or records");
    return;
  }
  const std::string topic = "topic " + Quoted(e.name);
  if (e.name.size() > lw::kMaxNameLength) {
    out.push_back(at + topic + " has " + std::to_string(e.name.size()) +
                  " characters; the topic list shows " + std::to_string(lw::kMaxNameLength));
  }
  // This comes before the range tests, since 0 to 0 would otherwise be reported as beginning below
  // record 1.
  if (e.firstRecord == 0 && e.lastRecord == 0) {
    out.push_back(at + topic + " has no record numbers");
    return;
  }
  const std::string range =
      "records " + std::to_string(e.firstRecord) + " to " + std::to_string(e.lastRecord);
  if (e.firstRecord > e.lastRecord) {
    out.push_back(at + topic + ": " + range + " hold no scripture");
    return;
  }
  if (e.firstRecord < 1) {
    out.push_back(at + topic + ": " + range +
                  " begin below record 1, which the browser cannot read");
    return;
  }
  // Both ends count, so records 5 to 7 are 3. The returns above leave a first record of at least 1
  // and a last one not before it, so the count is positive.
  const int count = e.lastRecord - e.firstRecord + 1;
  if (count > static_cast<int>(kMaxTopicRecords)) {
    out.push_back(at + topic + ": " + range + " are " + std::to_string(count) +
                  " records; a passage holds at most " + std::to_string(kMaxTopicRecords));
  }
  if (static_cast<std::size_t>(e.lastRecord) > records) {
    out.push_back(at + topic + ": " + range + " reach past the end of LANWEV.DTA, which holds " +
                  std::to_string(records) + " records");
  } else {
    // Here first <= last <= records, so both offsets lie within the data. Numbers begin at 1,
    // hence the subtraction: record 3 begins at offset 2 * kRecordLength.
    const auto first =
        data.substr(static_cast<std::size_t>(e.firstRecord - 1) * kRecordLength, kRecordLength);
    if (first.find(kReferenceMarker) == std::string_view::npos && !lw::IsHeadingRecord(first)) {
      out.push_back(at + topic + " begins with record " + std::to_string(e.firstRecord) +
                    ", which is not a reference line");
    }
    const auto last =
        data.substr(static_cast<std::size_t>(e.lastRecord - 1) * kRecordLength, kRecordLength);
    // A passage over the limit has already been reported by its count and is not judged by its
    // last record as well.
    if (count <= static_cast<int>(kMaxTopicRecords) && lw::IsHeadingRecord(last)) {
      out.push_back(at + topic + " ends with record " + std::to_string(e.lastRecord) +
                    ", a heading that heads no scripture");
    }
  }
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Markup that a module's filters left in a scripture's text: a backslash
// and letters ("\nd") or an angle-bracket tag ("<w ...>", "</divineName>");
// empty when there is none.
std::string LeftMarkup(std::string_view record) {
  // Stops one short of the end because each test looks at the next character too; a backslash or
  // "<" in the last byte is therefore not taken for markup.
  for (std::size_t i = 0; i + 1 < record.size(); ++i) {
    if (record[i] == '\\' && IsLetter(record[i + 1])) {
      std::size_t end = i + 1;
      while (end < record.size() && IsLetter(record[end])) ++end;
      return std::string(record.substr(i, end - i));
    }
    if (record[i] == '<' && (IsLetter(record[i + 1]) || record[i + 1] == '/')) {
      const std::size_t close = record.find('>', i);
      // A tag without its ">" in this record is quoted by at most 12 characters. With one, both
      // ends are included: "</i>" found at 3 closes at 6, which gives 4 characters.
      return std::string(record.substr(i, close == std::string_view::npos ? 12 : close - i + 1));
    }
  }
  return {};
}

// Each record on its own: reference lines, headings and scripture text.
class RecordChecker {
 public:
  explicit RecordChecker(std::vector<std::string>& out) : out_(out) {}

  // Records must come in file order, since the count of headings in a row carries over from one
  // call to the next. A record with the reference marker is never treated as a heading, even if it
  // would pass for one.
  void check(std::size_t number, std::string_view record) {
    const std::string at = "LANWEV.DTA record " + std::to_string(number) + ": ";
    const bool reference = record.find(kReferenceMarker) != std::string_view::npos;
    if (reference && record.find(':') == std::string_view::npos) {
      out_.push_back(at + "a reference line without a colon, so its reference is not highlighted");
    }
    if (!reference && lw::IsHeadingRecord(record)) {
      heading(record, at);
      return;
    }
    // Any record that is not a heading ends the run, so the next heading counts as the first
    // again.
    headings_ = 0;
    if (const std::string markup = LeftMarkup(record); !markup.empty()) {
      out_.push_back(at + "markup \"" + markup +
                     "\" in a scripture, which the reader sees as it is");
    } else if (reference && record.find('<') != std::string_view::npos) {
      out_.push_back(at + "a reference line that holds \"<\"");
    }
  }

 private:
  // A heading is one record, or two for a long title; a third in a row is a
  // section without scriptures or a heading too long.
  void heading(std::string_view record, const std::string& at) {
    if (!lw::HeadingTitle(record)) {
      const std::string markup = LeftMarkup(record);
      out_.push_back(at +
                     (markup.empty() ? "a \"<\" outside the heading style \"< Title >\""
                                     : "markup \"" + markup + "\" in a scripture") +
                     ", which the browser draws as a heading");
    }
    // Testing for exactly 3 reports a run once: five headings in a row give one message, at the
    // third.
    if (++headings_ == 3) {
      out_.push_back(at +
                     "the third heading record in a row: a heading holds one or two, and "
                     "a section without scriptures none");
    }
  }

  std::vector<std::string>& out_;
  std::size_t headings_ = 0;  // heading records in a row so far
};

void CheckRecords(std::string_view data, std::vector<std::string>& out) {
  if (data.size() % kRecordLength != 0) {
    out.push_back("LANWEV.DTA: " + std::to_string(data.size()) +
                  " bytes are not a whole number of 50-byte records; the last record reads "
                  "with NUL bytes at its end");
  }
  RecordChecker checker(out);
  // The loop also takes in a shorter last record: 120 bytes of 50-byte records give records 1 to
  // 3, the third only 20 bytes long.
  for (std::size_t r = 0; r * kRecordLength < data.size(); ++r) {
    checker.check(r + 1, data.substr(r * kRecordLength, kRecordLength));
  }
}

// The entry of `folder` named `name`, as written or by a case-blind match.
fs::path Find(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return folder / name;
  const auto lower = [](std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == lower(name)) matches.push_back(it->path());
  }
  // A folder is listed in no fixed order, so sorting makes the choice the same each time when
  // several names differ only in case.
  std::sort(matches.begin(), matches.end());
  // Without a match the name as written is returned, so that opening it fails and the error names
  // the expected file.
  return matches.empty() ? folder / name : matches.front();
}

// What kind of file a mode is, for a file that is not a regular one.
std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// The bytes of a regular file (symbolic links followed), or why they cannot
// be had: read piece by piece up to the end, the first of `stop` when it is
// given, or past `limit` bytes, which refuses the file with `tooLong`.
// Opening never waits: a FIFO or a device is refused, not read.
std::string ReadBounded(const fs::path& path, std::size_t limit, const std::string& tooLong,
                        std::optional<char> stop = std::nullopt) {
  const auto failure = [&](const std::string& why) {
    return std::runtime_error(path.string() + ": cannot be read: " + why);
  };
  const lw::Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) throw failure(std::strerror(errno));
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file judged here is the one read below
  // even if the path is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) throw failure(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) {
    throw failure("it is " + Kind(st.st_mode) +
                  ", not a regular file; the browser reads only "
                  "regular files");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    // Asks for up to one byte more than the limit, which tells a file of exactly that length from
    // a longer one: with a limit of 100 and 60 bytes held, at most 41 are wanted. The size test
    // below keeps this from reaching 0.
    const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
    const ssize_t n = ::read(fd.get(), buffer, want);
    // A signal that interrupts the read is no failure, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw failure(std::strerror(errno));
    if (n == 0) break;
    const std::string_view got(buffer, static_cast<std::size_t>(n));
    const std::size_t end = stop ? got.find(*stop) : std::string_view::npos;
    // The stop byte itself is kept. Leaving the loop before the size test means that it does not
    // count against the limit: with a limit of 100, a stop byte that follows exactly 100 others is
    // accepted.
    bytes.append(got.substr(0, end == std::string_view::npos ? got.size() : end + 1));
    if (end != std::string_view::npos) break;
    if (bytes.size() > limit) {
      throw std::runtime_error(path.string() + ": cannot be checked: " + tooLong);
    }
  }
  return bytes;
}

}  // namespace

CheckReport CheckDataPair(std::string_view index, std::string_view data) {
  CheckReport report;
  // Rounded up, so that a partial last record counts as one: 120 bytes at 50 a record are 3.
  report.records = (data.size() + kRecordLength - 1) / kRecordLength;
  const Lines lines(index);
  CheckLineEnds(index, lines, report.problems);

  lw::ItemReader reader{std::string(index), lw::kIndexLimits};
  std::size_t entries = 0;
  while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
    // The line must be worked out before readItem, which moves the reader past the entry.
    const std::size_t line = lines.of(EntryStart(index, reader.position()));
    const std::string item = reader.readItem();
    ++entries;
    // Reported once, at the first entry over the limit. The loop still reads the later ones
    // without checking them, so that the test for blanks after it looks at the true end of the
    // index.
    if (entries == lw::kMaxTopics + 1) {
      report.problems.push_back("LANWEV.INX line " + std::to_string(line) + ": entry " +
                                std::to_string(entries) +
                                " and those after it are not read; the "
                                "browser reads " +
                                std::to_string(lw::kMaxTopics) + " topics");
    }
    if (entries > lw::kMaxTopics) continue;
    CheckEntry(lw::ParseIndexEntry(item), item, line, data, report.records, report.problems);
  }
  report.entries = std::min<std::size_t>(entries, lw::kMaxTopics);
  // The loop also ends when only blanks are left; not being at the end here means that there are
  // some.
  if (!reader.atEnd()) {
    report.problems.push_back("LANWEV.INX line " + std::to_string(lines.of(reader.position())) +
                              ": blanks after the last line end, which the browser ignores but "
                              "a reader that takes them for an entry reads past the end on");
  }
  if (entries == 0) report.problems.push_back("LANWEV.INX: no topics");
  CheckRecords(data, report.problems);
  return report;
}

CheckOutcome CheckFolder(const fs::path& folder) {
  CheckOutcome outcome;
  const fs::path indexPath = Find(folder, "LANWEV.INX");
  try {
    const std::string index =
        ReadBounded(indexPath, lw::kMaxIndexBytes,
                    "more than " + std::to_string(lw::kMaxIndexBytes) +
                        " bytes before its end, the most the browser reads of an index",
                    '\x1a');
    const std::size_t dataLimit = kMaxRecords * kRecordLength;
    const std::string data =
        ReadBounded(Find(folder, "LANWEV.DTA"), dataLimit,
                    "more than " + std::to_string(dataLimit) + " bytes, the " +
                        std::to_string(kMaxRecords) + " records the browser can read");
    try {
      outcome.report = CheckDataPair(index, data);
    } catch (const lw::ItemLimitExceeded& e) {
      // Thrown again with the index's path in front, as a runtime_error that the outer handler
      // turns into the outcome's error.
      throw std::runtime_error(indexPath.string() + ": cannot be checked: " + e.what());
    }
  } catch (const std::runtime_error& e) {
    outcome.status = CheckStatus::Unreadable;
    outcome.error = e.what();
    return outcome;
  }
  outcome.status = outcome.report.problems.empty() ? CheckStatus::Clean : CheckStatus::Problems;
  return outcome;
}

}  // namespace lwd
