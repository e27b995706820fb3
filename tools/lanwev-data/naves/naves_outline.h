#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// A "See KEY" or "See KEY, SECTION" cross-reference to another entry.
struct NavesCrossReference {
  std::string key;      // the <ref target="Nave:KEY"> key
  std::string section;  // the section named after it, or ""
  bool operator==(const NavesCrossReference&) const = default;
};

// Whether a section's heading, as Nave's writes it, is the one a
// cross-reference names ("CONSOLATION IN" names "CONSOLATION IN, ...").
bool HeadingNamed(const std::string& heading, const std::string& name);

// One section of a Nave's entry: a "→ HEADING refs" part with the items of
// its lists and the lines after them, up to the next "→" part.
struct NavesSection {
  std::string heading;  // as the entry writes it, blanks squeezed; "" before the first "→"
  std::vector<Reference> references;
  std::vector<NavesCrossReference> see;  // from its "See" items and lines
  bool leads = false;                    // it names one of the people a numbered entry is about
};

struct NavesOutline {
  std::vector<NavesSection>
      sections;  // in the entry's order; the part before "→" only when it has references
  std::vector<NavesCrossReference> see;  // all of the entry's, in order, each once
  std::vector<std::string> unreadable;   // osisRef values that could not be read

  bool hasReferences() const;
};

// The structure of an entry's raw text: "<lb/>→" starts a section, whose
// heading is its text up to its first scripture or list; the references of
// the items of its lists and of plain "<lb/>" lines belong to it. A line or
// item that begins "See" (or "Also see", "See also") holds cross-references
// rather than a heading or scriptures of its own; the text after each
// target, up to the next element, names a section of that entry
// (", CONSOLATION IN"; ", below" names none). A "See" item, or a "See" line
// without "→", belongs to its section as well. Character references
// (&#8220;) are decoded to UTF-8.
NavesOutline ReadNavesOutline(std::string_view raw);

}  // namespace lwd
