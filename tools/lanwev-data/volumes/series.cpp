/*
 * Builds a whole series of volumes from Nave's entries and a Bible. Verses are read and measured
 * first, since gathering and splitting work on record counts; entries are then split into parts,
 * named, packed into volumes and only then laid out. Laying out comes last because a "See" line
 * may point forward to a topic whose name and volume must already be settled. The counts used for
 * packing must match the records produced, which is checked for each run. Finished volumes can go
 * to a sink one at a time, and their record data is then released.
 */
#include "volumes/series.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "choosing/naves_index.h"
#include "format/index_entry.h"
#include "volumes/entry_material.h"
#include "volumes/naming.h"
#include "volumes/parts.h"
#include "volumes/see_lines.h"
#include "writing/compiler.h"
#include "writing/layout.h"

namespace lwd {
namespace {

// A section of an entry with its scriptures, ready to be laid out.
struct ReadySection {
  // Points into materials_, which must not change once the entries are prepared.
  const EntrySection* material = nullptr;
  std::string heading;  // code page 437
  // Point into scriptures_, whose map nodes stay where they are.
  std::vector<const Scripture*> scriptures;
  // Goes in step with `scriptures`: the same index gives a text and its verse.
  std::vector<VerseId> verses;  // of the scriptures
};

// An entry on its way through the steps: `costs` goes in step with `sections`, `names` with
// `parts`, and a PartRun's section is an index into the first two. `volume` counts from 0 and is
// raised by one wherever it is shown.
struct ReadyEntry {
  const EntryMaterial* material;
  std::vector<ReadySection> sections;
  std::vector<SectionCost> costs;
  std::vector<Part> parts;
  std::vector<std::string> names;
  std::size_t volume = 0;
};

// Serves one call of make, which moves the result out. It keeps references to its arguments, so
// they must outlive it.
class SeriesMaker {
 public:
  SeriesMaker(const std::vector<NavesEntry>& entries, VerseSource& bible,
              const SeriesLimits& limits, const VolumeSink& sink)
      : entries_(entries), naves_(entries), bible_(bible), limits_(limits), sink_(sink) {}

  // The order of the steps matters: costOf looks verses up in scriptures_, names depend on the
  // number of parts, volume folders on the names, and "See" lines on both names and volumes.
  Series make() {
    readVerses();
    // Measures the sections as if each were laid out whole in a single topic.
    const FitsOneTopic fits = [&](const std::vector<EntrySection>& sections) {
      std::size_t records = 0;
      Cp437Text scratch;  // what a measure replaces is not reported
      for (const auto& s : sections) {
        ReadySection ready;
        const SectionCost cost = costOf(s, ready, scratch);
        records += RunRecords(cost, PartRun{0, 0, cost.scriptures.size(), true});
      }
      return records <= limits_.topicRecords;
    };
    materials_ = GatherMaterial(naves_, bible_, fits, series_.report.problems);
    for (const auto& m : materials_) ready_.push_back(prepare(m));
    name();
    pack();
    layOut();
    report();
    return std::move(series_);
  }

 private:
  // Every verse that Nave's cites, read once, in the Bible's order (which a
  // module reads fastest): what the series shows of other entries is cited
  // by those entries too.
  void readVerses() {
    // The set puts the verses in order and merges those that several entries cite.
    std::set<VerseId> wanted;
    for (std::size_t e = 0; e < naves_.size(); ++e) {
      for (const auto& s : naves_.outline(e).sections) {
        for (const Reference& r : s.references) {
          for (const VerseId& v : ExpandOrNone(r, bible_)) wanted.insert(v);
        }
      }
    }
    for (const VerseId& v : wanted) {
      Scripture s = VerseScripture(v, bible_, series_.text);
      // A verse skipped here never enters scriptures_, and costOf then passes over it wherever it
      // is cited.
      if (s.text.empty()) {
        series_.report.problems.push_back(s.reference +
                                          ": the module has no text for it; left out");
        continue;
      }
      const std::size_t records = LayOutScripture(s).size();
      // Room for a heading of two records, which a long one takes.
      if (records + 2 > limits_.topicRecords) {
        series_.report.problems.push_back(s.reference + ": its text takes " +
                                          std::to_string(records) +
                                          " records, more than a topic holds; left out");
        continue;
      }
      // The record count is kept with the text, so that splitting and packing need no further
      // layout.
      scriptures_.emplace(v, std::pair{std::move(s), records});
    }
    // Counts the distinct verses asked for, including those left out above.
    series_.report.versesRead = wanted.size();
  }

