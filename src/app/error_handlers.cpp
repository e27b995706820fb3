#include "app/browser.h"
#include "dos/failure.h"

namespace lw {

namespace {
void WaitForEsc(Console& con) {
  while (!IsChar(con.waitKey(), kEsc)) {
  }
}
}  // namespace

// A restart begins as the program did: no file open, no topics, no passage,
// and no count line left on row 25 beside the status line drawn anew.
void Browser::Restart() {
  con.files().closeAll();
  ClearRow25();
  topics = TopicTable{};
  topicCount = 0;
  passage.erase();
  activeHandler = ErrorHandler::FileDevice;
}

State Browser::FileDeviceErrorHandler() {
  ClearRow1();
  con.locate(1, 1);
  con.colour(14, 0);
  con.tone(660, 1);
  con.tone(440, 1);
  con.write("File device error... check, press Esc and try again!", LineEnd::End);
  WaitForEsc(con);
  ClearRow1();
  Restart();
  return State::DataLocation;
}

State Browser::PrinterErrorHandler() {
  // The failed print-out is over too; what reached the printer stays there.
  try {
    con.printerFinished();
  } catch (const ConsoleFailure&) {
  }
  ClearRow1();
  con.locate(1, 1);
  con.colour(2, 0);
  con.tone(660, 1);
  con.tone(440, 1);
  con.write("Printer error!  Check status of your printer... then press Esc and try again.",
            LineEnd::End);
  WaitForEsc(con);
  ClearRow1();
  activeHandler = ErrorHandler::FileDevice;
  return State::CommandLoop;
}

}  // namespace lw
