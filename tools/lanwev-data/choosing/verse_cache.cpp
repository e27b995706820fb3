/*
 * Reads each verse from all the Bibles at the first request and answers later requests from a map.
 * The size it gives a verse is that of its longest text, so one choice of verses fits each Bible.
 * The Bibles are borrowed by pointer and must outlive the cache.
 */
#include "choosing/verse_cache.h"

#include <algorithm>

#include "writing/compiler.h"
#include "writing/cp437_text.h"
#include "writing/layout.h"

namespace lwd {
namespace {

std::vector<const VerseSource*> Sources(const std::vector<NamedBible>& bibles) {
  std::vector<const VerseSource*> out;
  for (const auto& b : bibles) out.push_back(b.source);
  return out;
}

}  // namespace

CommonVersification::CommonVersification(std::vector<const VerseSource*> sources)
    : sources_(std::move(sources)) {}

int CommonVersification::chapterCount(int book) const {
  int fewest = -1;
  for (const VerseSource* s : sources_) {
    const int n = s->chapterCount(book);
    // -1 marks that no source has been asked yet; counts of 31 and 30 give 30, and no sources at
    // all give 0.
    fewest = fewest < 0 ? n : std::min(fewest, n);
  }
  return std::max(fewest, 0);
}

int CommonVersification::verseCount(int book, int chapter) const {
  int fewest = -1;
  for (const VerseSource* s : sources_) {
    const int n = s->verseCount(book, chapter);
    fewest = fewest < 0 ? n : std::min(fewest, n);
  }
  return std::max(fewest, 0);
}

// common_ is built from bibles_ after the move, which relies on bibles_ being declared first in
// the class.
VerseCache::VerseCache(std::vector<NamedBible> bibles)
    : bibles_(std::move(bibles)), common_(Sources(bibles_)) {}

const VerseCache::Read& VerseCache::read(const VerseId& verse) {
  auto it = verses_.find(verse);
  if (it != verses_.end()) return it->second;
  Read r;
  Cp437Text text;
  for (const NamedBible& bible : bibles_) {
    Scripture s = VerseScripture(verse, *bible.source, text);
    if (s.text.empty()) {
      r.lacking.push_back(bible.name);
      continue;
    }
    r.records = std::max(r.records, LayOutScripture(s).size());
    r.words += (r.words.empty() ? "" : " ") + s.text;
  }
  // One missing text makes the whole verse count 0, even if another Bible's text took 4 records.
  if (!r.lacking.empty()) r.records = 0;
  // A map's elements stay put when others are added, so the references that words() hands out
  // remain valid.
  return verses_.emplace(verse, std::move(r)).first->second;
}

void VerseCache::readAhead(const std::set<VerseId>& verses) {
  for (const VerseId& v : verses) read(v);
}

std::size_t VerseCache::records(const VerseId& verse) {
  return read(verse).records;
}

const std::string& VerseCache::words(const VerseId& verse) {
  return read(verse).words;
}

std::vector<std::string> VerseCache::lacking(const VerseId& verse) {
  return read(verse).lacking;
}

}  // namespace lwd
