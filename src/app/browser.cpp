#include "app/browser.h"

#include "dos/failure.h"

namespace lw {

Browser::Browser(Console& console) : con(console) {}

int Browser::run() {
  startUp();
  return runFrom(State::DataLocation);
}

int Browser::runFrom(State first) {
  State state = first;
  while (state != State::Ended) {
    try {
      state = enter(state);
    } catch (const ConsoleFailure& failure) {
      failures.add(failure.what());
      state = activeHandler == ErrorHandler::Printer ? State::PrinterError : State::FileDeviceError;
    }
  }
  return exitCode;
}

State Browser::enter(State state) {
  switch (state) {
    case State::DataLocation: {
      const State next = dataLocation();
      // The index is closed now; which file it was is kept, so that no save
      // can write into it.
      indexFile = IdentityOf(dataPath + kIndexFileName);
      return next;
    }
    case State::TopicLoop:
      return topicLoop();
    case State::LoadPassage:
      return loadPassage();
    case State::CommandLoop:
      return commandLoop();
    case State::ReturnToTopics:
      return returnToTopics();
    case State::PrintTopic:
      return printTopic();
    case State::SaveTopic:
      return saveTopic();
    case State::ExitMenu:
      return exitMenu();
    case State::FileDeviceError:
      return fileDeviceError();
    case State::PrinterError:
      return printerError();
    case State::Ended:
      break;
  }
  return State::Ended;
}

const TopicEntry& Browser::topic(int index) const {
  static const TopicEntry kEmpty{};
  if (index < 1 || index > kMaxTopics) return kEmpty;
  return topics[static_cast<std::size_t>(index)];
}

void Browser::ClearRow1() {
  con.locate(1, 1);
  con.write(std::string(kScreenColumns, ' '));
}

void Browser::ClearRow25() {
  con.locate(25, 1);
  con.write(std::string(kScreenColumns, ' '));
}

}  // namespace lw
