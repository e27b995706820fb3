#include "naves/naves.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "bible/books.h"
#include "text_lines.h"

namespace lwd {
namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::optional<int> Number(std::string_view s) {
  if (s.empty() || s.size() > 4 || !std::all_of(s.begin(), s.end(), IsDigit)) return std::nullopt;
  const int n = std::stoi(std::string(s));
  return n == 0 ? std::nullopt : std::optional<int>(n);
}

struct OsisPoint {
  int book = 0;
  int chapter = 0;
  int verse = 0;  // 0: the whole chapter
};

std::optional<OsisPoint> ParsePoint(std::string_view s) {
  const std::size_t dot1 = s.find('.');
  if (dot1 == std::string_view::npos) return std::nullopt;
  const auto book = FindOsisBook(s.substr(0, dot1));
  if (!book) return std::nullopt;
  std::string_view rest = s.substr(dot1 + 1);
  const std::size_t dot2 = rest.find('.');
  const auto chapter = Number(rest.substr(0, dot2));
  if (!chapter) return std::nullopt;
  if (dot2 == std::string_view::npos) return OsisPoint{*book, *chapter, 0};
  const auto verse = Number(rest.substr(dot2 + 1));
  if (!verse) return std::nullopt;
  return OsisPoint{*book, *chapter, *verse};
}

// The verse list of the text after a mis-tagged one-chapter reference,
// ":8-13" or ":9,10"; empty when the text does not begin with one.
std::vector<Reference> TrailingVerses(int book, std::string_view text) {
  std::vector<Reference> out;
  if (text.empty() || text.front() != ':') return out;
  std::size_t p = 1;
  const auto number = [&]() -> int {
    int n = 0;
    while (p < text.size() && IsDigit(text[p]) && n < 1000) n = n * 10 + (text[p++] - '0');
    return n;
  };
  for (;;) {
    const int first = number();
    if (first == 0) break;
    int last = first;
    if (p < text.size() && text[p] == '-') {
      ++p;
      last = number();
      if (last < first) break;
    }
    out.push_back({book, 1, first, 1, last});
    if (p + 1 < text.size() && text[p] == ',' && IsDigit(text[p + 1])) {
      ++p;
    } else {
      break;
    }
  }
  return out;
}

bool MinorWord(std::string_view w) {
  static const std::set<std::string_view> kMinor = {"a",  "an",  "and",  "as",  "at",   "but",
                                                    "by", "for", "from", "in",  "into", "nor",
                                                    "of", "on",  "or",   "the", "to",   "with"};
  return kMinor.contains(w);
}

}  // namespace

std::optional<Reference> ParseOsisRef(std::string_view osisRef) {
  const std::size_t dash = osisRef.find('-');
  const auto from = ParsePoint(osisRef.substr(0, dash));
  if (!from) return std::nullopt;
  OsisPoint to = *from;
  if (dash != std::string_view::npos) {
    const auto end = ParsePoint(osisRef.substr(dash + 1));
    if (!end || end->book != from->book || (end->verse == 0) != (from->verse == 0)) {
      return std::nullopt;
    }
    to = *end;
  }
  Reference r{from->book, from->chapter, from->verse, to.chapter, to.verse};
  if (r.endChapter < r.chapter || (r.endChapter == r.chapter && r.endVerse < r.verse)) {
    return std::nullopt;
  }
  return r;
}

std::vector<Reference> OsisReferences(std::string_view osisRef, std::string_view after) {
  const auto reference = ParseOsisRef(osisRef);
  if (!reference) return {};
  const Reference& r = *reference;
  if (BookAt(r.book).oneChapter && r.chapter == 1 && r.verse == 1 && r.endVerse == 1) {
    auto mended = TrailingVerses(r.book, after);
    if (!mended.empty()) return mended;
  }
  return {r};
}

std::vector<Reference> NavesReferences(std::string_view raw, std::size_t& unreadable) {
  std::vector<Reference> out;
  static constexpr std::string_view kAttribute = "osisRef=\"";
  static constexpr std::string_view kClose = "</ref>";
  std::size_t p = 0;
  while ((p = raw.find(kAttribute, p)) != std::string_view::npos) {
    p += kAttribute.size();
    const std::size_t quote = raw.find('"', p);
    if (quote == std::string_view::npos) break;
    const std::string_view value = raw.substr(p, quote - p);
    p = quote;
    const std::size_t close = raw.find(kClose, quote);
    const std::string_view after =
        close == std::string_view::npos ? std::string_view() : raw.substr(close + kClose.size());
    const auto references = OsisReferences(value, after);
    if (references.empty()) ++unreadable;
    out.insert(out.end(), references.begin(), references.end());
  }
  return out;
}

std::string TitleCase(std::string_view key) {
  std::string out;
  std::size_t i = 0;
  bool firstWord = true;
  while (i < key.size()) {
    if (!std::isalpha(static_cast<unsigned char>(key[i]))) {
      out.push_back(key[i++]);
      continue;
    }
    std::size_t j = i;
    while (j < key.size() && (std::isalpha(static_cast<unsigned char>(key[j])) || key[j] == '\''))
      ++j;
    std::string word;
    for (std::size_t k = i; k < j; ++k) {
      word.push_back(AsciiLower(key[k]));
    }
    const bool opensGroup = !out.empty() && (out.back() == '(' || out.back() == '-');
    if (firstWord || opensGroup || !MinorWord(word)) {
      word[0] = AsciiUpper(word[0]);
    }
    out += word;
    firstWord = false;
    i = j;
  }
  return out;
}

}  // namespace lwd
