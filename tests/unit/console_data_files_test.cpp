#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "dos/files.h"
#include "dos/text_items.h"
#include "support/fixture.h"
#include "support/screen_text.h"

namespace lw::test {
namespace {

namespace fs = std::filesystem;

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The bytes this process has read so far, from any file.
std::uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

// Only a regular file, once links are followed, is a data file; anything else
// fails at once with the system's words for it, and nothing is left open.
TEST(DataFiles, AnythingButARegularFileFailsWithItsCause) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "Not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "Not a regular file"},
      {"a link to /dev/tty", [](const fs::path& p) { fs::create_symlink("/dev/tty", p); },
       "Not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
      {"a dangling link", [](const fs::path& p) { fs::create_symlink("gone/target", p); },
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    for (const std::string name : {"LANWEV.INX", "LANWEV.DTA"}) {
      SCOPED_TRACE(std::string(c.what) + " as " + name);
      TempFolder folder;
      c.make(folder.path() / name);
      FileChannels files;
      const std::size_t before = OpenDescriptors();
      try {
        if (name == "LANWEV.INX") {
          files.openInput(1, name);
        } else {
          files.openRecords(1, name, 50);
        }
        ADD_FAILURE() << "opened";
      } catch (const ConsoleFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), name + ": " + c.cause);
      }
      EXPECT_FALSE(files.isOpen(1));
      EXPECT_EQ(OpenDescriptors(), before);
      EXPECT_FALSE(fs::exists(folder.path() / "gone"));
    }
  }
}

TEST(DataFiles, AMissingDataFileIsMadeAndARegularOneOpens) {
  TempFolder folder;
  folder.write("real.dta", std::string(50, 'r'));
  fs::create_symlink("real.dta", folder.path() / "LINK.DTA");
  FileChannels files;
  files.openRecords(1, "LINK.DTA", 50);  // a link to a regular file is one
  EXPECT_EQ(files.readRecord(1, 1), std::string(50, 'r'));
  files.openRecords(2, "NEW.DTA", 50);
  EXPECT_EQ(fs::file_size(folder.path() / "NEW.DTA"), 0u);
}

