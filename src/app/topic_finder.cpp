#include "app/topic_finder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "app/browser.h"
#include "dos/dos_names.h"
#include "dos/failure.h"
#include "dos/fd.h"
#include "dos/files.h"
#include "format/catalogue.h"
#include "format/index_entry.h"
#include "format/topic_lookup.h"
#include "screen/file_exists.h"

namespace lw {
namespace {

// Calls each(item) for the items of a file, read as the browser reads its
// index, at most `most` of them; nothing when the file is not there or
// cannot be read as one.
template <class Each>
void ForEachItem(const std::string& name, std::size_t most, Each each) {
  if (FileExists(name + '\0') == 0) return;
  try {
    FileChannels files;
    files.openInput(kFileChannel1, name);
    for (std::size_t n = 0;
         n < most && !files.atEnd(kFileChannel1) && !files.onlyBlanksRemain(kFileChannel1); ++n) {
      each(files.readItem(kFileChannel1));
    }
  } catch (const ConsoleFailure&) {
  }
}

// The bytes of a regular file that a DOS name stands for; none when there
// is none or it cannot be read. A FIFO or a device is never opened.
std::optional<std::string> RegularFileBytes(const std::string& name) {
  if (FileExists(name + '\0') == 0) return std::nullopt;
  try {
    const Fd fd(::open(ResolveDosName(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
      if (size == bytes.size()) bytes.resize(2 * size);
      const ssize_t n = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      size += static_cast<std::size_t>(n);
    }
    bytes.resize(size);
    return bytes;
  } catch (const ConsoleFailure&) {
    return std::nullopt;  // a drive that is not ready
  }
}

// One set of topics: a data pair's index, or a series' catalogue.
struct TopicSet {
  std::string prefix;
  std::vector<std::string> names;         // of an index
  std::vector<CatalogueEntry> catalogue;  // of a series
  TopicMatches matches;

  bool empty() const { return names.empty() && catalogue.empty(); }
  const std::string& name(std::size_t i) const {
    return catalogue.empty() ? names[i] : catalogue[i].name;
  }
  FoundTopic found(std::size_t i) const {
    if (catalogue.empty()) return {prefix, names[i]};
    return {prefix + catalogue[i].folder + "/", catalogue[i].name};
  }
};

// The sets of the places the browser knows, each read and matched when it
// is first asked for: a name found whole in the first ones needs none of
// the others.
class Sets {
 public:
  Sets(const std::string& firstFolder, const std::string& typed)
      : prefixes_{firstFolder, std::string("B:"), std::string(kVolumesFolder)}, typed_(typed) {}

  // The set at `i` (each place's index, then its catalogue), or none past the last.
  const TopicSet* at(std::size_t i) {
    while (i >= sets_.size() && next_ < 2 * prefixes_.size()) read(next_++);
    return i < sets_.size() ? &sets_[i] : nullptr;
  }

 private:
  void read(std::size_t n) {
    const std::string& prefix = prefixes_[n / 2];
    TopicSet set{prefix, {}, {}, {}};
    if (n % 2 == 0) {
      ForEachItem(prefix + kIndexFileName, kMaxTopics, [&](const std::string& item) {
        set.names.push_back(ParseIndexEntry(item).name);
      });
      set.matches = MatchTopicNames(set.names, typed_);
    } else {
      if (const auto bytes = RegularFileBytes(prefix + kCatalogueFileName)) {
        set.catalogue = ParseCatalogue(*bytes);
      }
      set.matches = MatchCatalogue(set.catalogue, typed_);
    }
    if (!set.empty()) sets_.push_back(std::move(set));
  }

  std::vector<std::string> prefixes_;
  std::string typed_;
  std::size_t next_ = 0;
  std::vector<TopicSet> sets_;
};

std::string Listed(const std::vector<std::string>& names, std::size_t total) {
  std::string out;
  for (const auto& n : names) out += "\n  " + n;
  if (total > names.size()) out += "\n  (and " + std::to_string(total - names.size()) + " more)";
  return out;
}

}  // namespace

FoundTopic FindTopic(const std::string& firstFolder, const std::string& typed) {
  Sets sets(firstFolder, typed);
  for (std::size_t s = 0; const TopicSet* set = sets.at(s); ++s) {
    const TopicMatches& m = set->matches;
    if (!m.exact) continue;
    if (m.found.size() == 1 || set->catalogue.empty()) return set->found(m.found.front());
    std::vector<std::string> names;
    for (const std::size_t i : m.found) names.push_back(set->name(i));
    throw TopicNotFound("\"" + typed + "\" names " + std::to_string(names.size()) +
                        " topics; give one of them:" + Listed(names, names.size()));
  }
  // The start of a name: in every set, each name once (the bundled set and
  // the series may both hold "Tithes").
  std::vector<std::string> names;
  std::optional<FoundTopic> first;
  for (std::size_t s = 0; const TopicSet* set = sets.at(s); ++s) {
    for (const std::size_t i : set->matches.found) {
      const auto same = [&](const std::string& n) {
        return SameIgnoringAsciiCase(n, set->name(i));
      };
      if (std::any_of(names.begin(), names.end(), same)) continue;
      names.push_back(set->name(i));
      if (!first) first = set->found(i);
    }
  }
  if (names.size() == 1) return *first;
  if (names.size() > 1) {
    const std::size_t total = names.size();
    names.resize(std::min<std::size_t>(total, 10));
    throw TopicNotFound("\"" + typed + "\" begins " + std::to_string(total) +
                        " topics; give more of the name:" + Listed(names, total));
  }
  if (sets.at(0) == nullptr) {
    throw TopicNotFound("no topic \"" + typed + "\": no data files were found");
  }
  std::vector<std::string> all;
  for (std::size_t s = 0; const TopicSet* set = sets.at(s); ++s) {
    for (std::size_t i = 0; i < set->names.size() + set->catalogue.size(); ++i) {
      all.push_back(set->name(i));
    }
  }
  const std::vector<std::string> like = SuggestNames(all, typed);
  throw TopicNotFound("no topic \"" + typed + "\"" +
                      (like.empty() ? "" : "; topics that begin like it:" + Listed(like, 0)));
}

}  // namespace lw
