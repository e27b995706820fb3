/*
 * Reads OSIS reference strings into Reference values and puts upper-case keys into title case.
 * ParseOsisRef splits a range at its dash, has ParsePoint read each side, and accepts the pair
 * only when the two sides agree. NavesReferences leaves the markup to NavesTokens, which calls
 * back into ParseOsisRef for osisRef values, and gathers what the scripture tokens cite. TitleCase
 * stands apart from these and works on ASCII letters alone.
 */
#include "naves/naves.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "bible/books.h"
#include "naves/naves_markup.h"
#include "text_lines.h"

namespace lwd {
namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::optional<int> Number(std::string_view s) {
  // The limit of four digits keeps std::stoi from overflowing. The digit test also refuses a third
  // dot: "Heb.11.1.2" fails because its verse part is "1.2".
  if (s.empty() || s.size() > 4 || !std::all_of(s.begin(), s.end(), IsDigit)) return std::nullopt;
  const int n = std::stoi(std::string(s));
  // Zero is refused because a verse of 0 already means the whole chapter.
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

bool MinorWord(std::string_view w) {
  static const std::set<std::string_view> kMinor = {
      "a",   "an", "and", "as",   "at", "but",  "by",  "for", "from", "in",   "into",
      "nor", "of", "on",  "onto", "or", "than", "the", "to",  "unto", "upon", "with"};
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
    // Both ends must be verses or both whole chapters: "Ps.23-Ps.24" passes, "Ps.23-Ps.24.3" does
    // not.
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

std::vector<Reference> NavesReferences(std::string_view raw, std::size_t& unreadable) {
  std::vector<Reference> out;
  for (const NavesToken& token : NavesTokens(raw)) {
    if (token.kind != NavesToken::Kind::Scripture) continue;
    // The count is added to and not reset, so one counter can run over many entries.
    if (token.references.empty()) ++unreadable;
    out.insert(out.end(), token.references.begin(), token.references.end());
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
    // An apostrophe stays within its word, so the "S" of "GOD'S" is lowered and not capitalized as
    // a new word.
    while (j < key.size() && (std::isalpha(static_cast<unsigned char>(key[j])) || key[j] == '\''))
      ++j;
    std::string word;
    for (std::size_t k = i; k < j; ++k) {
      word.push_back(AsciiLower(key[k]));
    }
    const bool opensGroup = !out.empty() && (out.back() == '(' || out.back() == '-');
    // Without this test the "A" of "A. V." inside a key would be lowered as a minor word.
    const bool initial = word.size() == 1 && j < key.size() && key[j] == '.';  // "A. V."
    if (firstWord || opensGroup || initial || !MinorWord(word)) {
      word[0] = AsciiUpper(word[0]);
    }
    out += word;
    firstWord = false;
    i = j;
  }
  return out;
}

}  // namespace lwd
