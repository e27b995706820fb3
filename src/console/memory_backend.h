#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"

namespace lw {

// Thrown by the memory backend when a key is awaited and the script is used up.
struct ScriptExhausted {};

// A printer that keeps the bytes; it can be told to fail.
class MemoryPrinter : public Printer {
 public:
  void write(std::string_view bytes) override;
  void finished() override;

  std::string bytes;
  int finishedCount = 0;
  // Fail the write that would take the output past this many bytes.
  std::optional<std::size_t> failAfter;
  // Esc is pressed while the write that would take the output past this many
  // bytes waits, or (abandonAtFinish) while the finished print-out is handed on.
  std::optional<std::size_t> abandonAfter;
  bool abandonAtFinish = false;
};

// The in-memory backend the tests drive: scripted keys, and a record of
// everything the console did.
class MemoryBackend : public Backend {
 public:
  struct Tone {
    int hertz;
    int ticks;
    bool operator==(const Tone&) const = default;
  };
  struct Launch {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::string report;  // what went to standard error before the program started
  };

  explicit MemoryBackend(bool monochrome = false) : monochrome_(monochrome) {}

  // Scripted keys. An empty key makes one poll find no key; a wait skips it.
  void type(const KeyString& key) { keys.push_back(key); }
  void typeText(std::string_view text);

  bool monochrome() const override { return monochrome_; }
  KeyString pollKey(const CellGrid& grid, const CursorState& cursor) override;
  KeyString waitKey(const CellGrid& grid, const CursorState& cursor) override;
  // The scripted keys are typed when they are asked for, so none is dropped;
  // the screen shown at each drop is kept.
  void dropTypedKeys() override { drops.push_back(shown_); }
  void present(const CellGrid& grid, const CursorState& cursor) override;
  void pause(const CellGrid& grid, std::chrono::milliseconds duration) override;
  void tone(int hertz, int ticks) override;
  void bell() override { ++bells; }
  Printer& printer() override { return printerDevice; }
  void launch(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              std::string_view report) override;
  void end(const CellGrid& grid, const CursorState& cursor, int code) override;

  std::deque<KeyString> keys;
  std::vector<Tone> tones;
  std::vector<CellGrid> toneScreens;  // the screen last shown, at each tone
  int bells = 0;
  std::vector<CellGrid> drops;   // the screen at each drop of typed keys
  std::vector<CellGrid> pauses;  // the grid at each animation step
  MemoryPrinter printerDevice;
  std::optional<Launch> launched;
  // Set, the next launch fails as an exec would with this errno.
  std::optional<int> launchError;
  // What every launch wrote to standard error, one after the other.
  std::string launchReports;
  std::optional<int> exitCode;
  CursorState lastCursor;

 private:
  bool monochrome_;
  CellGrid shown_;
};

}  // namespace lw
