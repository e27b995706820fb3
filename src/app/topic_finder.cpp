#include "app/topic_finder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/browser.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "format/catalogue.h"
#include "format/index_entry.h"
#include "format/topic_lookup.h"
#include "screen/file_exists.h"

namespace lw {
namespace {

// The items of a file, read as the browser reads its index; none when the
// file is not there or cannot be read as one.
std::vector<std::string> Items(const std::string& name, std::size_t most) {
  std::vector<std::string> items;
  if (FileExists(name + '\0') == 0) return items;
  try {
    FileChannels files;
    files.openInput(kFileChannel1, name);
    while (items.size() < most && !files.atEnd(kFileChannel1) &&
           !files.onlyBlanksRemain(kFileChannel1)) {
      items.push_back(files.readItem(kFileChannel1));
    }
  } catch (const ConsoleFailure&) {
    return {};
  }
  return items;
}

// One set of topics: a data pair's index, or a series' catalogue.
struct TopicSet {
  std::string prefix;
  std::vector<std::string> names;
  std::vector<CatalogueEntry> catalogue;  // for a series

  TopicMatches match(const std::string& typed) const {
    return catalogue.empty() ? MatchTopicNames(names, typed) : MatchCatalogue(catalogue, typed);
  }
  FoundTopic found(std::size_t i) const {
    if (catalogue.empty()) return {prefix, names[i]};
    return {prefix + catalogue[i].folder + "/", names[i]};
  }
};

std::vector<TopicSet> Sets(const std::string& firstFolder) {
  std::vector<TopicSet> sets;
  for (const std::string& prefix : {firstFolder, std::string("B:"), std::string(kVolumesFolder)}) {
    TopicSet index{prefix, {}, {}};
    for (const auto& item : Items(prefix + kIndexFileName, kMaxTopics)) {
      index.names.push_back(ParseIndexEntry(item).name);
    }
    if (!index.names.empty()) sets.push_back(std::move(index));
    TopicSet series{prefix, {}, {}};
    for (const auto& item : Items(prefix + kCatalogueFileName, SIZE_MAX)) {
      if (item.empty()) continue;
      series.catalogue.push_back(ParseCatalogueEntry(item));
      series.names.push_back(series.catalogue.back().name);
    }
    if (!series.names.empty()) sets.push_back(std::move(series));
  }
  return sets;
}

std::string Listed(const std::vector<std::string>& names, std::size_t total) {
  std::string out;
  for (const auto& n : names) out += "\n  " + n;
  if (total > names.size()) out += "\n  (and " + std::to_string(total - names.size()) + " more)";
  return out;
}

}  // namespace

FoundTopic FindTopic(const std::string& firstFolder, const std::string& typed) {
  const std::vector<TopicSet> sets = Sets(firstFolder);
  for (const TopicSet& set : sets) {
    const TopicMatches m = set.match(typed);
    if (!m.exact) continue;
    if (m.found.size() == 1 || set.catalogue.empty()) return set.found(m.found.front());
    std::vector<std::string> names;
    for (const std::size_t i : m.found) names.push_back(set.names[i]);
    throw TopicNotFound("\"" + typed + "\" names " + std::to_string(names.size()) +
                        " topics; give one of them:" + Listed(names, names.size()));
  }
  // The start of a name: in every set, each name once (the bundled set and
  // the series may both hold "Tithes").
  std::vector<std::string> names;
  std::optional<FoundTopic> first;
  for (const TopicSet& set : sets) {
    for (const std::size_t i : set.match(typed).found) {
      const auto same = [&](const std::string& n) {
        return SameIgnoringAsciiCase(n, set.names[i]);
      };
      if (std::any_of(names.begin(), names.end(), same)) continue;
      names.push_back(set.names[i]);
      if (!first) first = set.found(i);
    }
  }
  if (names.size() == 1) return *first;
  if (names.size() > 1) {
    const std::size_t total = names.size();
    names.resize(std::min<std::size_t>(total, 10));
    throw TopicNotFound("\"" + typed + "\" begins " + std::to_string(total) +
                        " topics; give more of the name:" + Listed(names, total));
  }
  std::vector<std::string> all;
  for (const TopicSet& set : sets) all.insert(all.end(), set.names.begin(), set.names.end());
  const std::vector<std::string> like = SuggestNames(all, typed);
  if (sets.empty()) throw TopicNotFound("no topic \"" + typed + "\": no data files were found");
  throw TopicNotFound("no topic \"" + typed + "\"" +
                      (like.empty() ? "" : "; topics that begin like it:" + Listed(like, 0)));
}

}  // namespace lw
