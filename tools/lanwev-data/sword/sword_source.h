#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "naves/naves.h"

namespace lwd {

class SwordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The King James module that `build` reads when no --bible is given: the
// first of "engKJV2006eb" and "KJV" that is installed.
std::string DefaultBibleModule();

// The installed Bible module a name stands for: the module of that name, in
// any case, else the one module whose name holds it ("WEB" ->
// "engWEB2015eb"). Throws SwordError, listing the installed Bibles, for a
// name that fits none or several.
std::string FindBibleModule(const std::string& name);

// Verse texts of an installed Bible module, read through libsword as plain
// text (no Strong's numbers, notes, headings or red letters), and its
// versification.
class SwordBible : public VerseSource {
 public:
  explicit SwordBible(const std::string& moduleName);  // throws SwordError
  ~SwordBible() override;

  int chapterCount(int book) const override;
  int verseCount(int book, int chapter) const override;
  std::string verseText(const VerseId& verse) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A versification of libsword alone ("KJV"): chapter and verse counts, no text.
class SwordVersification : public VerseSource {
 public:
  explicit SwordVersification(const std::string& system = "KJV");  // throws SwordError
  int chapterCount(int book) const override;
  int verseCount(int book, int chapter) const override;
  std::string verseText(const VerseId&) override { return {}; }

 private:
  std::vector<std::vector<int>> verses_;  // verse counts by book and chapter, from 0
};

// The version an installed module's configuration gives ("14.3"), or
// "unversioned" for one that gives none. Throws SwordError when no module of
// that name is installed.
std::string ModuleVersion(const std::string& moduleName);

// Every entry of an installed Nave's Topical Bible module, in its order.
std::vector<NavesEntry> ReadNavesModule(const std::string& moduleName = "Nave");

}  // namespace lwd
