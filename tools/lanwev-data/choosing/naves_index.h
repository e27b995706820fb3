#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "naves/naves.h"
#include "naves/naves_outline.h"

namespace lwd {

// Nave's entries by key, each with its outline, read once.
class NavesIndex {
 public:
  explicit NavesIndex(const std::vector<NavesEntry>& entries);

  std::size_t size() const { return entries_.size(); }
  const NavesEntry& entry(std::size_t i) const { return entries_[i]; }
  const NavesOutline& outline(std::size_t i) const { return outlines_[i]; }

  // The entry of a key exactly as the module spells it; of a key the module
  // holds twice, the second.
  std::optional<std::size_t> exact(const std::string& key) const;

  // A cross-reference's target: the key as written, in any case, else the
  // first key that begins with it ("AFFLICTION" -> "AFFLICTIONS AND
  // ADVERSITIES"), else the key without a plural "S".
  std::optional<std::size_t> target(const std::string& key) const;

 private:
  const std::vector<NavesEntry>& entries_;
  std::vector<NavesOutline> outlines_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::map<std::string, std::size_t> byUpper_;
};

}  // namespace lwd