  // The heading records LayOutSections lays out before a section's first
  // scripture: none for the part before the first heading.
  static std::vector<std::string> headingRecords(const std::string& heading) {
    return heading.empty() ? std::vector<std::string>{} : HeadingRecords(heading);
  }

  // What splitting needs of a section, and the section with its scriptures.
  SectionCost costOf(const EntrySection& s, ReadySection& ready, Cp437Text& text) {
    // The heading is measured in its encoded form, the one that is laid out later.
    ready = ReadySection{&s, text.encode(s.heading, false), {}, {}};
    SectionCost cost{headingRecords(ready.heading).size(), s.see.size(), {}};
    for (const VerseId& v : s.verses) {
      const auto it = scriptures_.find(v);
      // Left out by readVerses. Skipping it in all three lists keeps their indexes in step.
      if (it == scriptures_.end()) continue;
      ready.scriptures.push_back(&it->second.first);
      ready.verses.push_back(v);
      cost.scriptures.push_back(it->second.second);
    }
    return cost;
  }

  ReadyEntry prepare(const EntryMaterial& m) {
    ReadyEntry e{&m, {}, {}, {}, {}, 0};
    for (const auto& s : m.sections) {
      ReadySection ready;
      e.costs.push_back(costOf(s, ready, series_.text));
      e.sections.push_back(std::move(ready));
    }
    e.parts = SplitIntoParts(e.costs, limits_.topicRecords);
    return e;
  }

  void name() {
    std::vector<std::string> keys;
    std::vector<std::size_t> parts;
    for (const auto& e : ready_) {
      keys.push_back(entries_[e.material->entry].key);
      parts.push_back(e.parts.size());
    }
    const auto names = SeriesNames(keys, parts);
    for (std::size_t i = 0; i < ready_.size(); ++i) {
      ready_[i].names = names[i];
      // Entries with nothing to show are absent from ready_, so an entry's number and its place
      // there can differ.
      byEntry_[ready_[i].material->entry] = i;
    }
  }

  // Counts by runs, not by sections, since a split section repeats its heading: one with a heading
  // of 2 and three scriptures of 4 takes 14 records whole, but 16 over two parts.
  std::size_t entryRecords(const ReadyEntry& e) const {
    std::size_t records = 0;
    for (const Part& part : e.parts) {
      for (const PartRun& run : part) records += RunRecords(e.costs[run.section], run);
    }
    return records;
  }

  // Whole entries, in order, as many as a volume holds.
  void pack() {
    std::size_t topics = 0, records = 0;
    for (auto& e : ready_) {
      const std::size_t n = e.parts.size(), r = entryRecords(e);
      const std::string& key = entries_[e.material->entry].key;
      // An entry is never divided between volumes, so one that exceeds an empty volume cannot be
      // placed at all.
      if (n > limits_.volumeTopics || r > limits_.volumeRecords) {
        throw std::runtime_error(key + ": " + std::to_string(n) + " topics of " +
                                 std::to_string(r) + " records, more than a volume holds");
      }
      // Passing either limit, topics or records, starts the next volume.
      if (series_.volumes.empty() || topics + n > limits_.volumeTopics ||
          records + r > limits_.volumeRecords) {
        series_.volumes.emplace_back();
        series_.volumes.back().number = series_.volumes.size();
        topics = records = 0;
      }
      e.volume = series_.volumes.size() - 1;
      topics += n;
      records += r;
    }
    // Named by their first and last topics.
    for (std::size_t i = 0; i < ready_.size(); ++i) {
      const ReadyEntry& e = ready_[i];
      std::string& folder = series_.volumes[e.volume].folder;
      // The folder holds the first topic's name until the volume's last entry is reached, which
      // turns it into the full folder name. A volume of one entry goes through both steps in the
      // same round.
      if (i == 0 || ready_[i - 1].volume != e.volume) folder = e.names.front();
      if (i + 1 == ready_.size() || ready_[i + 1].volume != e.volume) {
        folder = VolumeFolder(e.volume + 1, folder, e.names.back());
      }
    }
  }