// Hands out the bytes of a text a few at a time, as a slow file would.
ByteSource Trickle(std::string text, std::size_t step) {
  return
      [text = std::move(text), step, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({step, size, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return n;
      };
}

struct Read {
  std::size_t position;
  std::string item;
  bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(ItemReader& reader) {
  std::vector<Read> out;
  while (!reader.atEnd() && !reader.onlyBlanksRemain()) {
    const std::size_t position = reader.position();
    out.push_back({position, reader.readItem()});
  }
  out.push_back({reader.position(), reader.atEnd() ? "<end>" : "<blanks>"});
  return out;
}

// Read as a stream, in pieces of any size, a file gives the same items at the
// same positions as when it is held whole.
TEST(IndexStream, ReadsAsTheWholeTextReads) {
  const std::vector<std::string> texts = {
      "Faith|1|2\r\nHope|3|4\r\n",
      "Hope, Faith|120|131\r\n\r\n  \r\n",
      "\"Comma, Name\"  ,next\r\n\"Two\r\nlines\" x\r\n",
      std::string(" \t\0lead\n\rin\nside\r\n", 19),
      "tail\r\n\x1a more|1|1\r\n",
      "blanks after\r\n   \t ",
      "\"unclosed\r\nto the end",
      "x\r",
      "\n\r\n\r\n",
      "",
      ",,,",
      "\"q\"\r\n\"r\"  \r\n\"s\"t",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    ItemReader whole(text);
    const std::vector<Read> expected = ReadAll(whole);
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
      ItemReader stream(Trickle(text, step));
      EXPECT_EQ(ReadAll(stream), expected) << "in pieces of " << step;
    }
  }
}

TEST(IndexStream, AnEntryKeepsItsFirst64KiBAndTheRestIsPassed) {
  const std::size_t length = 8 << 20;
  std::size_t given = 0;
  const std::string after = ",Hope|1|2\r\n";
  ItemReader reader([&](char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, length + after.size() - given);
    for (std::size_t i = 0; i < n; ++i, ++given)
      buffer[i] = given < length ? 'a' : after[given - length];
    return n;
  });
  const std::string first = reader.readItem();
  EXPECT_EQ(first.size(), ItemReader::kMaxItemLength);
  EXPECT_EQ(first.find_first_not_of('a'), std::string::npos);
  EXPECT_EQ(reader.readItem(), "Hope|1|2");
  EXPECT_TRUE(reader.atEnd());
}

// Past its limits a reader fails at once, saying which limit; within them,
// or past them after the end (a byte 26), it reads as without them.
TEST(IndexStream, AReaderPastItsLimitsFailsSayingWhich) {
  struct Case {
    const char* what;
    std::string text;
    std::string failure;  // empty: every item is read
  };
  const ItemLimits limits{64, 8};
  const std::vector<Case> cases = {
      {"within both", "Fa|1|2\r\nHo|3|4\r\n", ""},
      {"an entry of 8 bytes", "12345678,x\r\n", ""},
      {"an entry of 9 bytes", "a,123456789\r\n",
       "entry 2 is longer than 8 bytes, the most an entry holds"},
      {"blanks and NUL bytes before an entry", std::string(40, ' ') + std::string(10, '\0') + "x",
       ""},
      {"65 bytes", std::string(65, ' '), "longer than 64 bytes, the most that is read of it"},
      {"a byte 26 before the limit", "x\r\n\x1a" + std::string(100, 'y'), ""},
  };
  for (const Case& c : cases) {
    for (const std::size_t step : {std::size_t{1}, std::size_t{1000}}) {
      SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(step));
      ItemReader reader(Trickle(c.text, step), limits);
      try {
        while (!reader.atEnd() && !reader.onlyBlanksRemain()) reader.readItem();
        EXPECT_EQ(c.failure, "");
      } catch (const ItemLimitExceeded& e) {
        EXPECT_EQ(e.what(), c.failure);
      }
    }
  }
}

// A sparse 1 TiB index (NUL bytes, which a reader passes over as blanks) is a
// file error at once, with the cause named; the next place is looked in.
TEST(IndexStream, AHugeIndexIsAFileErrorAtOnce) {
  BrowserRig rig;
  rig.data("", Record("In the beginning"));
  fs::resize_file(rig.folder.path() / "LANWEV.INX", std::uintmax_t{1} << 40);
  const std::uint64_t before = BytesRead();
  rig.run();
  EXPECT_LT(BytesRead() - before, 2u << 20) << "bytes read";
  EXPECT_EQ(rig.text(1, 1, 52), kFileDeviceMessage);
  ASSERT_EQ(rig.browser.failures.causes().size(), 1u);
  EXPECT_EQ(rig.browser.failures.causes().front(),
            "LANWEV.INX: longer than 1048576 bytes, the most that is read of it");
}

// A 100 MB index: the browser reads its 200 topics and stops, reading little
// more than those entries.
TEST(IndexStream, TheBrowserReadsNoFurtherThanThe200thEntry) {
  BrowserRig rig;
  std::string index;
  for (int i = 1; i <= 201; ++i) index += IndexLine("Topic " + std::to_string(i), i, i);
  rig.data(index, Record("In the beginning"));
  fs::resize_file(rig.folder.path() / "LANWEV.INX", 100 << 20);
  const std::uint64_t before = BytesRead();
  rig.run();
  const std::uint64_t read = BytesRead() - before;
  EXPECT_EQ(rig.browser.topicCount, 200);
  EXPECT_EQ(rig.browser.topics[200].name, "Topic 200");
  EXPECT_LT(read, 1u << 20) << "bytes read";
}

}  // namespace
}  // namespace lw::test
