/*
 * Drives the program as a loop of states: Enter runs one state's step and the step's result names
 * the next, until Ended stops the loop and the exit code is returned. A ConsoleFailure thrown by a
 * step is logged and becomes one of the two error-handler states. Exceptions of unrelated types
 * pass through to the caller.
 */
#include "app/browser.h"

#include "dos/failure.h"

namespace lw {

Browser::Browser(Console& console) : con(console) {}

int Browser::Run() {
  // Runs outside the loop's try, so a failure thrown here reaches the caller and no error handler
  // sees it.
  StartUp();
  return RunFrom(State::DataLocation);
}

int Browser::RunFrom(State first) {
  State state = first;
  while (state != State::Ended) {
    try {
      state = Enter(state);
    } catch (const ConsoleFailure& failure) {
      failures.add(failure.what());
      // The handler is picked by activeHandler as it stood at the throw, so a step that prints
      // must set it beforehand and reset it afterwards.
      state = activeHandler == ErrorHandler::Printer ? State::PrinterError : State::FileDeviceError;
    }
  }
  return exitCode;
}

State Browser::Enter(State state) {
  switch (state) {
    case State::DataLocation: {
      // Must come first, as it settles dataPath; if it throws, indexFile keeps its earlier value.
      const State next = DataLocation();
      // The index is closed now; which file it was is kept, so that no save
      // can write into it.
      indexFile = IdentityOf(dataPath + kIndexFileName);
      return next;
    }
    case State::TopicLoop:
      return TopicLoop();
    case State::StartTopic:
      return StartTopic();
    case State::LoadPassage:
      return LoadPassage();
    case State::CommandLoop:
      return CommandLoop();
    case State::ReturnToTopics:
      return ReturnToTopics();
    case State::PrintTopic:
      return PrintTopic();
    case State::SaveTopic:
      return SaveTopic();
    case State::ExitMenu:
      return ExitMenu();
    case State::FileDeviceError:
      return FileDeviceErrorHandler();
    case State::PrinterError:
      return PrinterErrorHandler();
    case State::Ended:
      break;
  }
  return State::Ended;
}

const TopicEntry& Browser::Topic(int index) const {
  static const TopicEntry kEmpty{};
  // With 200 topics at most, 0 and 201 both give the shared empty entry.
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
