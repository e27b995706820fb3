#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lw {

// The seven colour roles, set once at start-up from the display.
struct ColourScheme {
  std::int16_t barFg;
  std::int16_t normalFg;
  std::int16_t listFg;
  std::int16_t listBg;
  std::int16_t accentFg;
  std::int16_t textFg;
  std::int16_t paneBg;
};

ColourScheme ChooseColourScheme(bool monochrome);

// The labels of the command bar (1 to 4) and of the exit bar (5 to 8); index 0 is unused.
using MenuLabels = std::array<std::string, 9>;
MenuLabels TakeMenuLabels();

}  // namespace lw
