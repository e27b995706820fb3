/*
 * Runs the printer against real files, device nodes, FIFOs and shell scripts that take the place
 * of lp, and checks the bytes that arrive, the failure texts and how long a failure takes.
 * PrinterRig supplies a temporary current folder and the wait callback that a SystemPrinter is
 * built with; SpoolerRig adds a script folder at the front of PATH. A print-out is one or more
 * writes closed by finished, and without a device it is finished that starts the spooler. What the
 * scripts did is read back from files they leave in the temporary folder.
 */
#include "terminal/system_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "console/backend.h"
#include "dos/failure.h"
#include "support/fixture.h"
#include "terminal/signals.h"

namespace lw {
namespace {

using test::EnvVar;
using test::TempFolder;
using test::TerminationStatus;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The figure is also quoted in the expected texts ("no response for 300 ms"), so a change here
// must be made there too.
constexpr milliseconds kShortStall{300};

// The printer as the terminal backend has it: the terminal's signals are
// watched (SIGPIPE ignored), and one that ends the program ends a wait.
struct PrinterRig {
  // The printer's wait refers back to this rig, so the rig has to be declared before the printer
  // and outlive it.
  SystemPrinter printer(std::optional<std::filesystem::path> device,
                        milliseconds stall = kShortStall) {
    return SystemPrinter(std::move(device), wait(), stall);
  }
  // A number of 0 means no ending signal and the wait goes on; SIGTERM (15) is thrown as status
  // 143.
  SystemPrinter::Wait wait() {
    return WaitOn(signals, [this] {
      if (const int n = signals.take().terminate) throw ProgramTerminated{128 + n};
    });
  }
  std::filesystem::path fifo() const {
    const auto path = folder.path() / "fifo";
    // mkfifo refuses a name that exists, so a rig can make its FIFO once.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  // The failure text of a call that must fail, and how long it took.
  template <typename Call>
  std::pair<std::string, milliseconds> failure(Call call) {
    const auto start = Clock::now();
    // A ProgramTerminated is not caught here and passes on to the caller, so an ending signal is
    // not mistaken for a printer failure.
    try {
      call();
      ADD_FAILURE() << "no ConsoleFailure";
    } catch (const ConsoleFailure& e) {
      return {e.what(), std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
    }
    // Reached when the call threw nothing; the empty text then fails the caller's comparison as
    // well.
    return {"", {}};
  }

  SignalWatch signals;
  TempFolder folder;
};

TEST(SystemPrinter, AFileIsOpenedForEachPrintOutAndMadeAgainWhenRemoved) {
  PrinterRig rig;
  const auto path = rig.folder.write("lpt1.txt", "earlier\r\n");
  SystemPrinter printer = rig.printer(path);
  printer.write("one\r\n");
  printer.write("two\f");
  printer.finished();
  EXPECT_EQ(rig.folder.read("lpt1.txt"), "earlier\r\none\r\ntwo\f");
  // The print-out was finished before the rename, so "three" must open lpt1.txt anew and not
  // follow the old file to kept.txt.
  std::filesystem::rename(path, rig.folder.path() / "kept.txt");
  printer.write("three\f");
  printer.finished();
  std::filesystem::remove(path);
  printer.write("four\r\n");
  std::filesystem::remove(path);  // within a print-out the open file takes the rest
  printer.write("five\f");
  printer.finished();
  // "four" and "five" went to the removed file; had the second write opened the path again, the
  // file would be back.
  EXPECT_FALSE(std::filesystem::exists(path));
  printer.write("six\f");
  printer.finished();
  EXPECT_EQ(rig.folder.read("kept.txt"), "earlier\r\none\r\ntwo\f");
  EXPECT_EQ(rig.folder.read("lpt1.txt"), "six\f");
}

TEST(SystemPrinter, ADeviceThatFailsSaysWhyInTheSystemsWords) {
  PrinterRig rig;
  // The relative path is looked up in the temporary folder, which is the current one; /dev/full is
  // the Linux device that refuses writes as if the disk were full.
  const struct {
    const char* device;
    const char* message;
  } cases[] = {
      {"missing/folder/lpt1", "missing/folder/lpt1: No such file or directory"},
      {"/dev/full", "/dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    SystemPrinter printer = rig.printer(std::filesystem::path(c.device));
    EXPECT_EQ(rig.failure([&] { printer.write("x"); }).first, c.message);
    // finished must not throw after a failed write, and it leaves the printer ready to try the
    // device again.
    printer.finished();
    EXPECT_EQ(rig.failure([&] { printer.write("x"); }).first, c.message);  // and the next time
  }
}

TEST(SystemPrinter, TheVariableNamesTheDevice) {
  PrinterRig rig;
  const EnvVar named("LANWEV_PRINTER", (rig.folder.path() / "out.prn").string());
  SystemPrinter printer = SystemPrinter::FromEnvironment(rig.wait());
  printer.write("abc");
  // Read without a call to finished, so the bytes must have reached the file when write returns.
  EXPECT_EQ(rig.folder.read("out.prn"), "abc");
}

TEST(SystemPrinter, AFifoThatTakesNothingHasFailedAfterTheStallLimit) {
  const std::string big(1 << 20, 'x');  // more than any pipe holds
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a reader that stops reading" : "no reader");
    PrinterRig rig;
    const auto fifo = rig.fifo();
    // A non-blocking open for reading succeeds without a writer. The end is then held but not
    // read, so the pipe fills up; with -1 nobody holds it.
    const int held = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    SystemPrinter printer = rig.printer(fifo);
    const auto [message, took] = rig.failure([&] { printer.write(big); });
    EXPECT_EQ(message, fifo.string() + ": no response for 300 ms");
    // The lower bound shows that the limit was waited out, the upper one (1000 ms) that the wait
    // did not start over.
    EXPECT_GE(took, kShortStall);
    EXPECT_LT(took, kShortStall + milliseconds(700));
    if (held >= 0) ::close(held);
  }
}

TEST(SystemPrinter, AFifoWhoseReaderHasGoneIsABrokenPipe) {
  PrinterRig rig;
  const auto fifo = rig.fifo();
  // The reader must be there before the first write, so that "taken" succeeds and the next write
  // is the one that meets the closed end.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  SystemPrinter printer = rig.printer(fifo);
  printer.write("taken");
  ::close(reader);
  EXPECT_EQ(rig.failure([&] { printer.write("lost"); }).first, fifo.string() + ": Broken pipe");
}

TEST(SystemPrinter, APrinterThatKeepsTakingSlowlyKeepsWorking) {
  PrinterRig rig;
  const auto fifo = rig.fifo();
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // Linux gives a pipe 65536 bytes by default, which would swallow the 30000-byte job at once and
  // leave nothing to wait for.
  ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
  std::string job;
  for (int i = 0; job.size() < 30000; ++i) job += std::to_string(i) + "\r\n";
  std::string got;
  std::thread slowReader([&] {  // a page every 150 ms: the whole job takes over a second
    char page[4096];
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < giveUp) {
      std::this_thread::sleep_for(milliseconds(150));
      const ssize_t n = ::read(reader, page, sizeof page);
      // A read of 0 before the first byte means that the printer has not opened the FIFO yet; -1
      // means that it is empty for now. Both are tried again.
      if (n == 0 && !got.empty()) return;  // the printer has closed it
      if (n > 0) got.append(page, static_cast<std::size_t>(n));
    }
  });
  SystemPrinter printer = rig.printer(fifo);
  const auto start = Clock::now();
  EXPECT_NO_THROW(printer.write(job));
  EXPECT_NO_THROW(printer.finished());
  // Over 600 ms with a limit of 300 ms: the limit counts the time without progress, not the length
  // of the job.
  EXPECT_GT(Clock::now() - start, 2 * kShortStall);
  // The thread fills got without a lock, so it must have ended before the comparison.
  slowReader.join();
  ::close(reader);
  EXPECT_EQ(got, job);
}

// A stand-in for lp on PATH that runs the given shell lines.
class SpoolerRig : public PrinterRig {
 public:
  // PATH was set by the members below before this body runs; the script must be executable to be
  // found as lp.
  explicit SpoolerRig(const std::string& body) {
    const auto lp = folder.write("bin/lp", "#!/bin/sh\n" + body + "\n");
    ::chmod(lp.c_str(), 0755);
  }
  // The job and the arguments of each call, as `keep` stores them.
  static std::string keep(int exitStatus) {
    // The scripts run in the temporary folder, so args and jobs land there. The "--" line closes a
    // job, which makes two jobs distinguishable from one longer one.
    return "echo \"$@\" >> args\ncat >> jobs\necho '--' >> jobs\nexit " +
           std::to_string(exitStatus);
  }
  // Before the first job there is no such file, which counts as no jobs.
  std::string jobs() const {
    return std::filesystem::exists(folder.path() / "jobs") ? folder.read("jobs") : "";
  }
  SystemPrinter spooler() { return SystemPrinter::FromEnvironment(wait(), kShortStall); }

