#include "console/system_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "console/failure.h"
#include "support/fixture.h"

namespace lw {
namespace {

using test::EnvVar;
using test::TempFolder;

TEST(SystemPrinter, AFileIsAppendedToAndKeptOpen) {
  TempFolder folder;
  const auto path = folder.write("lpt1.txt", "earlier\r\n");
  SystemPrinter printer(path);
  printer.write("one\r\n");
  std::filesystem::remove(path);  // the open file still takes the bytes
  printer.write("two\f");
  printer.finished();
  EXPECT_FALSE(std::filesystem::exists(path));

  const auto again = folder.write("lpt2.txt", "earlier\r\n");
  SystemPrinter second(again);
  second.write("one\r\n");
  second.finished();
  second.write("two\f");
  EXPECT_EQ(folder.read("lpt2.txt"), "earlier\r\none\r\ntwo\f");
}

TEST(SystemPrinter, ADeviceThatFailsFailsTheWrite) {
  TempFolder folder;
  for (const char* device : {"missing/folder/lpt1", "/dev/full"}) {
    SCOPED_TRACE(device);
    SystemPrinter printer{std::filesystem::path(device)};
    EXPECT_THROW(printer.write("x"), ConsoleFailure);
    EXPECT_THROW(printer.write("x"), ConsoleFailure);  // and again on the next print-out
  }
}

TEST(SystemPrinter, TheVariableNamesTheDevice) {
  TempFolder folder;
  const EnvVar named("LANWEV_PRINTER", (folder.path() / "out.prn").string());
  SystemPrinter printer = SystemPrinter::FromEnvironment();
  printer.write("abc");
  EXPECT_EQ(folder.read("out.prn"), "abc");
}

// A stand-in for lp on PATH that keeps its job and its arguments.
class SpoolerRig {
 public:
  explicit SpoolerRig(int exitStatus) {
    const std::string script = "#!/bin/sh\necho \"$@\" >> \"" + folder.path().string() +
                               "/args\"\ncat >> \"" + folder.path().string() + "/jobs\"\n" +
                               "echo '--' >> \"" + folder.path().string() + "/jobs\"\nexit " +
                               std::to_string(exitStatus) + "\n";
    const auto lp = folder.write("bin/lp", script);
    ::chmod(lp.c_str(), 0755);
  }
  std::string jobs() const {
    return std::filesystem::exists(folder.path() / "jobs") ? folder.read("jobs") : "";
  }

  TempFolder folder;
  EnvVar path{"PATH", (folder.path() / "bin").string() + ":/usr/bin:/bin"};
  EnvVar unset{"LANWEV_PRINTER", std::nullopt};
};

TEST(SystemPrinter, WithoutADeviceEachPrintOutIsOneSpoolerJob) {
  SpoolerRig rig(0);
  SystemPrinter printer = SystemPrinter::FromEnvironment();
  printer.write("page one\r\n");
  printer.write("\f");
  EXPECT_EQ(rig.jobs(), "");  // nothing goes out before the print-out is finished
  printer.finished();
  printer.finished();  // an empty print-out sends no job
  printer.write("second\f");
  printer.finished();
  EXPECT_EQ(rig.jobs(), "page one\r\n\f--\nsecond\f--\n");
  EXPECT_EQ(rig.folder.read("args"), "-s\n-s\n");
}

TEST(SystemPrinter, ASpoolerThatFailsOrIsMissingFailsTheFinish) {
  {
    SpoolerRig rig(1);
    SystemPrinter printer = SystemPrinter::FromEnvironment();
    printer.write("job");
    EXPECT_THROW(printer.finished(), ConsoleFailure);
    EXPECT_EQ(rig.jobs(), "job--\n");
  }
  TempFolder empty;
  const EnvVar path("PATH", empty.path().string());
  const EnvVar unset("LANWEV_PRINTER", std::nullopt);
  SystemPrinter printer = SystemPrinter::FromEnvironment();
  printer.write("job");
  EXPECT_THROW(printer.finished(), ConsoleFailure);
}

}  // namespace
}  // namespace lw
