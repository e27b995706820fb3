#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bible/verse_source.h"

namespace lwd::test {

// A verse source from a table: every book has `chapters` chapters of
// `verses` verses; a verse's text is the one given, or "Book c:v" spelled
// out as words when none was given.
class MemoryVerses : public VerseSource {
 public:
  explicit MemoryVerses(int chapters = 5, int verses = 30) : chapters_(chapters), verses_(verses) {}

  void set(VerseId verse, std::string text) { texts_[verse] = std::move(text); }
  void setVerseCount(int book, int chapter, int count) { counts_[{book, chapter}] = count; }

  int chapterCount(int) const override { return chapters_; }
  int verseCount(int book, int chapter) const override {
    if (chapter < 1 || chapter > chapters_) return 0;
    const auto it = counts_.find({book, chapter});
    return it == counts_.end() ? verses_ : it->second;
  }
  std::string verseText(const VerseId& verse) override {
    requested.push_back(verse);
    const auto it = texts_.find(verse);
    if (it != texts_.end()) return it->second;
    return "verse " + std::to_string(verse.verse) + " of chapter " + std::to_string(verse.chapter);
  }

  std::vector<VerseId> requested;

 private:
  int chapters_;
  int verses_;
  std::map<VerseId, std::string> texts_;
  std::map<std::pair<int, int>, int> counts_;
};

}  // namespace lwd::test