  // The base part is built first, so folder exists when this asks for its path. The system folders
  // stay on PATH because the scripts need cat and sleep.
  EnvVar path{"PATH", (folder.path() / "bin").string() + ":/usr/bin:/bin"};
  // A value from the tester's own environment would send the output to a device and bypass lp.
  EnvVar unset{"LANWEV_PRINTER", std::nullopt};
};

TEST(SystemPrinter, WithoutADeviceEachPrintOutIsOneSpoolerJob) {
  SpoolerRig rig(SpoolerRig::keep(0));
  SystemPrinter printer = rig.spooler();
  printer.write("page one\r\n");
  printer.write("\f");
  EXPECT_EQ(rig.jobs(), "");  // nothing goes out before the print-out is finished
  printer.finished();
  printer.finished();  // an empty print-out sends no job
  printer.write("second\f");
  printer.finished();
  EXPECT_EQ(rig.jobs(), "page one\r\n\f--\nsecond\f--\n");
  // One line for each start of lp: a job sent by the second finished would add a third.
  EXPECT_EQ(rig.folder.read("args"), "-s\n-s\n");
}

TEST(SystemPrinter, ASpoolerThatFailsOrIsMissingSaysWhy) {
  {
    SpoolerRig rig(SpoolerRig::keep(1));
    SystemPrinter printer = rig.spooler();
    printer.write("job");
    EXPECT_EQ(rig.failure([&] { printer.finished(); }).first, "lp: exit status 1");
    // The script reads the whole job before it exits with 1, so the job is stored although the
    // print-out failed.
    EXPECT_EQ(rig.jobs(), "job--\n");
  }
  {
    SpoolerRig rig("exit 0");  // ends without reading a job larger than the pipe
    SystemPrinter printer = rig.spooler();
    printer.write(std::string(1 << 20, 'x'));
    EXPECT_EQ(rig.failure([&] { printer.finished(); }).first, "lp: Broken pipe");
  }
  PrinterRig rig;
  // The bare temporary folder holds no lp, and no system folder is left to find one in.
  const EnvVar path("PATH", rig.folder.path().string());
  const EnvVar unset("LANWEV_PRINTER", std::nullopt);
  SystemPrinter printer = SystemPrinter::FromEnvironment(rig.wait());
  printer.write("job");
  EXPECT_EQ(rig.failure([&] { printer.finished(); }).first, "lp: command not found");
}

// The fake lp that hangs keeps its own process id and that of what it
// started, so the test can tell both were ended, and lp reaped.
constexpr char kHangingSpooler[] = "echo $$ > pid\nsleep 30 &\necho $! > child\nwait";
bool Gone(const TempFolder& folder) {
  const pid_t lp = std::stoi(folder.read("pid"));
  const pid_t child = std::stoi(folder.read("child"));
  // Signal 0 only asks whether the process exists. An ended but unreaped lp would still be found,
  // so it has to be reaped by now.
  if (::kill(lp, 0) == 0 || errno != ESRCH) return false;
  for (int i = 0; i < 100; ++i) {  // the child is reaped by whoever inherits it
    if (::kill(child, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    const std::string state((std::istreambuf_iterator<char>(stat)), {});
    // The state follows the bracketed name, as in "123 (sleep) Z 1". A zombie has ended and merely
    // waits for its parent. The loop allows about a second.
    if (state.find(") Z ") != std::string::npos) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

TEST(SystemPrinter, ASpoolerThatHangsHasFailedAndIsEnded) {
  const struct {
    const char* name;
    std::size_t jobSize;
  } cases[] = {{"never ends", 10}, {"reads nothing", 1 << 20}};
  // The 10 bytes fit in the pipe, so the printer waits for lp to end; the megabyte does not, so it
  // waits while writing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpoolerRig rig(kHangingSpooler);
    SystemPrinter printer = rig.spooler();
    printer.write(std::string(c.jobSize, 'x'));
    const auto [message, took] = rig.failure([&] { printer.finished(); });
    EXPECT_EQ(message, "lp: no response for 300 ms");
    EXPECT_LT(took, kShortStall + milliseconds(700));
    EXPECT_TRUE(Gone(rig.folder));
  }
}

TEST(SystemPrinter, AnEndingSignalEndsAStalledWait) {
  {
    PrinterRig rig;
    // With the class's own limit rather than the short one, the wait should end through the
    // signal.
    SystemPrinter printer = rig.printer(rig.fifo(), SystemPrinter::kStallLimit);
    std::raise(SIGTERM);  // held until the printer waits
    const auto start = Clock::now();
    EXPECT_EQ(TerminationStatus([&] { printer.write("x"); }), 128 + SIGTERM);
    EXPECT_LT(Clock::now() - start, milliseconds(500));
  }
  SpoolerRig rig(kHangingSpooler);
  SystemPrinter printer = rig.spooler();
  printer.write("job");
  std::thread interrupt([] {  // once lp runs, a Ctrl-C
    // Long enough for the script to store both process ids, which Gone reads, and below the 300 ms
    // at which the stall itself would fail the print-out.
    std::this_thread::sleep_for(milliseconds(200));
    ::kill(::getpid(), SIGINT);
  });
  EXPECT_EQ(TerminationStatus([&] { printer.finished(); }), 128 + SIGINT);
  interrupt.join();
  EXPECT_TRUE(Gone(rig.folder));
}

}  // namespace
}  // namespace lw
