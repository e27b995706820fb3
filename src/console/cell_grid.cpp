/*
 * Maps screen positions counted from 1 onto one flat array of cells, through which text is read
 * back and the screen filled.
 */
#include "console/cell_grid.h"

#include <cassert>

namespace lw {

Cell& CellGrid::at(int row, int column) {
  assert(row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns);
  // Rows lie end to end: row 2, column 1 is cell 80.
  return cells_[(row - 1) * kScreenColumns + (column - 1)];
}

const Cell& CellGrid::at(int row, int column) const {
  assert(row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns);
  return cells_[(row - 1) * kScreenColumns + (column - 1)];
}

std::string CellGrid::rowText(int row) const {
  return text(row, 1, kScreenColumns);
}

std::string CellGrid::text(int row, int first, int last) const {
  std::string out;
  // A first column beyond the last gives an empty string.
  for (int c = first; c <= last; ++c) out.push_back(static_cast<char>(at(row, c).ch));
  return out;
}

void CellGrid::fill(Cell cell) {
  cells_.fill(cell);
}

}  // namespace lw
