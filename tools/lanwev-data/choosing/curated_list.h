#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bible/reference.h"
#include "naves/section_heading.h"

namespace lwd {

// How a directive names a section of an entry: its heading as `topics`
// shows it or as Nave's writes it, case-blind, whole or by its start
// ("In the R. V. of O. T..."), the second or third of that name with " #2",
// " #3", or "(untitled)" for the part before the first heading.
struct SectionName {
  std::string text;       // without " #N" and "..."
  bool start = false;     // ended in "...": the start of a heading
  int ordinal = 0;        // " #N" given: the Nth section of that name; 0: the first
  bool untitled = false;  // "(untitled)"
  std::string written;    // as the line writes it, for messages
};

// One indented line under a topic, saying where a section goes.
struct Directive {
  enum class Kind {
    Show,   // show HEADING [= SHORT]: an own section, shown at this place
    Story,  // story HEADING / HEADING ...: own sections kept or left out together
    Take,   // take KEY [> HEADING] [= SHORT]: another entry's section, or all of them
    Omit,   // omit HEADING: an own section left out
    Short,  // short HEADING = SHORT: an own section keeps its place, under SHORT
  };
  int line = 0;
  Kind kind = Kind::Show;
  std::vector<SectionName> sections;  // story: several; take: none for the whole entry
  std::vector<std::string> shorts;    // by section ("" for none); take: at most one
  std::string key;                    // take: the other entry
};

// "drop Gen 34:7; Matt 9:2": verses never shown in the topic, whichever
// section cites them.
struct DroppedVerses {
  int line = 0;
  std::vector<Reference> references;
};

// One topic of the editor's list: "FAITH|Faith|Heb 11:1-6; Rom 10:17", the
// entry's key exactly as the module spells it, the name the browser shows,
// the key passages (possibly none) in the editor's order, and the lines
// under it: the directives, the verses it drops, and the words a verse must
// use to speak to it ("words lie liar", for a name whose word has other
// senses; none: the words of its name).
struct CuratedTopic {
  int line = 0;
  std::string key;
  std::string name;
  std::vector<Reference> keyPassages;
  std::vector<Directive> directives;
  std::vector<DroppedVerses> drops;
  std::vector<std::string> words;
  int wordsLine = 0;
};

struct CuratedList {
  std::vector<CuratedTopic> topics;
  HeadingCorrections corrections;  // "correct Onnipresent = Omnipresent" lines
};

class CuratedListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A short heading's problem ("has 50 characters; a heading record holds
// 46"), or "" when it can stand as a heading.
std::string ShortHeadingProblem(std::string_view heading);

// Reads the editor's list: "#" starts a comment line, blank lines are
// skipped; a line with "|" is a topic, an indented line under it a
// directive, and a line that starts in column 1 without "|" a correction.
// Throws CuratedListError naming the line for a line it cannot read: a
// topic line without three fields, an empty key or name, a name given twice,
// key passages it cannot read, an unknown directive, a directive without a
// heading or before any topic, a short heading too long or holding "|", "#",
// "<" or ">", a drop without references it can read, a words line given
// twice for a topic or without words, or with one that is not all letters
// or that matches nothing (a little word such as "the").
CuratedList ParseCuratedList(std::string_view text);

}  // namespace lwd
