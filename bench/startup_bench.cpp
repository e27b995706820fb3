// Start-up to the first full screen, and Return to a drawn passage of the
// longest topic, in process over the memory backend. Uses the bundled data
// set in data/ when it is there, else a generated set of 200 topics whose
// first topic has 199 records.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/browser.h"
#include "console/console.h"
#include "console/memory_backend.h"

namespace {

namespace fs = std::filesystem;

std::string Record(const std::string& text) {
  std::string record = text.substr(0, 50);
  record.resize(50, ' ');
  return record;
}

// A folder holding the data files: the bundled set when it is there and
// wanted, else 200 generated topics whose first has 199 records.
class DataFolder {
 public:
  explicit DataFolder(bool bundledWanted) {
    std::string pattern = (fs::temp_directory_path() / "lanwev-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    const fs::path bundled = fs::path(LANWEV_SOURCE_DIR) / "data";
    if (bundledWanted && fs::exists(bundled / "LANWEV.INX") && fs::exists(bundled / "LANWEV.DTA")) {
      fs::copy_file(bundled / "LANWEV.INX", path_ / "LANWEV.INX");
      fs::copy_file(bundled / "LANWEV.DTA", path_ / "LANWEV.DTA");
      source_ = "bundled data/";
    } else {
      std::string index;
      std::string records;
      int next = 1;
      for (int t = 1; t <= 200; ++t) {
        const int count = t == 1 ? 199 : 1 + t % 40;
        index += "Topic " + std::to_string(t) + "|" + std::to_string(next) + "|" +
                 std::to_string(next + count - 1) + "\r\n";
        for (int r = 0; r < count; ++r) {
          records += r % 4 == 0 ? Record(
                                      "\xff"
                                      "Gen " +
                                      std::to_string(t) + ":" + std::to_string(r + 1) +
                                      " In the beginning God created")
                                : Record("the heaven and the earth. And the earth was");
        }
        next += count;
      }
      std::ofstream(path_ / "LANWEV.INX", std::ios::binary) << index;
      std::ofstream(path_ / "LANWEV.DTA", std::ios::binary) << records;
      source_ = "generated 200 topics";
    }
    ::setenv("LANWEV_DRIVE_B", "", 1);
  }
  // Makes the folder the current one, where the browser looks for its files.
  void enter() const { fs::current_path(path_); }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& source() const { return source_; }
  void copyTo(const fs::path& folder) const {
    for (const char* name : {"LANWEV.INX", "LANWEV.DTA"}) {
      fs::copy_file(path_ / name, folder / name, fs::copy_options::overwrite_existing);
    }
  }

 private:
  fs::path path_;
  std::string source_;
};

const DataFolder& Data() {
  static const DataFolder folder(true);
  return folder;
}

const DataFolder& Generated() {
  static const DataFolder folder(false);
  return folder;
}

// Runs the browser until it waits for a key that the script does not hold.
void RunUntilIdle(lw::Browser& browser, lw::State from) {
  try {
    from == lw::State::DataLocation ? browser.Run() : browser.RunFrom(from);
  } catch (const lw::ScriptExhausted&) {
  }
}

void BM_StartUpToFirstScreen(benchmark::State& state) {
  const DataFolder& data = Data();
  data.enter();
  int topics = 0;
  for (auto _ : state) {
    lw::MemoryBackend backend;
    lw::Console console(backend);
    lw::Browser browser(console);
    RunUntilIdle(browser, lw::State::DataLocation);
    topics = browser.topicCount;
    benchmark::DoNotOptimize(console.grid());
  }
  state.SetLabel(data.source() + ", " + std::to_string(topics) + " topics");
}
BENCHMARK(BM_StartUpToFirstScreen)->Unit(benchmark::kMicrosecond);

// Return on the longest topic of the set: the bundled one (arg 0) or the
// generated one with its 199-record topic (arg 1).
void BM_ReturnToDrawnPassage(benchmark::State& state) {
  const DataFolder& data = state.range(0) == 0 ? Data() : Generated();
  data.enter();
  lw::MemoryBackend backend;
  lw::Console console(backend);
  lw::Browser browser(console);
  RunUntilIdle(browser, lw::State::DataLocation);
  int longest = 1;
  const auto records = [&](int t) {
    return std::min(199, browser.Topic(t).lastRecord - browser.Topic(t).firstRecord + 1);
  };
  for (int t = 1; t <= browser.topicCount; ++t) {
    if (records(t) > records(longest)) longest = t;
  }
  browser.currentTopic = static_cast<std::int16_t>(longest);
  browser.currentRow = 4;
  for (auto _ : state) {
    browser.passage.erase();
    backend.type(lw::KeyString(1, lw::kReturn));
    RunUntilIdle(browser, lw::State::TopicLoop);
    benchmark::DoNotOptimize(console.grid());
  }
  if (browser.endLine != records(longest) + 1) state.SkipWithError("the passage was not loaded");
  state.SetLabel(data.source() + ", \"" + browser.Topic(longest).name + "\", " +
                 std::to_string(records(longest)) + " records");
}
BENCHMARK(BM_ReturnToDrawnPassage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// startup_bench --write-data FOLDER writes the data set the benchmarks use
// into the folder (for the whole-process figures), and nothing else.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-data") {
    const fs::path folder = fs::absolute(argv[2]);
    std::cout << Data().source() << "\n";
    Data().copyTo(folder);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
