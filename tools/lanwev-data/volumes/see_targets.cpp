/*
 * Resolves the names in "See" cross-references to entries and section headings, going from the
 * exact key to looser matches.
 */
#include "volumes/see_targets.h"

#include "text_lines.h"

namespace lwd {

NavesKeys::NavesKeys(const std::vector<NavesEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A later entry with the same key replaces the earlier one.
    byKey_.insert_or_assign(entries[i].key, i);
    byUpper_.insert_or_assign(AsciiUpper(entries[i].key), i);
  }
}

std::optional<std::size_t> NavesKeys::target(const std::string& key) const {
  if (const auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  const std::string upper = AsciiUpper(key);
  // An empty name would be a prefix of whatever key came first.
  if (upper.empty()) return std::nullopt;
  // In sorted order, the first key not below the name is the first that can begin with it.
  const auto it = byUpper_.lower_bound(upper);
  if (it != byUpper_.end() && it->first.starts_with(upper)) return it->second;
  if (upper.size() > 1 && upper.back() == 'S') {
    const auto singular = byUpper_.find(upper.substr(0, upper.size() - 1));
    if (singular != byUpper_.end()) return singular->second;
  }
  return std::nullopt;
}

// The name must end at a comma or blank, so "FAITH" does not match "FAITHFUL".
bool NamesSection(const std::string& heading, const std::string& name) {
  const std::string h = AsciiUpper(heading), n = AsciiUpper(name);
  return !n.empty() && (h == n || h.starts_with(n + ",") || h.starts_with(n + " "));
}

}  // namespace lwd