  // Where a "See" line points: the topic that holds the entry, or the
  // section it names, and its volume.
  std::optional<SeeTarget> target(const SeeLine& see) const {
    if (!see.entry) return std::nullopt;
    const auto it = byEntry_.find(*see.entry);
    if (it == byEntry_.end()) return std::nullopt;
    const ReadyEntry& e = ready_[it->second];
    for (std::size_t p = 0; p < e.parts.size() && !see.section.empty(); ++p) {
      for (const PartRun& run : e.parts[p]) {
        // Compared with the heading as Nave's writes it, since the shown one may carry another
        // entry's name in front. Parts are searched in order, so a split section is found where it
        // begins.
        if (HeadingNamed(e.sections[run.section].material->navesHeading, see.section)) {
          return SeeTarget{e.names[p], e.volume + 1};
        }
      }
    }
    // When no section is named, or none matches, the line points to the entry's first topic.
    return SeeTarget{e.names.front(), e.volume + 1};
  }

  // Lays a run out in the order heading, "See" lines, scriptures. The result must have as many
  // records as RunRecords counts for the same run.
  std::vector<std::string> runRecords(const ReadyEntry& e, const PartRun& run, std::size_t volume) {
    const ReadySection& section = e.sections[run.section];
    std::vector<std::string> records;
    std::size_t headings = 0;
    if (run.first < run.last) {
      Section laid{section.heading, {}};
      for (std::size_t i = run.first; i < run.last; ++i) {
        laid.scriptures.push_back(*section.scriptures[i]);
      }
      // The layout gives headings and scriptures in one list, so the leading heading records are
      // counted to find where the "See" lines go.
      records = LayOutSections({laid}, limits_.topicRecords).records;
      while (headings < records.size() && lw::IsHeadingRecord(records[headings])) ++headings;
    } else {
      // Without scriptures the run is just its heading, and the "See" lines follow at the end.
      records = headingRecords(section.heading);
      headings = records.size();
    }
    if (run.opens) {
      std::vector<std::string> see;
      for (const SeeLine& line : section.material->see) {
        const std::string entryName = EntryName(line.key);
        see.push_back(
            series_.text.encode(SeeLineText(line, target(line), entryName, volume + 1), true));
        ++series_.report.seeLines;
      }
      // Padding comes after encoding, so the record length is measured in code page 437 bytes and
      // not in UTF-8.
      for (auto& s : see) s = SeeRecord(s);
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(headings), see.begin(),
                     see.end());
    }
    return records;
  }

  // Each volume in turn, handed to the sink when it is whole.
  void layOut() {
    // pack gave out volumes in rising order, so a volume is whole as soon as the next entry
    // belongs to another one.
    for (std::size_t i = 0; i < ready_.size(); ++i) {
      const ReadyEntry& e = ready_[i];
      SeriesVolume& volume = series_.volumes[e.volume];
      for (std::size_t p = 0; p < e.parts.size(); ++p) {
        volume.topics.push_back(layOut(e, p));
        volume.records += volume.topics.back().records();
      }
      if (sink_ && (i + 1 == ready_.size() || ready_[i + 1].volume != e.volume)) {
        sink_(volume);
        // Swapping with an empty string gives the memory back, so a long series need not be held
        // at once. Names, listings and counts stay for the report and the caller.
        for (auto& t : volume.topics) std::string().swap(t.data);
      }
    }
  }

  SeriesTopic layOut(const ReadyEntry& e, std::size_t p) {
    const std::string& key = entries_[e.material->entry].key;
    SeriesTopic topic{e.names[p], key, p + 1, e.parts.size(), {}, {}, 0};
    if (const auto problem = lw::NameProblem(topic.name)) {
      throw std::runtime_error(key + ": \"" + topic.name + "\": " + *problem);
    }
    topic.listed.name = topic.name;
    topic.listed.note = e.parts.size() > 1 ? key + ", part " + std::to_string(p + 1) + " of " +
                                                 std::to_string(e.parts.size())
                                           : key;
    std::size_t counted = 0;
    for (const PartRun& run : e.parts[p]) counted += RunRecords(e.costs[run.section], run);
    topic.data.reserve(counted * lw::kRecordLength);
    for (const PartRun& run : e.parts[p]) {
      const auto records = runRecords(e, run, e.volume);
      // Splitting and packing trusted the counted records; a difference would make their limits
      // meaningless, so it stops the run.
      if (records.size() != RunRecords(e.costs[run.section], run)) {
        throw std::logic_error(key + ": a section laid out in other records than counted");
      }
      for (const auto& r : records) topic.data += r;
      listRun(topic, e.sections[run.section], run);
    }
    return topic;
  }

