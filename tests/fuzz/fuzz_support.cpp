/*
 * Shared groundwork for the fuzz targets: it cuts the input into numbers, strings and keys, puts
 * the data files where the browser looks for them, runs a session and checks the screen. Reads go
 * through one position that moves forward, so the order of a target's calls is its input format.
 * The data files must be written before a session runs. A broken property ends the process through
 * Require.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lw::fuzz {
namespace {

// Moves the whole process into a new folder and changes its environment, so one object serves the
// entire run.
class FuzzFolder {
 public:
  FuzzFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string; the path is copied
    // only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "lanwev-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
    ::setenv("LANWEV_DRIVE_B", "", 1);
    ::unsetenv("LANWEV_PRINTER");
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  void write(const char* name, std::string_view bytes) const {
    // Truncating matters because the same two files are reused for each input; a shorter one must
    // not keep the tail of the last.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

std::uint8_t Bytes::byte() {
  // Past the end this gives 0 and the position stays put, so a short input still yields a value
  // for each field.
  return pos_ < size_ ? data_[pos_++] : 0;
}

std::int16_t Bytes::int16() {
  // Two statements fix the reading order, low byte first: fe ff becomes 0xfffe, which is -2.
  const unsigned low = byte();
  const unsigned high = byte();
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::string Bytes::take(std::size_t count) {
  // Cuts the count to what is left, so rest() can simply ask for the full size.
  const std::size_t n = std::min(count, size_ - std::min(pos_, size_));
  std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return out;
}

std::string Bytes::rest() {
  return take(size_);
}

void WriteDataFiles(std::string_view index, std::string_view records) {
  // Built on the first call and kept for later inputs.
  static const FuzzFolder folder;
  folder.write(kIndexFileName, index);
  folder.write(kDataFileName, records);
}

KeyString BrowsingKey(std::uint8_t byte) {
  switch (byte % 12) {
    case 0:
      return KeyString(1, kReturn);
    case 1:
      return ExtendedKey(scan::kDown);
    case 2:
      return ExtendedKey(scan::kUp);
    case 3:
      return ExtendedKey(scan::kPgDn);
    case 4:
      return ExtendedKey(scan::kPgUp);
    case 5:
      return ExtendedKey(scan::kHome);
    case 6:
      return ExtendedKey(scan::kEnd);
    case 7:
      return "N";
    case 8:
      return KeyString(1, kEsc);
    case 9:
      return "q";
    case 10:
      return ExtendedKey(scan::kLeft);
    default:
      return "x";
  }
}

std::vector<KeyString> AnyKeys(Bytes& in, std::size_t limit) {
  std::vector<KeyString> keys;
  while (!in.empty() && keys.size() < limit) {
    const std::uint8_t b = in.byte();
    // From 0xf0 up a key uses two bytes; if the input ends between them, the scan code is 0. The
    // limit counts keys, not bytes.
    keys.push_back(b < 0xf0 ? KeyString(1, static_cast<char>(b)) : ExtendedKey(in.byte()));
  }
  return keys;
}

void Session::run() {
  try {
    browser.Run();
    // Reached only when Run returns by itself; running out of keys leaves the flag false.
    ended = true;
  } catch (const ScriptExhausted&) {
  }
}

bool HasConsoleControl(std::string_view text) {
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if ((ch >= 7 && ch <= 13) || ch == 21 || (ch >= 28 && ch <= 31)) return true;
  }
  return false;
}

void RequireFramesIntact(const CellGrid& grid) {
  // The left pane spans columns 1 to 23, the right one 25 to 80.
  for (const int left : {1, 25}) {
    const int right = left == 1 ? 23 : 80;
    Require(grid.at(3, left).ch == 213 && grid.at(3, right).ch == 184 &&
                grid.at(24, left).ch == 212 && grid.at(24, right).ch == 190,
            "the pane corners stay whole");
    for (int row = 4; row <= 23; ++row) {
      Require(grid.at(row, left).ch == 179 && grid.at(row, right).ch == 179,
              "the pane sides stay whole");
    }
    for (int column = left + 1; column < right; ++column) {
      Require(grid.at(24, column).ch == 205, "the pane bottoms stay whole");
    }
  }
  for (int row = 3; row <= 24; ++row) Require(grid.at(row, 24).ch == ' ', "column 24 stays blank");
  Require(grid.text(2, 32, 48) == "\x10 LANTERNWEAVER \x11", "the title bar stays whole");
}

}  // namespace lw::fuzz
