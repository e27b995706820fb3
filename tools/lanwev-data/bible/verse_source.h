#pragma once

#include <string>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// Where verse texts come from: an installed Bible module, or a table in tests.
class VerseSource {
 public:
  virtual ~VerseSource() = default;
  // Chapters of a book, and verses of one of its chapters (0 when it has none).
  virtual int chapterCount(int book) const = 0;
  virtual int verseCount(int book, int chapter) const = 0;
  // The verse as plain UTF-8 text; empty when the module has no text for it.
  virtual std::string verseText(const VerseId& verse) = 0;
};

// The verses of a reference, in order. Throws ReferenceError when it names a
// chapter or verse that the source's versification does not have.
std::vector<VerseId> ExpandReference(const Reference& reference, const VerseSource& source);

// The verses of a reference, or none when the source's versification lacks
// a chapter or verse that it names.
std::vector<VerseId> ExpandOrNone(const Reference& reference, const VerseSource& source);

}  // namespace lwd
