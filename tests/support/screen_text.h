#pragma once

#include <string>

#include "console/cell_grid.h"

namespace lw::test {

// The message of the file/device error handler, as it starts row 1.
inline const std::string kFileDeviceMessage =
    "File device error... check, press Esc and try again!";

// A row as printable text: bytes 0 and 255 as blanks, other bytes outside
// 32..126 as '#'.
std::string Printable(const CellGrid& grid, int row, int first = 1, int last = kScreenColumns);

// One letter a cell for a row's attributes, from a legend like "r=0x47 b=0x1b";
// attributes not in the legend show as '?'.
std::string AttributeMap(const CellGrid& grid, int row, const std::string& legend, int first = 1,
                         int last = kScreenColumns);

// The text padded with blanks to a whole row of 80 characters.
std::string Padded(std::string text);

// Row 1 as the command bar leaves it on an otherwise blank row.
std::string CommandBarRow();

}  // namespace lw::test
