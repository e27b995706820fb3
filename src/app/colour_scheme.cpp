/*
 * Supplies the fixed colours and menu labels, both read by position.
 */
#include "app/colour_scheme.h"

namespace lw {

ColourScheme ChooseColourScheme(bool monochrome) {
  // Differs from the colour set only in listBg, textFg and paneBg.
  if (monochrome) return ColourScheme{0, 2, 15, 0, 14, 2, 0};
  return ColourScheme{0, 2, 15, 4, 14, 11, 1};
}

MenuLabels TakeMenuLabels() {
  return MenuLabels{"",           "New topic", "Save to diskfile", "Print Scriptures", "Quit",
                    "Lumenquest", "Rootframe", "Harrowdeck",       "Exit to DOS"};
}

}  // namespace lw
