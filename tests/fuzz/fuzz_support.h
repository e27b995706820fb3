#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/browser.h"
#include "console/console.h"
#include "console/memory_backend.h"

namespace lw::fuzz {

// Stops the run with a message when a property does not hold; libFuzzer
// keeps the input that did it.
void Require(bool holds, const char* what);

// The input, read from the front.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t byte();
  std::int16_t int16();
  std::string take(std::size_t count);
  std::string rest();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Writes the two data files into the fuzzer's own folder, which is the
// current folder for the whole run (drive B: switched off).
void WriteDataFiles(std::string_view index, std::string_view records);

// The browser keys a fuzz input can press, one per byte.
KeyString BrowsingKey(std::uint8_t byte);
// Any key string: a byte below 0xf0 is that character, others start an
// extended key whose scan code is the next byte.
std::vector<KeyString> AnyKeys(Bytes& in, std::size_t limit);

// A browser over the memory backend, run from start-up until its keys run out.
struct Session {
  Session() : console(backend), browser(console) {}
  void run();

  MemoryBackend backend;
  Console console;
  Browser browser;
  bool ended = false;
};

// True when the text holds a byte the console acts on instead of showing it
// (bell, backspace, tab, line feed, home, clear screen, carriage return,
// cursor moves): such text may write anywhere on the screen.
bool HasConsoleControl(std::string_view text);

// Frames, column 24 and the title bar stand as start-up drew them.
void RequireFramesIntact(const CellGrid& grid);

}  // namespace lw::fuzz
