#include "format/catalogue.h"

#include <stdexcept>

#include "dos/text_items.h"
#include "format/index_entry.h"
#include "screen/find_field.h"

namespace lw {
namespace {

void RefuseField(std::string_view what, std::string_view field) {
  for (const char c : field) {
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
  const int part = ConvertNumber(FieldText(item, FindField(item, "|", 4)));
  return {FieldText(item, FindField(item, "|", 1)), FieldText(item, FindField(item, "|", 2)),
          FieldText(item, FindField(item, "|", 3)), part < 1 ? 1 : part};
}

std::vector<CatalogueEntry> ParseCatalogue(std::string bytes) {
  std::vector<CatalogueEntry> out;
  ItemReader reader(std::move(bytes));
  while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
    const std::string item = reader.readItem();
    if (!item.empty()) out.push_back(ParseCatalogueEntry(item));
  }
  return out;
}

std::string CatalogueLine(const CatalogueEntry& entry) {
  if (const auto problem = NameProblem(entry.name)) {
    throw IndexNameError("topic \"" + entry.name + "\": " + *problem);
  }
  RefuseField("key", entry.key);
  RefuseField("folder", entry.folder);
  std::string line =
      entry.name + '|' + entry.key + '|' + entry.folder + '|' + std::to_string(entry.part);
  // As in the index: unquoted, a comma would end the entry and a leading
  // blank would be skipped.
  if (line.find(',') != std::string::npos || line.front() == ' ') line = '"' + line + '"';
  return line + "\r\n";
}

}  // namespace lw
