#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "naves/naves.h"

namespace lwd {

// Nave's entries by key, found as its "See" cross-references name them.
class NavesKeys {
 public:
  explicit NavesKeys(const std::vector<NavesEntry>& entries);

  // The entry a cross-reference names: its key as written, in any case, else
  // the first key that begins with it ("AFFLICTION" -> "AFFLICTIONS AND
  // ADVERSITIES"), else the key without a plural "S". A key the module holds
  // twice stands for the second entry, as it does in the bundled set.
  std::optional<std::size_t> target(const std::string& key) const;

 private:
  std::unordered_map<std::string, std::size_t> byKey_;
  std::map<std::string, std::size_t> byUpper_;
};

// Whether a section's heading, as Nave's writes it, is the one a
// cross-reference names ("CONSOLATION IN" names "CONSOLATION IN, ...").
bool NamesSection(const std::string& heading, const std::string& name);

}  // namespace lwd
