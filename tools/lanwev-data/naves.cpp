/*
 * Reads scripture references from the raw markup of Nave's entries and chooses topics from them.
 * NavesReferences finds the osisRef values and ParseOsisRef turns them into Reference values, with
 * a repair for one-chapter books. ChooseTopics checks these against a versification, ranks the
 * entries by how many references remain, and then trims the chosen ones to a verse budget. What is
 * dropped on the way is added to the counters of the caller's ChoiceReport, which are never reset
 * here.
 */
#include "naves.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "books.h"
#include "cp437_text.h"
#include "index_writer.h"

namespace lwd {
namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Zero is refused like a malformed number, because a verse of 0 means the whole chapter in
// OsisPoint and must not come from the text. The limit of four digits keeps std::stoi in range.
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

// "Heb.11.1" gives chapter 11, verse 1, and "Ps.23" gives chapter 23 with verse 0. A further part,
// as in "Heb.11.1.2", leaves "1.2" for Number, which refuses it.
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
  // Returns 0 when no digit stands at p, which callers take as the end of the list. It stops after
  // at most four significant digits, so n cannot overflow.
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
      // Catches a reversed range and also a dash without a number, where last is 0. Verses read
      // before it are kept.
      if (last < first) break;
    }
    out.push_back({book, 1, first, 1, last});
    // The comma continues the list only with a digit right behind it, so ordinary punctuation
    // after a reference ends it.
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
  // A single point is treated as a range that ends where it starts.
  OsisPoint to = *from;
  if (dash != std::string_view::npos) {
    const auto end = ParsePoint(osisRef.substr(dash + 1));
    // Both ends must name verses or both whole chapters: "Ps.34-Ps.34.8" is refused, since its 0
    // would mix the two meanings.
    if (!end || end->book != from->book || (end->verse == 0) != (from->verse == 0)) {
      return std::nullopt;
    }
    to = *end;
  }
  Reference r{from->book, from->chapter, from->verse, to.chapter, to.verse};
  // For whole chapters both verses are 0, so only the chapter order decides.
  if (r.endChapter < r.chapter || (r.endChapter == r.chapter && r.endVerse < r.verse)) {
    return std::nullopt;
  }
  return r;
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
    // The next search starts at the closing quote, so it goes on correctly whichever way this
    // value is handled below.
    p = quote;
    const auto reference = ParseOsisRef(value);
    if (!reference) {
      ++unreadable;
      continue;
    }
    const Reference& r = *reference;
    // When no verse list follows the element, the reference is kept as it stands, so a real
    // citation of verse 1 is not lost.
    if (BookAt(r.book).oneChapter && r.chapter == 1 && r.verse == 1 && r.endVerse == 1) {
      const std::size_t close = raw.find(kClose, quote);
      if (close != std::string_view::npos) {
        const auto mended = TrailingVerses(r.book, raw.substr(close + kClose.size()));
        if (!mended.empty()) {
          out.insert(out.end(), mended.begin(), mended.end());
          continue;
        }
      }
    }
    out.push_back(r);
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
    // The apostrophe belongs to the word, so "AARON'S ROD" becomes "Aaron's Rod" and not "Aaron'S
    // Rod".
    while (j < key.size() && (std::isalpha(static_cast<unsigned char>(key[j])) || key[j] == '\''))
      ++j;
    std::string word;
    for (std::size_t k = i; k < j; ++k) {
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(key[k]))));
    }
    // A minor word is capitalized at the start of the key and right after "(" or "-"; elsewhere it
    // stays in lower case.
    const bool opensGroup = !out.empty() && (out.back() == '(' || out.back() == '-');
    if (firstWord || opensGroup || !MinorWord(word)) {
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
    out += word;
    firstWord = false;
    i = j;
  }
  return out;
}

std::vector<TopicSpec> ChooseTopics(const std::vector<NavesEntry>& entries,
                                    const TopicChoice& choice, const VerseSource& versification,
                                    ChoiceReport& report) {
  // order is the entry's place in the module, kept so that the module's order can be restored
  // after ranking.
  struct Candidate {
    std::size_t order;
    std::size_t count;
    TopicSpec topic;
  };
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TopicSpec topic;
    topic.name = TitleCase(entries[i].key);
    // A fresh encoder serves only to test the name, and its replacement counts are dropped. An
    // entry refused here is skipped before its references are read, so they do not reach the
    // report.
    Cp437Text encoder;
    if (NameProblem(encoder.encode(topic.name, false))) continue;
    std::vector<Reference> valid;
    for (const Reference& r : NavesReferences(entries[i].raw, report.unreadable)) {
      try {
        // Called only to see whether it throws; the verses are expanded again for the chosen
        // topics.
        ExpandReference(r, versification);
        valid.push_back(r);
      } catch (const ReferenceError&) {
        ++report.outOfRange;
      }
    }
    if (valid.empty()) continue;
    // Counts valid references, repeated ones included, before the verse limit is applied, so
    // trimming does not change the ranking.
    const std::size_t count = valid.size();
    topic.references = std::move(valid);
    candidates.push_back({i, count, std::move(topic)});
  }
  // The first sort ranks by count and then key so that the cut keeps the best; the second puts the
  // survivors back in module order. Cutting after the second sort would keep the earliest entries
  // instead.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Candidate& a, const Candidate& b) {
                     if (a.count != b.count) return a.count > b.count;
                     return entries[a.order].key < entries[b.order].key;
                   });
  if (candidates.size() > choice.maxTopics) candidates.resize(choice.maxTopics);
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.order < b.order; });

  std::vector<TopicSpec> topics;
  for (Candidate& c : candidates) {
    std::set<VerseId> verses;
    std::vector<Reference> kept;
    for (Reference r : c.topic.references) {
      const auto expanded = ExpandReference(r, versification);
      std::size_t fresh = 0;
      for (const VerseId& v : expanded) fresh += verses.contains(v) ? 0 : 1;
      // Drops a reference whose verses are all present, such as Heb 11:1 after Heb 11:1-3. One
      // that overlaps only in part is kept whole, but only its new verses count towards the limit.
      if (fresh == 0) continue;
      if (verses.size() + fresh > choice.maxVerses) {
        // Skips this reference and goes on, since a smaller one may still fit: with 38 of 40
        // verses used, 5 new ones are refused but a later 2 are taken.
        ++report.overBudget;
        continue;
      }
      verses.insert(expanded.begin(), expanded.end());
      // A whole-chapter reference to a one-chapter book is written out as verses, so Jude with its
      // 25 verses becomes 1:1-25. The expansion has a last verse here, because an empty one has no
      // fresh verses and was skipped above.
      if (r.verse == 0 && BookAt(r.book).oneChapter) {
        r = {r.book, 1, 1, 1, expanded.back().verse};
      }
      kept.push_back(r);
    }
    c.topic.references = std::move(kept);
    topics.push_back(std::move(c.topic));
  }
  return topics;
}

}  // namespace lwd
