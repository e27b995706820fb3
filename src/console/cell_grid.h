#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lw {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One character cell of the PC text screen: a code page 437 byte and an
// attribute byte (background * 16 + foreground, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// The 80 x 25 text screen as a plain value; rows and columns count from 1.
class CellGrid {
 public:
  Cell& at(int row, int column);
  const Cell& at(int row, int column) const;

  // The character bytes of one row, 80 of them.
  std::string rowText(int row) const;
  // The bytes of columns first..last of one row.
  std::string text(int row, int first, int last) const;

  void fill(Cell cell);

  bool operator==(const CellGrid&) const = default;

 private:
  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
};

// Where the terminal shows its cursor; hidden except while a line is typed.
struct CursorState {
  int row = 1;
  int column = 1;
  bool visible = false;
  bool operator==(const CursorState&) const = default;
};

inline std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 0x0f) << 4) | (foreground & 0x0f));
}

}  // namespace lw
