/*
 * Fills a temporary folder with regular files, a directory, a pipe and symbolic links, points
 * drive letters through environment variables, and runs FileExists over a table of names.
 * Descriptor counts taken before and after the table show whether a call left something open.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "screen/file_exists.h"
#include "support/fixture.h"

namespace lw::test {
namespace {

// The directory iterator holds a descriptor of its own while it walks, and the count includes it.
// Both calls carry the same extra one, so compare two results rather than reading one as exact.
std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

std::string WithNul(const std::string& name) {
  return name + '\0';
}

TEST(FileExists, OpensForReadingAndLeavesNothingOpen) {
  TempFolder folder;
  folder.write("LANWEV.INX", "x");
  folder.write("lower.txt", "");
  folder.write("drive/ON.B", "b");
  std::filesystem::create_directory(folder.path() / "FOLDER");
  ASSERT_EQ(::mkfifo((folder.path() / "PIPE").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "ZERO");
  std::filesystem::create_symlink("gone", folder.path() / "DANGLING");
  EnvVar driveB("LANWEV_DRIVE_B", (folder.path() / "drive").string());
  EnvVar driveQ("LANWEV_DRIVE_Q", std::string());
  EnvVar driveX("LANWEV_DRIVE_X", std::nullopt);

  struct Case {
    std::string name;
    std::int16_t found;
  };
  // The explicit lengths 15 and 18 keep the bytes after the inner NUL, which a plain literal would
  // drop: 10 + 1 + 4 and 7 + 1 + 10.
  const std::vector<Case> cases = {
      {WithNul("LANWEV.INX"), -1},
      {WithNul("LOWER.TXT"), -1},  // an empty file that can be opened
      {WithNul("MISSING.INX"), 0},
      {WithNul("FOLDER"), 0},
      {WithNul("PIPE"), -1},  // found without being opened, which would wait for a writer
      {WithNul("ZERO"), -1},
      {WithNul("DANGLING"), 0},
      {WithNul("NOPATH\\LANWEV.INX"), 0},
      {WithNul("B:ON.B"), -1},
      {WithNul("B:LANWEV.INX"), 0},
      {WithNul("Q:LANWEV.INX"), 0},  // drive variable empty
      {WithNul("X:LANWEV.INX"), 0},  // drive variable unset
      {std::string("LANWEV.INX\0junk", 15), -1},
      {std::string("MISSING\0LANWEV.INX", 18), 0},  // the name ends at the NUL
  };
  const std::size_t before = OpenDescriptors();
  for (const Case& c : cases) {
    // c_str() stops at the first NUL, so "MISSING\0LANWEV.INX" is traced as MISSING.
    SCOPED_TRACE(c.name.c_str());
    EXPECT_EQ(FileExists(c.name), c.found);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace lw::test
