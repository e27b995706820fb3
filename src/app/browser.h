#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/colour_scheme.h"
#include "app/panes.h"
#include "app/passage.h"
#include "console/console.h"
#include "console/failure_log.h"
#include "console/keys.h"
#include "dos/files.h"
#include "format/index_entry.h"

namespace lw {

// Rows 1 to 200; row 0 is unused. Rows above the topic count are empty.
using TopicTable = std::array<TopicEntry, kMaxTopics + 1>;

// The places the browser can be in. Each is a loop of its own; it ends by
// naming the next one, and nothing returns to the state that left.
enum class State {
  DataLocation,     // find and read the data files, draw the start screen
  TopicLoop,        // selecting a topic
  StartTopic,       // the bar moved to the topic named on the command line, and Return
  LoadPassage,      // read the chosen topic's records, show the first page
  CommandLoop,      // viewing a passage
  ReturnToTopics,   // back to the topic list
  PrintTopic,       // printing
  SaveTopic,        // saving
  ExitMenu,         // the exit menu
  FileDeviceError,  // the file/device error handler
  PrinterError,     // the printer error handler
  Ended,
};

enum class ErrorHandler { FileDevice, Printer };

inline constexpr int kFileChannel1 = 1;  // the index file, then the data file
inline constexpr int kFileChannel2 = 2;  // a save file

inline constexpr char kIndexFileName[] = "LANWEV.INX";
inline constexpr char kDataFileName[] = "LANWEV.DTA";
inline constexpr char kTopicStatusLine[] =
    "Use cursor keys to select topic then press Return or press ESC to quit.";

// The line on the farewell box that names the program and its version.
std::string VersionNotice();

// The browser: all of the program's state, and the loop of states that runs it.
class Browser {
 public:
  explicit Browser(Console& console);

  // Start-up, then the loop of states until the program ends. Returns the exit code.
  int Run();
  // The loop of states from `first`; for tests that set the state up themselves.
  int RunFrom(State first);

  // The program's state. Tests read it; only the browser's own steps write it.
  Console& con;
  ColourScheme scheme{};
  MenuLabels menuLabels{};
  ErrorHandler activeHandler = ErrorHandler::FileDevice;

  // The places the data-location step looks in, in this order.
  enum class DataPlace { First, DriveB, Prompt };
  // The prefix looked in first, in place of the current folder ("" for it):
  // a folder named on the command line, ending in "/".
  std::string dataFolder;
  // Where the data-location step starts looking. A place whose data files
  // fail to open or read is passed over from then on.
  DataPlace firstPlace = DataPlace::First;
  std::string dataPath;
  TopicTable topics{};
  std::int16_t topicCount = 0;

  PassageBuffer passage;
  std::int16_t endLine = 1;
  std::int16_t referenceCount = 0;
  std::int16_t bottomLine = kPaneRows;

  std::int16_t currentRow = kPaneTop;
  std::int16_t currentTopic = 1;
  KeyString pendingKey;
  // The topic to show once the index is read (--topic), as the index names
  // it; empty when none is, and once it has been shown.
  std::string startTopic;

  int exitCode = 0;

  // The causes of this run's failures, for standard error at the end.
  FailureLog failures;
  // The topic index as it was read: a save never writes into it.
  std::optional<FileIdentity> indexFile;

  // Shared steps.
  void ClearRow1();
  void ClearRow25();
  // The topic's entry, or an empty one for an index outside the table.
  const TopicEntry& Topic(int index) const;

 private:
  State Enter(State state);

  // Start-up and data files.
  void StartUp();
  State DataLocation();
  DataPlace LocateData();
  void LoadTopicIndex();
  void OpenDataFile();
  void DrawStartScreen();
  void Restart();

  // Error handlers.
  State FileDeviceErrorHandler();
  State PrinterErrorHandler();

  // Topic list: a key changes the bar's row and topic, then the change is drawn.
  State TopicLoop();
  State StartTopic();
  int TopIndex() const;
  ListChange TopicKey(int scanCode);
  ListChange MoveBar(int step);
  ListChange NewListPage(int first, int bar);
  void ShowListChange(const ListChange& change);
  void DrawBar();
  void UnHighlight(const BarPlace& place);
  void ClearList();
  void DrawNamesFrom(int first);
  void WriteName(int row, int topicIndex);

  // Passage and scripture pane: a key changes `bottomLine`, then the change is drawn.
  State LoadPassage();
  PaneChange FirstPage();
  PaneChange NewPanePage(int first);
  int PageBottom(int first) const;
  PaneChange ScrollKey(int scanCode);
  void ShowPaneChange(const PaneChange& change);
  void DrawLine(int index, int row);
  void DrawPage(int first);
  void CountLine();
  void ClearPane();

  // Command bar.
  State CommandLoop();
  State ReturnToTopics();
  void DrawMenuBar(int firstLabel);

  // Printing, saving, leaving.
  State PrintTopic();
  void PrintHeader();
  void PrintPassageLine(const std::string& line);
  State SaveTopic();
  State ExitMenu();
  void Farewell();
};

}  // namespace lw
