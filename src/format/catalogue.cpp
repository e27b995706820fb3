/*
 * Converts between catalogue text and CatalogueEntry values. Reading is lenient: ParseCatalogue
 * cuts the bytes at LF and passes each non-empty line on to be split, and missing or unreadable
 * fields become empty text or part 1. Writing is strict: CatalogueLine throws before it builds a
 * line if the name, key or folder would not survive being read back.
 */
#include "format/catalogue.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "format/index_entry.h"

namespace lw {
namespace {

void RefuseField(std::string_view what, std::string_view field) {
  for (const char c : field) {
    // Bytes above 127 are negative where char is signed; without the cast they would count as
    // below 32 and be refused.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '|' || c == '"' || byte < 32 || byte == 127) {
      throw std::invalid_argument("catalogue " + std::string(what) + " \"" + std::string(field) +
                                  "\" holds a character that the catalogue cannot keep");
    }
  }
  if (field.empty()) throw std::invalid_argument("an empty catalogue " + std::string(what));
}

}  // namespace

CatalogueEntry ParseCatalogueEntry(std::string_view item) {
  std::string_view fields[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t bar = i < 3 ? item.find('|') : std::string_view::npos;
    fields[i] = item.substr(0, bar);
    // With no bar left the rest becomes empty, so a short line yields empty fields. The fourth
    // field takes whatever remains, further bars included.
    item = bar == std::string_view::npos ? std::string_view() : item.substr(bar + 1);
  }
  int part = 1;
  // A field without a leading number, or with one too large for int, leaves part at 1; "0" is
  // raised to 1 below.
  std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), part);
  return {std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
          part < 1 ? 1 : part};
}

std::vector<CatalogueEntry> ParseCatalogue(std::string_view bytes) {
  std::vector<CatalogueEntry> out;
  out.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) out.push_back(ParseCatalogueEntry(line));
  }
  return out;
}

std::string CatalogueLine(const CatalogueEntry& entry) {
  if (const auto problem = NameProblem(entry.name)) {
    throw IndexNameError("topic \"" + entry.name + "\": " + *problem);
  }
  RefuseField("key", entry.key);
  RefuseField("folder", entry.folder);
  return entry.name + '|' + entry.key + '|' + entry.folder + '|' + std::to_string(entry.part) +
         "\r\n";
}

}  // namespace lw
