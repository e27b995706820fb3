/*
 * Finds entries by key through two maps filled in one pass, one by exact spelling and one sorted
 * in upper case. Both hold positions in the caller's entries, which must outlive the index
 * unchanged.
 */
#include "choosing/naves_index.h"

#include "text_lines.h"

namespace lwd {

NavesIndex::NavesIndex(const std::vector<NavesEntry>& entries) : entries_(entries) {
  outlines_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    outlines_.push_back(ReadNavesOutline(entries[i].raw));
    byKey_.insert_or_assign(entries[i].key, i);
    byUpper_.insert_or_assign(AsciiUpper(entries[i].key), i);
  }
}

std::optional<std::size_t> NavesIndex::exact(const std::string& key) const {
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> NavesIndex::target(const std::string& key) const {
  if (auto e = exact(key)) return e;
  const std::string upper = AsciiUpper(key);
  // Every key begins with an empty one, so it would match the first entry.
  if (upper.empty()) return std::nullopt;
  // The first key not before this one: the key itself if present, else the first that could begin
  // with it.
  const auto it = byUpper_.lower_bound(upper);
  if (it != byUpper_.end() && it->first.starts_with(upper)) return it->second;
  if (upper.size() > 1 && upper.back() == 'S') {
    const auto singular = byUpper_.find(upper.substr(0, upper.size() - 1));
    if (singular != byUpper_.end()) return singular->second;
  }
  return std::nullopt;
}

}  // namespace lwd
