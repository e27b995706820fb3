#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/browser.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/memory_backend.h"

namespace lw::test {

// A fresh folder that is the current folder for the fixture's lifetime.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to a file below the folder, making folders as needed.
  std::filesystem::path write(const std::string& name, std::string_view bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Sets an environment variable (or unsets it, for nullopt) for its lifetime.
class EnvVar {
 public:
  EnvVar(std::string name, std::optional<std::string> value);
  ~EnvVar();
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Sets a locale category for its lifetime and then puts back the one before.
class ScopedLocale {
 public:
  ScopedLocale(int category, const char* name);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // Whether the system has the locale; when not, nothing changed.
  bool ok() const { return ok_; }

 private:
  int category_;
  std::string previous_;
  bool ok_;
};

// The status of the ProgramTerminated the call throws; when it throws none,
// the test fails and the status is -1.
int TerminationStatus(const std::function<void()>& call);

// An index line "name|first|last" with CR LF.
std::string IndexLine(const std::string& name, int first, int last);
// A 50-byte record: the text padded with blanks (or cut).
std::string Record(std::string_view text);
// A reference record: the marker, then the text.
std::string ReferenceRecord(std::string_view text);

// The keys the tests type most.
inline const KeyString kReturnKey(1, kReturn);
inline const KeyString kEscKey(1, kEsc);
inline const KeyString kDownKey = ExtendedKey(scan::kDown);
inline const KeyString kUpKey = ExtendedKey(scan::kUp);
inline const KeyString kHomeKey = ExtendedKey(scan::kHome);
inline const KeyString kEndKey = ExtendedKey(scan::kEnd);
inline const KeyString kPgDnKey = ExtendedKey(scan::kPgDn);
inline const KeyString kPgUpKey = ExtendedKey(scan::kPgUp);

// The line that closes every passage, as the reader sees it.
inline const std::string kEndLine = "              < End of Scriptures >                ";

// A memory backend that scribbles over a block of cells as it hands out each
// key, so only what the browser draws after reading the key is there at the
// next wait.
struct ScribblingBackend : MemoryBackend {
  ScribblingBackend(int top, int left, int bottom, int right, Cell mark)
      : top(top), left(left), bottom(bottom), right(right), mark(mark) {}
  KeyString waitKey(const CellGrid& grid, const CursorState& cursor) override {
    KeyString key = MemoryBackend::waitKey(grid, cursor);
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) console->grid().at(row, column) = mark;
    }
    return key;
  }
  int top, left, bottom, right;
  Cell mark;
  Console* console = nullptr;
};

// A browser over the memory backend in a temporary folder, with drive B:
// switched off so only the current folder is probed.
struct BrowserRig {
  explicit BrowserRig(bool monochrome = false);

  // Writes LANWEV.INX and LANWEV.DTA into the folder.
  void data(std::string_view index, std::string_view records) const;
  // Runs the browser from start-up until the scripted keys run out or it ends.
  void run();
  // Types more keys and runs the browser on from `state` until they run out.
  void resume(State state, const std::vector<KeyString>& keys);

  const Cell& cell(int row, int column) const { return console.grid().at(row, column); }
  std::string text(int row, int first, int last) const {
    return console.grid().text(row, first, last);
  }

  TempFolder folder;
  EnvVar driveB{"LANWEV_DRIVE_B", std::string()};
  MemoryBackend backend;
  Console console;
  Browser browser;
  bool ended = false;
};

}  // namespace lw::test
