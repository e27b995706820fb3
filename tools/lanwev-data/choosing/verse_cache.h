#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bible/verse_source.h"

namespace lwd {

// A Bible a topic list is chosen for, by the name its report gives it.
struct NamedBible {
  std::string name;
  VerseSource* source = nullptr;
};

// The chapters and verses that every one of several Bibles has: for each
// chapter the fewest verses any of them gives it. It holds no text.
class CommonVersification : public VerseSource {
 public:
  explicit CommonVersification(std::vector<const VerseSource*> sources);
  int chapterCount(int book) const override;
  int verseCount(int book, int chapter) const override;
  std::string verseText(const VerseId&) override { return {}; }

 private:
  std::vector<const VerseSource*> sources_;
};

// The verses of the Bibles a topic list is chosen for, each read once: the
// records it takes (the most that any of its texts takes, so that a choice
// fits every Bible's set alike) and the words of its texts.
class VerseCache {
 public:
  explicit VerseCache(std::vector<NamedBible> bibles);

  // The chapters and verses all the Bibles have.
  const VerseSource& versification() const { return common_; }

  // Reads the verses ahead, in the Bibles' order, which a module reads fastest.
  void readAhead(const std::set<VerseId>& verses);

  // The records the verse takes in the longest of its texts; 0 when a Bible
  // has no text for it.
  std::size_t records(const VerseId& verse);

  // The texts of the verse in all the Bibles, one after another.
  const std::string& words(const VerseId& verse);

  // The names of the Bibles that have no text for the verse.
  std::vector<std::string> lacking(const VerseId& verse);

 private:
  struct Read {
    std::size_t records = 0;
    std::string words;
    std::vector<std::string> lacking;
  };
  const Read& read(const VerseId& verse);

  std::vector<NamedBible> bibles_;
  CommonVersification common_;
  std::map<VerseId, Read> verses_;
};

}  // namespace lwd
