#pragma once

#include <stdexcept>
#include <string>

namespace lw {

// Where a topic named on the command line lies: the prefix of its data
// files, as dataPath holds one, and its name as the index holds it.
struct FoundTopic {
  std::string dataPath;
  std::string name;
};

// A name that finds no topic, or several; what() says so, with the names
// to choose from, one a line.
class TopicNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds the topic a typed name (code page 437) stands for, in the sets the
// browser knows, in this order: the folder it looks in first (`firstFolder`,
// a DOS prefix, "" for the current folder), drive B: (the bundled set), and
// the series of volumes in VOLUMES on drive B:; a folder that holds a
// catalogue (LANWEV.CAT) is looked up through it. ASCII letters match in
// either case. The first set that has the whole name (or, in a catalogue,
// the whole key of an entry) gives it; else the one name, in all the sets,
// that begins with it. Throws TopicNotFound for a name that finds none,
// with up to ten names that begin like it, and for one that finds several
// (in the set that has it whole, or by their starts), with up to ten.
FoundTopic FindTopic(const std::string& firstFolder, const std::string& typed);

// The folder of the series of volumes on drive B:.
inline constexpr char kVolumesFolder[] = "B:VOLUMES/";

}  // namespace lw
