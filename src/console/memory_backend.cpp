/*
 * Plays a scripted keyboard and records the console's calls in public members instead of touching
 * a terminal. Key calls take from the front of one queue and, like present and pause, keep the
 * grid they are given as the shown screen, which tone then stores beside its pitch. Printer limits
 * and launch errors set beforehand come out as exceptions.
 */
#include "console/memory_backend.h"

#include <cstring>

#include "dos/failure.h"

namespace lw {

void MemoryPrinter::write(std::string_view data) {
  // Checked before appending, so a refused write leaves no bytes behind: with a limit of 10 and 8
  // held, 2 more fit and 3 throw.
  if (failAfter && bytes.size() + data.size() > *failAfter) {
    throw ConsoleFailure("printer not ready");
  }
  if (abandonAfter && bytes.size() + data.size() > *abandonAfter) throw PrintingAbandoned{};
  bytes.append(data);
}

void MemoryPrinter::finished() {
  ++finishedCount;
  if (abandonAtFinish) throw PrintingAbandoned{};
}

void MemoryBackend::typeText(std::string_view text) {
  for (const char c : text) keys.push_back(KeyString(1, c));
}

KeyString MemoryBackend::pollKey(const CellGrid& grid, const CursorState& cursor) {
  shown_ = grid;
  lastCursor = cursor;
  if (keys.empty()) return {};
  KeyString key = keys.front();
  keys.pop_front();
  return key;
}

KeyString MemoryBackend::waitKey(const CellGrid& grid, const CursorState& cursor) {
  shown_ = grid;
  lastCursor = cursor;
  while (!keys.empty() && keys.front().empty()) keys.pop_front();
  if (keys.empty()) throw ScriptExhausted{};
  KeyString key = keys.front();
  keys.pop_front();
  return key;
}

void MemoryBackend::present(const CellGrid& grid, const CursorState& cursor) {
  shown_ = grid;
  lastCursor = cursor;
}

void MemoryBackend::pause(const CellGrid& grid, std::chrono::milliseconds) {
  shown_ = grid;
  pauses.push_back(grid);
}

void MemoryBackend::tone(int hertz, int ticks) {
  tones.push_back({hertz, ticks});
  toneScreens.push_back(shown_);
}

void MemoryBackend::launch(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments, std::string_view report) {
  // Added before the failure check, so the report of a failed launch is kept too.
  launchReports += report;
  if (launchError) {
    const int error = *launchError;
    // Cleared before the throw, so one set error fails one launch.
    launchError.reset();
    throw ConsoleFailure(arguments.at(0) + ": " + std::strerror(error));
  }
  launched = Launch{program, arguments, std::string(report)};
}

void MemoryBackend::end(const CellGrid&, const CursorState& cursor, int code) {
  lastCursor = cursor;
  exitCode = code;
}

}  // namespace lw
