#pragma once

#include <cstdint>

#include "console/cell_grid.h"

namespace lw {

// Move the rectangle's rows up or down by `lines`; freed rows become blanks
// in the attribute the region's top-left cell had. `lines` 0 blanks the whole
// region. Only the low 8 bits of each argument count.
void ScrollRegionUp(CellGrid& grid, std::int16_t left, std::int16_t top, std::int16_t right,
                    std::int16_t bottom, std::int16_t lines);
void ScrollRegionDown(CellGrid& grid, std::int16_t left, std::int16_t top, std::int16_t right,
                      std::int16_t bottom, std::int16_t lines);

}  // namespace lw
