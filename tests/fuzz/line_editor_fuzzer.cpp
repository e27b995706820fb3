// The line editor and the console's read line with arbitrary keys.
//
// Input: the row and column of the prompt, its length (0 to 99) and its
// bytes, then the keys (a byte, or 0xf0 and above and a scan code for an
// extended key); a Return ends the line if the keys do not.

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/line_editor.h"
#include "fuzz_support.h"

using namespace lw;
using namespace lw::fuzz;

namespace {

// The typing rules: Backspace deletes to the left, Esc erases all, Return
// ends, other characters from 32 up are typed while fewer than 255 stand.
std::string Typed(const std::vector<KeyString>& keys) {
  std::string text;
  for (const KeyString& key : keys) {
    if (key.size() != 1) continue;
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (ch == 13) break;
    if (ch == 8) {
      if (!text.empty()) text.pop_back();
    } else if (ch == 27) {
      text.clear();
    } else if (ch >= 32 && text.size() < 255) {
      text.push_back(key[0]);
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const int row = 1 + in.byte() % 25;
  const int column = 1 + in.byte() % 80;
  std::string prompt = in.take(in.byte() % 100);
  for (char& c : prompt) c = static_cast<char>(32 + static_cast<std::uint8_t>(c) % 95);
  std::vector<KeyString> keys = AnyKeys(in, 1000);
  keys.push_back(KeyString(1, kReturn));
  const std::string expected = Typed(keys);

  LineEditor editor;
  for (const KeyString& key : keys) {
    if (editor.press(key)) break;
    for (std::size_t width : {0u, 1u, 2u, 40u, 80u}) {
      const std::string shown = editor.visible(width);
      Require(width == 0 ? shown.empty() : shown.size() < width,
              "the shown text leaves the typing cell free");
      Require(editor.text().compare(editor.text().size() - shown.size(), shown.size(), shown) == 0,
              "the shown text is the end of the text");
    }
  }
  Require(editor.text() == expected, "the editor follows the typing rules");

  MemoryBackend backend;
  for (const KeyString& key : keys) backend.type(key);
  Console console(backend);
  console.locate(row, column);
  const std::string line = console.readLine(prompt);
  Require(line == expected, "read line returns the typed text");
  Require(console.column() == 1, "read line ends at column 1 of the next row");
  const auto firstReturn =
      std::find(keys.begin(), keys.end(), KeyString(1, kReturn)) - keys.begin();
  Require(backend.keys.size() == keys.size() - static_cast<std::size_t>(firstReturn) - 1,
          "read line stops at the first Return");
  return 0;
}
