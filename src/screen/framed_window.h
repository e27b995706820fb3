#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace lw {

// The arguments of one FramedWindow call. The rectangle is the interior; the
// frame stands one cell outside it. Only the low 8 bits of each number count.
struct WindowSpec {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::string title;
  std::int16_t frameType = 0;  // 0 none, 1 single, 2 double, 3 single/double, other: double/single
  std::int16_t effects = 0;    // bit 0: grow from the centre; 2 or more: drop shadow
  std::int16_t foreground = 7;
  std::int16_t background = 0;
  std::int16_t page = 0;
};

// Paints a window straight into the console's cell grid; the console's
// position and colour stay as they were. Each step of the opening effect is
// shown for a moment so the box is seen to grow.
void FramedWindow(Console& console, const WindowSpec& window);

}  // namespace lw
