/*
 * Resolves typed text to topics in two passes: whole names first, then names that begin with the
 * text if the first pass found nothing. Both match functions return positions in the caller's
 * vector, which hold only while that vector keeps its order. SuggestNames reuses the same prefix
 * search on ever shorter text and returns names instead of positions.
 */
#include "format/topic_lookup.h"

#include <algorithm>
#include <set>

namespace lw {
namespace {

char Folded(char c) {
  // Folding is done by hand so that the locale plays no part; bytes above 127 stay as they are, so
  // an accented letter matches only the same byte.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsIgnoringAsciiCase(std::string_view name, std::string_view start) {
  return name.size() >= start.size() && SameIgnoringAsciiCase(name.substr(0, start.size()), start);
}

// The indexes of the items whose name (`name(item)`) begins with `start`.
template <class Item, class Name>
std::vector<std::size_t> Starting(const std::vector<Item>& items, std::string_view start,
                                  Name name) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (StartsIgnoringAsciiCase(name(items[i]), start)) out.push_back(i);
  }
  return out;
}

const std::string& Itself(const std::string& name) {
  return name;
}

}  // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Folded(x) == Folded(y); });
}

TopicMatches MatchTopicNames(const std::vector<std::string>& names, std::string_view typed) {
  TopicMatches out;
  if (typed.empty()) return out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameIgnoringAsciiCase(names[i], typed)) out.found.push_back(i);
  }
  out.exact = !out.found.empty();
  // Reached only without a whole match: "sin" against "Sin" and "Sin 1" gives just "Sin".
  if (!out.exact) out.found = Starting(names, typed, Itself);
  return out;
}

TopicMatches MatchCatalogue(const std::vector<CatalogueEntry>& catalogue, std::string_view typed) {
  TopicMatches out;
  if (typed.empty()) return out;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    // Parts of one entry can share a key, so the key counts for part 1 alone; otherwise "faith"
    // would return every part.
    if (SameIgnoringAsciiCase(catalogue[i].name, typed) ||
        (catalogue[i].part == 1 && SameIgnoringAsciiCase(catalogue[i].key, typed))) {
      out.found.push_back(i);
    }
  }
  out.exact = !out.found.empty();
  if (!out.exact) {
    // The fallback compares names only; the start of a key finds nothing.
    out.found = Starting(catalogue, typed,
                         [](const CatalogueEntry& e) -> const std::string& { return e.name; });
  }
  return out;
}

std::vector<std::string> SuggestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count) {
  // Drops one byte from the end per round: "Faitx" fails, then "Fait" finds "Faith 1". Length 0 is
  // not tried, since it would match every name.
  for (std::size_t length = typed.size(); length > 0; --length) {
    const auto found = Starting(names, typed.substr(0, length), Itself);
    if (found.empty()) continue;
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::size_t i : found) {
      if (out.size() == count) break;
      // The set drops repeated names but compares bytes exactly, so spellings that differ in case
      // are both offered.
      if (seen.insert(names[i]).second) out.push_back(names[i]);
    }
    return out;
  }
  return {};
}

}  // namespace lw