  // The run's verses in the topic list, and its "See" lines in the topic's
  // comment.
  void listRun(SeriesTopic& topic, const ReadySection& section, const PartRun& run) {
    std::vector<Reference> references;
    for (std::size_t i = run.first; i < run.last; ++i) {
      const VerseId& v = section.verses[i];
      // Verses that follow each other make one range: "Gen 1:8-10".
      Reference* last = references.empty() ? nullptr : &references.back();
      // Gen 1:8, 1:9 and 1:10 start as 8-8 and grow to 8-9 and 8-10. A change of chapter starts a
      // new reference, so 1:31 followed by 2:1 gives two.
      if (last != nullptr && last->book == v.book && last->endChapter == v.chapter &&
          last->endVerse + 1 == v.verse) {
        last->endVerse = v.verse;
      } else {
        references.push_back({v.book, v.chapter, v.verse, v.chapter, v.verse});
      }
    }
    topic.scriptures += run.last - run.first;
    if (!references.empty()) {
      if (section.heading.empty()) {
        topic.listed.references.insert(topic.listed.references.end(), references.begin(),
                                       references.end());
      } else {
        // Takes the material's UTF-8 heading, not the code page 437 copy used for the records.
        topic.listed.sections.push_back({section.material->heading, std::move(references)});
      }
    }
    if (run.opens) {
      for (const SeeLine& line : section.material->see) {
        topic.listed.note +=
            "; see " + line.key + (line.section.empty() ? "" : ", " + line.section);
      }
    }
  }

  // Runs after layOut, which fills in the record and scripture counts of the volumes.
  void report() {
    SeriesReport& r = series_.report;
    r.entries = entries_.size();
    // An entry that shows only verses borrowed from others has no verses of its own and counts as
    // seeOnly.
    for (const ReadyEntry& e : ready_) {
      (e.material->ownVerses > 0 ? r.withScripture : r.seeOnly) += 1;
      r.split += e.parts.size() > 1 ? 1 : 0;
      r.citations += e.material->ownVerses;
    }
    r.leftOut = r.entries - ready_.size();
    for (const auto& v : series_.volumes) {
      r.records += v.records;
      for (const auto& t : v.topics) r.scriptures += t.scriptures;
    }
  }

  const std::vector<NavesEntry>& entries_;
  const NavesIndex naves_;  // and their outlines, read once
  VerseSource& bible_;
  const SeriesLimits& limits_;
  const VolumeSink& sink_;
  Series series_;
  std::vector<EntryMaterial> materials_;
  std::map<VerseId, std::pair<Scripture, std::size_t>> scriptures_;  // and its records
  std::vector<ReadyEntry> ready_;
  std::map<std::size_t, std::size_t> byEntry_;  // entry -> its place in ready_
};

}  // namespace

// Joins the number, padded to two digits, and both names with hyphens: 3, "Faith 1" and "Sin (2)
// 7" give "03-Faith_1-Sin_2_7".
std::string VolumeFolder(std::size_t number, const std::string& first, const std::string& last) {
  std::string out = std::to_string(number);
  if (out.size() < 2) out.insert(0, "0");
  const auto add = [&](const std::string& name) {
    out += '-';
    bool gap = false;
    for (const char c : name) {
      // The limit of 128 keeps out bytes that some locales count as letters, so the folder name
      // stays ASCII.
      if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128) {
        // A run of other characters becomes one underscore, written only when a letter or digit
        // follows; a name therefore never starts or ends with one.
        if (gap && out.back() != '-') out += '_';
        out += c;
        gap = false;
      } else {
        gap = true;
      }
    }
  };
  add(first);
  add(last);
  return out;
}

Series MakeSeries(const std::vector<NavesEntry>& entries, VerseSource& bible,
                  const SeriesLimits& limits, const VolumeSink& sink) {
  return SeriesMaker(entries, bible, limits, sink).make();
}

}  // namespace lwd
