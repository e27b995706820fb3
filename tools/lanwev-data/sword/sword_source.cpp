/*
 * Reads verse text, verse counts and dictionary entries through libsword, and throws SwordError
 * when a module or versification cannot be found. The public free functions each open a module
 * manager of their own and return copies, while a SwordBible keeps its manager as long as it
 * lives, because its module belongs to it. Counts go from a book number through its OSIS name to
 * libsword's versification tables, and verseText checks a verse against them before it moves the
 * module's key. SwordVersification copies the counts once and needs no module.
 */
#include "sword/sword_source.h"

#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include "bible/books.h"
#include "bible/osis_text.h"
#include "text_lines.h"

namespace lwd {
namespace {

using System = sword::VersificationMgr::System;

// A module manager over the installed modules that keeps libsword's own
// messages to itself.
std::unique_ptr<sword::SWMgr> OpenManager() {
  // The system log is shared by the whole process. Its level is set before the manager is built,
  // so that it already holds while the manager loads the modules.
  sword::SWLog::getSystemLog()->setLogLevel(sword::SWLog::LOG_ERROR);
  auto mgr = std::make_unique<sword::SWMgr>();
  mgr->setGlobalOption("Footnotes", "Off");
  mgr->setGlobalOption("Cross-references", "Off");
  mgr->setGlobalOption("Headings", "Off");
  mgr->setGlobalOption("Strong's Numbers", "Off");
  mgr->setGlobalOption("Morphological Tags", "Off");
  mgr->setGlobalOption("Words of Christ in Red", "Off");
  return mgr;
}

// Lists modules for error messages. The type is compared as text, because getType gives a C string
// whose address says nothing.
std::string Installed(const sword::SWMgr& mgr, const char* type) {
  std::string names;
  for (const auto& [name, module] : mgr.getModules()) {
    if (std::string(module->getType()) != type) continue;
    names += names.empty() ? "" : ", ";
    names += name.c_str();
  }
  return names.empty() ? "none" : names;
}

// Null for a book the versification lacks, which the two counts below turn into 0.
const sword::VersificationMgr::Book* BookOf(const System& system, int book) {
  // Numbered from 1 here, and from 0 by getBook.
  const int number = system.getBookNumberByOSISName(BookAt(book).osis);
  return number < 1 ? nullptr : system.getBook(number - 1);
}

int ChapterCount(const System& system, int book) {
  const auto* b = BookOf(system, book);
  return b == nullptr ? 0 : b->getChapterMax();
}

// Chapter 51 of a book with 50 chapters gives 0, as does chapter 0, so callers can pass a chapter
// without checking it first.
int VerseCount(const System& system, int book, int chapter) {
  const auto* b = BookOf(system, book);
  if (b == nullptr || chapter < 1 || chapter > b->getChapterMax()) return 0;
  return b->getVerseMax(chapter);
}

// The system belongs to libsword's process-wide versification manager, not to an SWMgr, so
// SwordBible may keep its address.
const System& FindSystem(const std::string& name) {
  const System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(name.c_str());
  if (system == nullptr) throw SwordError("libsword knows no versification \"" + name + "\"");
  return *system;
}

}  // namespace

std::string DefaultBibleModule() {
  const auto mgr = OpenManager();
  for (const char* name : {"engKJV2006eb", "KJV"}) {
    if (mgr->getModule(name) != nullptr) return name;
  }
  throw SwordError(
      "no King James module (engKJV2006eb or KJV) is installed; install "
      "sword-text-kjv or name a module with --bible (installed Bibles: " +
      Installed(*mgr, sword::SWMgr::MODTYPE_BIBLES) + ")");
}

std::string FindBibleModule(const std::string& name) {
  const auto mgr = OpenManager();
  const std::string wanted = AsciiLower(name);
  std::vector<std::string> holding;
  for (const auto& [key, module] : mgr->getModules()) {
    if (std::string(module->getType()) != sword::SWMgr::MODTYPE_BIBLES) continue;
    const std::string moduleName = key.c_str();
    const std::string folded = AsciiLower(moduleName);
    // A full match wins at once, whatever was collected before it: "kjv" gives "KJV" even if
    // "engKJV2006eb", which holds it too, came first.
    if (folded == wanted) return moduleName;
    // An empty name is found in every string, so without this test it would fit all the Bibles.
    if (!wanted.empty() && folded.find(wanted) != std::string::npos) {
      holding.push_back(moduleName);
    }
  }
  if (holding.size() == 1) return holding.front();
  const std::string installed = Installed(*mgr, sword::SWMgr::MODTYPE_BIBLES);
  if (holding.empty()) {
    throw SwordError("no installed Bible module is named \"" + name +
                     "\" or holds it in its name (installed Bibles: " + installed + ")");
  }
  std::string names;
  for (const auto& h : holding) names += (names.empty() ? "" : ", ") + h;
  throw SwordError("\"" + name + "\" could be any of " + names +
                   "; name one (installed Bibles: " + installed + ")");
}

// The module is owned by mgr and is valid only while mgr lives, so the two must stay together.
struct SwordBible::Impl {
  std::unique_ptr<sword::SWMgr> mgr;
  sword::SWModule* module = nullptr;
  const System* system = nullptr;
};

SwordBible::SwordBible(const std::string& moduleName) : impl_(std::make_unique<Impl>()) {
  impl_->mgr = OpenManager();
  impl_->module = impl_->mgr->getModule(moduleName.c_str());
  if (impl_->module == nullptr ||
      std::string(impl_->module->getType()) != sword::SWMgr::MODTYPE_BIBLES) {
    throw SwordError("no Bible module \"" + moduleName + "\" is installed (installed Bibles: " +
                     Installed(*impl_->mgr, sword::SWMgr::MODTYPE_BIBLES) + ")");
  }
  const char* v = impl_->module->getConfigEntry("Versification");
  // A missing or empty entry means the KJV versification, which is libsword's default.
  impl_->system = &FindSystem(v == nullptr || *v == '\0' ? "KJV" : v);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
SwordBible::~SwordBible() = default;

int SwordBible::chapterCount(int book) const {
  return ChapterCount(*impl_->system, book);
}

int SwordBible::verseCount(int book, int chapter) const {
  return VerseCount(*impl_->system, book, chapter);
}

std::string SwordBible::verseText(const VerseId& verse) {
  // Tested before the key is set, since libsword would normalise a verse past the end of its
  // chapter onto another verse and give the wrong text.
  if (verse.verse < 1 || verse.verse > verseCount(verse.book, verse.chapter)) return {};
  const std::string osis = std::string(BookAt(verse.book).osis) + '.' +
                           std::to_string(verse.chapter) + '.' + std::to_string(verse.verse);
  impl_->module->setKey(osis.c_str());
  // popError also clears the error, so a failed lookup does not carry over to the next verse.
  if (impl_->module->popError() != 0) return {};
  const std::string raw(VerseOsisOnly(impl_->module->getRawEntry()));
  const std::string stripped = impl_->module->stripText(raw.c_str(), static_cast<int>(raw.size()));
  // SpacedAtFootnotes needs the raw markup beside the stripped text, so it runs first; the other
  // two helpers work on its result alone.
  return WithSplitWordsJoined(WithoutLeftMarkup(SpacedAtFootnotes(raw, stripped)));
}

SwordVersification::SwordVersification(const std::string& name) {
  const System& system = FindSystem(name);
  // A book the system lacks still gets an empty list, which keeps the index of every book at its
  // number less 1.
  for (int book = 1; book <= kBookCount; ++book) {
    std::vector<int> chapters;
    for (int c = 1; c <= ChapterCount(system, book); ++c)
      chapters.push_back(VerseCount(system, book, c));
    verses_.push_back(std::move(chapters));
  }
}

int SwordVersification::chapterCount(int book) const {
  // A book outside 1 to kBookCount throws std::out_of_range, book 0 included, as its index wraps
  // to a huge value. A chapter out of range merely has 0 verses.
  return static_cast<int>(verses_.at(static_cast<std::size_t>(book - 1)).size());
}

int SwordVersification::verseCount(int book, int chapter) const {
  const auto& chapters = verses_.at(static_cast<std::size_t>(book - 1));
  if (chapter < 1 || chapter > static_cast<int>(chapters.size())) return 0;
  return chapters[static_cast<std::size_t>(chapter - 1)];
}

std::string ModuleVersion(const std::string& moduleName) {
  const auto mgr = OpenManager();
  const sword::SWModule* module = mgr->getModule(moduleName.c_str());
  if (module == nullptr) throw SwordError("no module \"" + moduleName + "\" is installed");
  const char* version = module->getConfigEntry("Version");
  return version != nullptr && *version != '\0' ? version : "unversioned";
}

std::vector<NavesEntry> ReadNavesModule(const std::string& moduleName) {
  const auto mgr = OpenManager();
  sword::SWModule* module = mgr->getModule(moduleName.c_str());
  if (module == nullptr) {
    throw SwordError("no module \"" + moduleName +
                     "\" is installed; install sword-dict-naves (installed dictionaries: " +
                     Installed(*mgr, sword::SWMgr::MODTYPE_LEXDICTS) + ")");
  }
  std::vector<NavesEntry> entries;
  // Moving past the last entry sets the module's error, which ends the loop; an empty module stops
  // at the first test.
  for (module->setPosition(sword::TOP); module->popError() == 0; module->increment()) {
    entries.push_back({module->getKeyText(), module->getRawEntry()});
  }
  return entries;
}

}  // namespace lwd
