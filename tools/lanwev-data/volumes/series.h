#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "format/record_layout.h"
#include "naves/naves.h"
#include "writing/cp437_text.h"
#include "writing/topic_list_file.h"

namespace lwd {

struct SeriesLimits {
  std::size_t topicRecords = lw::kMaxTopicRecords;
  std::size_t volumeTopics = 200;
  std::size_t volumeRecords = lw::kMaxRecords;
};

// One topic of a series: an entry of Nave's, or one part of it.
struct SeriesTopic {
  std::string name;  // as the index holds it
  std::string key;   // the entry's Nave's key
  std::size_t part = 1;
  std::size_t parts = 1;
  std::string data;    // its records, one after the other
  ListedTopic listed;  // its sections and verses, for the topic list
  std::size_t scriptures = 0;

  std::size_t records() const { return data.size() / lw::kRecordLength; }
};

// One volume: an ordinary data set of whole entries.
struct SeriesVolume {
  std::size_t number = 0;  // from 1
  std::string folder;      // "07-Faith_1-Gehazi"
  std::vector<SeriesTopic> topics;
  std::size_t records = 0;
};

struct SeriesReport {
  std::size_t entries = 0;        // Nave's entries read
  std::size_t withScripture = 0;  // entries whose own sections cite scripture
  std::size_t seeOnly = 0;        // entries of cross-references only that are shown
  std::size_t leftOut = 0;        // entries that show nothing
  std::size_t split = 0;          // entries shown in more than one part
  std::size_t citations = 0;      // verses the entries' own sections cite, each entry's once
  std::size_t scriptures = 0;     // scriptures laid out in all
  std::size_t seeLines = 0;
  std::size_t versesRead = 0;  // verses read from the Bible, each once
  std::size_t records = 0;
  std::vector<std::string> problems;  // references and verses that could not be read
};

struct Series {
  std::vector<SeriesVolume> volumes;
  SeriesReport report;
  Cp437Text text;  // what the code page mapping replaced
};

// The whole of Nave's as a series of volumes, in its order (which is
// alphabetical). Every entry that shows anything (see GatherMaterial) is
// one topic, or numbered parts of at most limits.topicRecords records when
// it is larger (SplitIntoParts), named by SeriesNames; every volume holds
// whole entries, at most limits.volumeTopics topics and
// limits.volumeRecords records, and is named by its number and its first
// and last topics. "See" lines tell where the entry or section they name
// is: "See Sin (2) 7, Forgiveness of (volume 21)". Each verse is read from
// the Bible once.
//
// With a sink, each volume is handed to it as soon as it is laid out, and
// its records are let go after it (the series keeps the rest), so that no
// more than one volume's records are held at a time.
using VolumeSink = std::function<void(const SeriesVolume&)>;
Series MakeSeries(const std::vector<NavesEntry>& entries, VerseSource& bible,
                  const SeriesLimits& limits = {}, const VolumeSink& sink = {});

// The folder name a volume's number and first and last topics give:
// "07-Faith_1-Gehazi", letters and digits kept, every other run a "_".
std::string VolumeFolder(std::size_t number, const std::string& first, const std::string& last);

}  // namespace lwd
