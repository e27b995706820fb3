#pragma once

#include <filesystem>
#include <string>

#include "volumes/series.h"

namespace lwd {

// The files of a volume: LANWEV.INX, LANWEV.DTA, and its topic list, which
// lists each topic's verses under its sections, with its Nave's key, its
// part and its "See" lines in the comment above it (a topic of "See" lines
// alone is a comment only).
std::string VolumeIndex(const SeriesVolume& volume);
std::string VolumeData(const SeriesVolume& volume);
std::string VolumeTopicList(const SeriesVolume& volume, const std::string& bible);

// LANWEV.CAT: every topic of the series, with its key and its volume's folder.
std::string SeriesCatalogue(const Series& series);

// Writes a series into a folder: a folder for each volume, as MakeSeries
// hands them out, then the catalogue. Throws std::runtime_error naming a
// file that cannot be written.
class SeriesWriter {
 public:
  // Makes the folder; the volume folders that a catalogue already there
  // names are removed, so that a series written again leaves none of its
  // old volumes behind.
  SeriesWriter(std::filesystem::path folder, std::string bible);

  void write(const SeriesVolume& volume) const;
  void finish(const Series& series) const;

 private:
  std::filesystem::path folder_;
  std::string bible_;
};

}  // namespace lwd
