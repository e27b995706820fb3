/*
 * Turns names typed in the DOS manner into paths on the host and checks each result, both directly
 * and by opening the name on a file channel. The expected paths are relative, so these tests
 * depend on TempFolder being the current folder while it lives. Drive letters are looked up
 * through environment variables, and the last test switches the process locale, each for the
 * length of one scope.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "dos/dos_names.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "support/fixture.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

TEST(DosNames, BackslashIsASeparatorAndCaseIsMatchedFolderByFolder) {
  TempFolder folder;
  folder.write("Sub/data/lanwev.inx", "Faith|1|2\r\n");
  EXPECT_EQ(ResolveDosName("SUB\\DATA\\LANWEV.INX"), fs::path("Sub/data/lanwev.inx"));
  EXPECT_EQ(ResolveDosName("sub/Data\\Lanwev.Inx"), fs::path("Sub/data/lanwev.inx"));

  FileChannels files;
  files.openInput(1, "SUB\\DATA\\LANWEV.INX");
  EXPECT_EQ(files.readItem(1), "Faith|1|2");
}

TEST(DosNames, NameFoundAsWrittenIsTakenAsWritten) {
  TempFolder folder;
  folder.write("lanwev.inx", "lower");
  folder.write("LANWEV.INX", "upper");
  // Both spellings exist side by side, so a match blind to case could pick either; the exact
  // spelling has to win.
  EXPECT_EQ(ResolveDosName("LANWEV.INX"), fs::path("LANWEV.INX"));
  EXPECT_EQ(ResolveDosName("lanwev.inx"), fs::path("lanwev.inx"));
}

TEST(DosNames, MissingNameStaysAsWritten) {
  TempFolder folder;
  // Not even the folder exists, so no part can be matched to the disk: only the backslash changes,
  // and the capitals stay.
  EXPECT_EQ(ResolveDosName("NOWHERE\\LANWEV.INX"), fs::path("NOWHERE/LANWEV.INX"));
  FileChannels files;
  EXPECT_THROW(files.openInput(1, "NOWHERE\\LANWEV.INX"), ConsoleFailure);
}

TEST(DosNames, DriveLetterStandsForTheFolderInItsVariable) {
  TempFolder folder;
  folder.write("drive/Topics/lanwev.inx", "x");
  EnvVar driveB("LANWEV_DRIVE_B", (folder.path() / "drive").string());
  const fs::path expected = folder.path() / "drive" / "Topics" / "lanwev.inx";
  EXPECT_EQ(ResolveDosName("B:TOPICS\\LANWEV.INX"), expected);
  // The backslash after the colon means the root of the drive's folder, not the root of the host's
  // file system.
  EXPECT_EQ(ResolveDosName("b:\\topics\\LANWEV.INX"), expected);
  EXPECT_EQ(ResolveDosName("B:"), folder.path() / "drive");
}

TEST(DosNames, DriveWithoutAFolderIsNotReady) {
  TempFolder folder;
  {
    // A variable that is set but empty counts as no drive, just like one that is not set at all.
    EnvVar driveB("LANWEV_DRIVE_B", std::string());
    EXPECT_THROW(ResolveDosName("B:LANWEV.INX"), ConsoleFailure);
  }
  EnvVar driveX("LANWEV_DRIVE_X", std::nullopt);
  EXPECT_THROW(ResolveDosName("X:LANWEV.INX"), ConsoleFailure);
  FileChannels files;
  EXPECT_THROW(files.openInput(1, "X:LANWEV.INX"), ConsoleFailure);
  // A failed open must leave the channel free for the next one.
  EXPECT_FALSE(files.isOpen(1));
}

// A name typed in code page 437 is spelt in the locale's own character set;
// what that set lacks, and every byte under the C locale, stays as it is.
TEST(DosNames, ANameIsSpeltInTheLocalesCharacterSet) {
  {
    const ScopedLocale plain(LC_CTYPE, "C");
    EXPECT_EQ(ToLocaleName("caf\x82"), "caf\x82");
  }
  if (const ScopedLocale latin1(LC_CTYPE, "en_US.ISO-8859-1"); latin1.ok()) {
    // In code page 437 0x82 is é and 0x91 is æ, which Latin-1 has at 0xE9 and 0xE6. The typed 0xE9
    // is Θ, so it passes through unchanged.
    EXPECT_EQ(ToLocaleName("caf\x82 \x91 \xe9"), "caf\xe9 \xe6 \xe9");  // é, æ; Θ is not Latin-1
  }
  if (const ScopedLocale utf8(LC_CTYPE, "C.UTF-8"); utf8.ok()) {
    EXPECT_EQ(ToLocaleName("caf\x82"), "caf\xc3\xa9");
  }
}

}  // namespace

}  // namespace lw::test
