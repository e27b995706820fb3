#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lwd {

struct VerseId {
  int book = 0;  // 1 to 66
  int chapter = 0;
  int verse = 0;
  auto operator<=>(const VerseId&) const = default;
};

// A passage of one book: from chapter:verse to endChapter:endVerse, both
// included. A verse of 0 at the start means the whole first chapter, an end
// verse of 0 the whole last chapter.
struct Reference {
  int book = 0;
  int chapter = 0;
  int verse = 0;
  int endChapter = 0;
  int endVerse = 0;
  bool operator==(const Reference&) const = default;
};

class ReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Heb 11:1" (one chapter and verse, as a reference line shows it).
std::string VerseName(const VerseId& verse);

// Reads a list of references in the usual form: "Heb 11:1-6; Rom 10:17;
// Eph 2:8,9". After a ";" a bare number is a chapter of the book before, after
// a "," a verse of the chapter before; in a book of one chapter a bare number
// is a verse ("Jude 21"). Ranges run within a book: "Ps 1-3", "Gen 1:1-2:3".
// Throws ReferenceError saying what could not be read.
std::vector<Reference> ParseReferences(std::string_view text);

// The usual form of a list of references, which ParseReferences reads back.
// Verses of one book and chapter that follow each other are joined with ","
// and references of one book with ";". Whole chapters of a one-chapter book
// must be spelt out with their verses.
std::string FormatReferences(const std::vector<Reference>& references);

}  // namespace lwd
