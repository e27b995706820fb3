#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// A series of data sets (volumes) has one catalogue, LANWEV.CAT, in the
// folder that holds the volumes' folders: a text file of one line a topic,
// each with four fields split at "|": the topic's name as its volume's index
// holds it, the key of the Nave's entry it shows, the folder of its volume,
// and which part of the entry it is (1 for an entry of one topic):
// "Faith 3|FAITH|14-Evangelism-First_Fruits|3". Lines end in CR LF (or LF
// alone); commas and blanks are part of the fields.
inline constexpr char kCatalogueFileName[] = "LANWEV.CAT";

struct CatalogueEntry {
  std::string name;
  std::string key;
  std::string folder;
  int part = 1;
  bool operator==(const CatalogueEntry&) const = default;
};

// One line of the catalogue, without its line end, split at "|".
CatalogueEntry ParseCatalogueEntry(std::string_view line);

// Every entry of a catalogue's bytes, in order; empty lines are skipped.
std::vector<CatalogueEntry> ParseCatalogue(std::string_view bytes);

// The catalogue line of a topic, with CR LF. Throws IndexNameError for a
// name the index could not hold, and std::invalid_argument for an empty key
// or folder, or one with "|", a double quote or a control character.
std::string CatalogueLine(const CatalogueEntry& entry);

}  // namespace lw
