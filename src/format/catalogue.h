#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// A series of data sets (volumes) has one catalogue, LANWEV.CAT, in the
// folder that holds the volumes' folders. It is read as LANWEV.INX is, item
// by item (so an entry with a comma or a leading blank stands in double
// quotes), and each entry names one topic of the series with four fields
// split at "|": the topic's name as its volume's index holds it, the key of
// the Nave's entry it shows, the folder of its volume, and which part of
// the entry it is (1 for an entry of one topic):
// "Faith 3|FAITH|14-Evaporation-First_Fruits|3".
inline constexpr char kCatalogueFileName[] = "LANWEV.CAT";

struct CatalogueEntry {
  std::string name;
  std::string key;
  std::string folder;
  int part = 1;
  bool operator==(const CatalogueEntry&) const = default;
};

// One entry of the catalogue, split at "|".
CatalogueEntry ParseCatalogueEntry(std::string_view item);

// Every entry of a catalogue's bytes, in order; empty items are skipped.
std::vector<CatalogueEntry> ParseCatalogue(std::string bytes);

// The catalogue line of a topic, with CR LF. Throws IndexNameError for a
// name the index could not hold, and std::invalid_argument for a key or a
// folder with "|", a double quote or a control character.
std::string CatalogueLine(const CatalogueEntry& entry);

}  // namespace lw
