#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// One line of the list of Nave's entries that `topics --from-naves` reads:
// "FAITH|Faith|Heb 11:1-6; Rom 10:17", the entry's key exactly as the module
// spells it, the name the browser shows and the key passages (possibly none).
struct CuratedTopic {
  int line = 0;
  std::string key;
  std::string name;
  std::vector<Reference> keyPassages;
};

class CuratedListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the list: one entry a line, "#" starts a comment line, blank lines
// are skipped. Throws CuratedListError naming the line for a line without
// three fields, an empty key or name, or key passages it cannot read.
std::vector<CuratedTopic> ParseCuratedList(std::string_view text);

}  // namespace lwd
