/*
 * Turns a passage into single verses, using the chapter and verse counts of a VerseSource, so the
 * same reference can be valid for one source and not for another.
 */
#include "bible/verse_source.h"

#include "bible/books.h"

namespace lwd {

std::vector<VerseId> ExpandReference(const Reference& r, const VerseSource& source) {
  const Book& book = BookAt(r.book);
  const auto describe = [&](int chapter, int verse) {
    return std::string(book.abbrev) + ' ' + std::to_string(chapter) +
           (verse == 0 ? "" : ':' + std::to_string(verse));
  };
  // Checking the last chapter is enough for a range whose start does not lie after its end.
  if (r.endChapter > source.chapterCount(r.book)) {
    throw ReferenceError(describe(r.endChapter, 0) + " does not exist: " + book.name + " has " +
                         std::to_string(source.chapterCount(r.book)) + " chapters");
  }
  std::vector<VerseId> verses;
  for (int c = r.chapter; c <= r.endChapter; ++c) {
    const int count = source.verseCount(r.book, c);
    // Only the outer chapters are cut short: Gen 1:1-2:3 takes chapter 1 up to its count and
    // chapter 2 from 1 to 3.
    const int first = c == r.chapter && r.verse != 0 ? r.verse : 1;
    const int last = c == r.endChapter && r.endVerse != 0 ? r.endVerse : count;
    if (first > count || last > count) {
      throw ReferenceError(describe(c, first > count ? first : last) + " does not exist: " +
                           describe(c, 0) + " has " + std::to_string(count) + " verses");
    }
    for (int v = first; v <= last; ++v) verses.push_back({r.book, c, v});
  }
  return verses;
}

std::vector<VerseId> ExpandOrNone(const Reference& reference, const VerseSource& source) {
  try {
    return ExpandReference(reference, source);
  } catch (const ReferenceError&) {
    return {};
  }
}

}  // namespace lwd
