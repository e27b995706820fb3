/*
 * Runs a browser over two topics and three records, then checks four stretches of the resulting
 * screen: the title, the row under the bar, the second name and the status line.
 */
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

TEST(StartUp, ShowsTitleBarNamesAndStatusLine) {
  BrowserRig rig;
  rig.data(IndexLine("Faith", 1, 2) + IndexLine("Hope", 3, 3), Record("x") + Record("y") + Record("z"));
  rig.run();
  EXPECT_EQ(Printable(rig.console.grid(), 2, 33, 47), " LANTERNWEAVER ");
  EXPECT_EQ(Printable(rig.console.grid(), 4, 2, 22), " Faith               ");
  EXPECT_EQ(Printable(rig.console.grid(), 5, 3, 6), "Hope");
  EXPECT_EQ(Printable(rig.console.grid(), 25, 6, 76),
            "Use cursor keys to select topic then press Return or press ESC to quit.");
}

}  // namespace
}  // namespace lw::test
