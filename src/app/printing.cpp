/*
 * Prints the loaded passage without its end line, repeating the topic header on each new page. Esc
 * is polled before each line, and the console also delivers an abandoned print-out as an Esc here.
 */
#include "app/browser.h"

namespace lw {

void Browser::PrintHeader() {
  con.printerTab(10);
  con.printerWrite("Topic:  " + Topic(currentTopic).name);
  con.printerLineEnd();
}

void Browser::PrintPassageLine(const std::string& line) {
  con.printerTab(15);
  con.printerWrite(line);
  con.printerLineEnd();
}

State Browser::PrintTopic() {
  activeHandler = ErrorHandler::Printer;
  std::int16_t pageLineCount = 2;
  std::int16_t referenceNumber = 0;
  con.colour(14, 0);
  ClearRow1();
  PrintHeader();
  con.printerLineEnd();
  con.locate(1, 1);
  con.write("Press Esc to abort printing.", LineEnd::End);
  con.colour(2, 0);
  const int last = endLine - 1;
  for (int i = 1; i <= last; ++i) {
    if (IsChar(con.pollKey(), kEsc)) break;
    std::string line = passage.line(i);
    if (HoldsMarker(line)) {
      ++referenceNumber;
      con.locate(1, 50);
      con.write("Printing Scripture number ");
      con.writeNumber(referenceNumber, LineEnd::End);
      con.printerLineEnd();
      ++pageLineCount;
      // Pages break only at a reference, so a long text may run past 53. A count of 53 becomes 54
      // with the blank line and starts a new page.
      if (pageLineCount > 53) {
        con.printerWrite("\f");
        PrintHeader();
        con.printerLineEnd();
        pageLineCount = 0;
      }
      line = WithoutMarker(std::move(line));
    }
    PrintPassageLine(line);
    ++pageLineCount;
  }
  con.printerWrite("\f");
  // Reached after Esc too: it resets the console's abandoned state, without which later print-outs
  // would be dropped.
  con.printerFinished();
  ClearRow1();
  activeHandler = ErrorHandler::FileDevice;
  return State::CommandLoop;
}

}  // namespace lw
