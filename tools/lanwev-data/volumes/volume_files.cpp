/*
 * Lays a volume out as an index, a data file and a readable topic list, and writes these below one
 * series folder, with a catalogue beside the volume folders. Building a SeriesWriter prepares that
 * folder, write is then called for each volume while it still holds its records, and finish comes
 * last, when every folder name is known. The text builders touch no files; a file or folder that
 * cannot be made is reported by an exception.
 */
#include "volumes/volume_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "format/catalogue.h"
#include "format/index_entry.h"

namespace lwd {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test after it also sees a write that fails only
  // then, as on a full disk.
  out.close();
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

std::string VolumeIndex(const SeriesVolume& volume) {
  std::string index;
  // Record numbers begin at 1 and both ends count: topics of 3 and 2 records get 1 to 3, then 4 to
  // 5. The order must be that of VolumeData, or the numbers point at another topic's records.
  std::size_t record = 1;
  for (const auto& t : volume.topics) {
    const std::size_t last = record + t.records() - 1;
    index += lw::IndexLine(t.name, static_cast<int>(record), static_cast<int>(last));
    record = last + 1;
  }
  return index;
}

std::string VolumeData(const SeriesVolume& volume) {
  std::string data;
  data.reserve(volume.records * lw::kRecordLength);
  for (const auto& t : volume.topics) data += t.data;
  return data;
}

std::string VolumeTopicList(const SeriesVolume& volume, const std::string& bible) {
  std::size_t scriptures = 0;
  for (const auto& t : volume.topics) scriptures += t.scriptures;
  std::string text = FormatTopicList(
      {"Volume " + std::to_string(volume.number) +
           " of Nave's Topical Bible, made by: lanwev-data volumes --bible " + bible,
       "Every section and verse of each entry, in Nave's order; an entry too large for one",
       "topic is shown in numbered parts. The comment above a topic gives its Nave's key, its",
       "part and the \"See\" lines it shows.",
       std::to_string(volume.topics.size()) + " topics, " + std::to_string(scriptures) +
           " scriptures, " + std::to_string(volume.records) + " of " +
           std::to_string(lw::kMaxRecords) + " records."},
      {});
  for (const auto& t : volume.topics) {
    if (t.listed.references.empty() && t.listed.sections.empty()) {
      text += "# " + t.listed.note + "\n# " + t.name + "| (no scripture of its own)\n";
    } else {
      text += FormatTopicList({}, {t.listed});
    }
  }
  return text;
}

std::string SeriesCatalogue(const Series& series) {
  std::string text;
  for (const auto& v : series.volumes) {
    for (const auto& t : v.topics) {
      // This needs names, keys, parts and folders but no records, so it can be made after a
      // volume's records have been let go.
      text += lw::CatalogueLine({t.name, t.key, v.folder, static_cast<int>(t.part)});
    }
  }
  return text;
}

SeriesWriter::SeriesWriter(fs::path folder, std::string bible)
    : folder_(std::move(folder)), bible_(std::move(bible)) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) throw std::runtime_error(folder_.string() + ": cannot be made: " + ec.message());
  const fs::path catalogue = folder_ / lw::kCatalogueFileName;
  if (!fs::exists(catalogue, ec)) return;
  std::ifstream in(catalogue, std::ios::binary);
  std::string old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const auto& e : lw::ParseCatalogue(std::move(old))) {
    // An empty name or "." would stand for the series folder itself, ".." for its parent, and a
    // slash for a path that is not directly below it, so such entries are passed over.
    if (!e.folder.empty() && e.folder.find('/') == std::string::npos && e.folder != "." &&
        e.folder != "..") {
      fs::remove_all(folder_ / e.folder, ec);
    }
  }
}

void SeriesWriter::write(const SeriesVolume& volume) const {
  const fs::path dir = folder_ / volume.folder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error(dir.string() + ": cannot be made: " + ec.message());
  WriteFile(dir / "LANWEV.INX", VolumeIndex(volume));
  WriteFile(dir / "LANWEV.DTA", VolumeData(volume));
  WriteFile(dir / "topics.txt", VolumeTopicList(volume, bible_));
}

void SeriesWriter::finish(const Series& series) const {
  WriteFile(folder_ / lw::kCatalogueFileName, SeriesCatalogue(series));
}

}  // namespace lwd
