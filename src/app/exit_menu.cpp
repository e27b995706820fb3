/*
 * Shows the exit menu until Esc leads back to the topic list or a listed letter ends the state
 * loop. L, R and H launch a program; E shows the farewell screen and ends the console with status
 * 0.
 */
#include <cstring>

#include "app/browser.h"
#include "screen/framed_window.h"

namespace lw {

State Browser::ExitMenu() {
  for (;;) {
    con.colour(15, 0);
    ClearRow25();
    con.locate(25, 18);
    con.write("Press  ESC  to return to Lanternweaver Program.");
    DrawMenuBar(5);
    pendingKey = con.waitKey();
    if (IsChar(pendingKey, kEsc)) return State::ReturnToTopics;
    // The length is tested first, so an empty key is never indexed; an unlisted key draws the menu
    // again.
    if (pendingKey.size() != 1 || std::strchr("LRHElrhe", pendingKey[0]) == nullptr) continue;
    switch (pendingKey[0]) {
      case 'L':
      case 'l':
        con.launch("VORDA.EXE", failures);
        return State::Ended;
      case 'R':
      case 'r':
        con.launch("LANWEV.EXE", failures);
        return State::Ended;
      case 'H':
      case 'h':
        con.launch("KESMA.EXE", failures);
        return State::Ended;
      // E and e are the letters left for this case.
      default:
        Farewell();
        return State::Ended;
    }
  }
}

void Browser::Farewell() {
  con.colour(scheme.normalFg, scheme.barFg);
  con.clearScreen();
  // The texts below sit on rows 11 and 13, inside this window's rows 10 to 14, so move them
  // together.
  FramedWindow(con, WindowSpec{10, 10, 70, 14, "", 2, 1, 15, 0, 0});
  con.locate(11, 17);
  con.colour(12, 0);
  con.write("Thank you for using   M E R I D A L U X!");
  con.locate(13, 12);
  con.colour(14, 0);
  con.write(VersionNotice());
  con.colour(7, 0);
  con.locate(24, 1);
  // Set before the console ends, so that RunFrom's result agrees with the status passed on.
  exitCode = 0;
  con.end(exitCode);
}

std::string VersionNotice() {
  // LANWEV_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
  return "Lanternweaver version " LANWEV_VERSION ", scripture by topic";
}

}  // namespace lw
