#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "choosing/curated_list.h"

namespace lwd {

// A section as a directive can name it: the heading `topics` shows and the
// heading as Nave's writes it ("" for the part before the first heading).
struct SectionForms {
  std::string shown;
  std::string naves;
};

// The section that `name` names: the one whose heading, in either form, is
// the name (case-blind, blanks squeezed, typographic quotes as plain ones)
// or, for a name ending in "...", the only one whose heading starts with it;
// the Nth of them for " #N". Throws CuratedListError beginning with `where`
// for a name that fits none (listing the headings there are) or, by its
// start, several (listing them).
std::size_t FindSection(const SectionName& name, const std::vector<SectionForms>& sections,
                        const std::string& where);

}  // namespace lwd
