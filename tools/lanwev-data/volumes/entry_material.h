#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "choosing/naves_index.h"
#include "naves/naves.h"
#include "naves/naves_outline.h"

namespace lwd {

// A "See" cross-reference as the reader is shown it: one short line.
struct SeeLine {
  std::string key;                   // as Nave's writes it
  std::string section;               // the section it names, or ""
  std::optional<std::size_t> entry;  // the entry the key finds, if any
};

// One section of an entry as the series shows it whole.
struct EntrySection {
  std::string heading;          // UTF-8, as a heading record shows it; "" for none
  std::string navesHeading;     // as Nave's writes it, for the cross-references that name it
  std::vector<VerseId> verses;  // in Nave's order; each verse once in the entry
  std::vector<SeeLine> see;
};

// Everything the series shows of one Nave's entry, in Nave's order.
struct EntryMaterial {
  std::size_t entry = 0;  // its place among the entries
  std::vector<EntrySection> sections;
  std::size_t ownVerses = 0;  // verses its own sections cite
};

// Whether sections would fit in one topic.
using FitsOneTopic = std::function<bool(const std::vector<EntrySection>&)>;

// The material of every entry that shows anything: an entry with scripture
// keeps every section and every verse it cites, a section of
// cross-references only shows the sections they name under its own heading,
// and the "See" lines of a section (those of the entry that belong to no
// section under a last heading, "See Also") are kept as lines. An entry of
// cross-references only opens with its "See" lines under its own name and
// then shows what they name, as the bundled set does: the named section, or
// every section of an entry named without one (one level, each entry once)
// when they fit in one topic; a larger entry is left to its "See" line,
// since it is in the series itself. References the versification lacks,
// and osisRef values that cannot be read, are named in `problems` ("KEY:
// ..."), and left out.
std::vector<EntryMaterial> GatherMaterial(const NavesIndex& naves, const VerseSource& versification,
                                          const FitsOneTopic& fitsOneTopic,
                                          std::vector<std::string>& problems);

// The heading of the last section of an entry, which holds the "See" lines
// that belong to none of its sections.
inline constexpr char kSeeAlsoHeading[] = "See Also";

}  // namespace lwd
