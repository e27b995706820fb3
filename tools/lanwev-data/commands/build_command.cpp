/*
 * Compiles a topic list and a Bible's texts into the browser's index and data files. The list is
 * read, parsed and compiled wholly in memory, and only then is the output folder made and the pair
 * written. Each file is first filled under a temporary name and then renamed over the old one.
 * Problems go to standard error with exit status 1, misuse of the command line gives 2, and a
 * summary goes to standard output.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "commands/commands.h"
#include "commands/options.h"
#include "dos/fd.h"
#include "sword/sword_source.h"
#include "text/escaped.h"
#include "writing/compiler.h"
#include "writing/layout.h"

namespace lwd {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "Usage: lanwev-data build TOPICS OUTDIR [--bible MODULE]\n"
    "Compiles the topic list TOPICS into LANWEV.INX and LANWEV.DTA in OUTDIR, with the\n"
    "verse texts of an installed Bible module (default: the King James module,\n"
    "engKJV2006eb). A topic list holds one topic a line, \"Faith|Heb 11:1-6; Rom 10:17\",\n"
    "and under it any sections, \"<Enjoined> Josh 1:9\", each shown under a heading\n"
    "record; \"#\" starts a comment.\n"
    "\n"
    "  -b, --bible MODULE  the Bible module to read: its name or a part of it that\n"
    "                      only it holds, in any case (--bible WEB, --bible kjv)\n";

// A file written under a temporary name beside the one it is to replace,
// and removed unless it is given that name.
class PendingFile {
 public:
  PendingFile(const fs::path& target, const std::string& bytes) : target_(target) {
    // The temporary file sits in the target's own folder because rename() cannot move a file
    // across file systems. mkostemp() replaces the six X's in place, so it needs a string it may
    // write to.
    std::string name =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const lw::Fd file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0) fail();
    // Set only once the file exists, since a name here is what tells the destructor to remove it.
    temporary_ = name;
    try {
      fill(file.get(), bytes);
    } catch (...) {
      ::unlink(temporary_.c_str());  // no destructor runs for this one
      throw;
    }
  }
  ~PendingFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
  // A copy would hold the same temporary name, and whichever was destroyed first would remove the
  // file under the other.
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void giveItsName() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail();
    // With the name cleared, the destructor leaves the finished file alone.
    temporary_.clear();
  }

 private:
  void fill(int fd, const std::string& bytes) const {
    // The mask can be read only by setting it, so it is set to 0 and put back at once. mkostemp()
    // makes files that only their owner can read; with a mask of 022 the mode below becomes 0644,
    // as for an ordinary new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) fail();
    std::string_view rest(bytes);
    while (!rest.empty()) {
      const ssize_t n = ::write(fd, rest.data(), rest.size());
      // A signal may interrupt write() before it takes anything, which is no failure. It may also
      // take only part of the bytes, so the loop goes on with what is left.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail();
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // Some errors show only when the data reaches the disk, and they must be known before the
    // rename replaces the old file.
    if (::fsync(fd) != 0) fail();
  }
  // Reads errno, so it has to be called straight after the system call that failed.
  [[noreturn]] void fail() const {
    throw BuildError(target_.string() + ": cannot be written: " + std::strerror(errno));
  }

  fs::path target_;
  std::string temporary_;
};

// Both files are written whole before either takes its name, so that a
// failure (a full disk) leaves the pair that was there as it was.
void WritePair(const fs::path& folder, const std::string& index, const std::string& data) {
  // If the second file cannot be written, its constructor throws and this one's destructor removes
  // the first temporary file.
  PendingFile indexFile(folder / "LANWEV.INX", index);
  PendingFile dataFile(folder / "LANWEV.DTA", data);
  dataFile.giveItsName();
  indexFile.giveItsName();
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  ParsedOptions options;
  try {
    options = ParseOptions(args, {{"bible", 'b', true}});
  } catch (const UsageError& e) {
    Complain("build: " + std::string(e.what()) + "; see lanwev-data build --help");
    return kUsageStatus;
  }
  // Comes before the operands are counted, so that "build --help" works without any.
  if (AnsweredHelpOrVersion(options, kUsage)) return 0;
  const std::vector<std::string>& operands = options.operands;
  std::string bible = options.value("bible").value_or("");
  if (operands.size() != 2) {
    Complain("build takes a topic list and an output folder; see lanwev-data build --help");
    return kUsageStatus;
  }
  const std::string& listPath = operands[0];
  const fs::path outDir = operands[1];

  try {
    const std::string text = ReadWholeFile(listPath);
    std::vector<ListedTopic> topics;
    try {
      topics = ParseTopicList(text);
    } catch (const TopicListError& e) {
      // The parser knows only the text, so the path is put before its message here.
      throw BuildError(listPath + ": " + e.what());
    }
    if (topics.empty()) throw BuildError(listPath + ": no topics; a topic list names at least one");
    bible = bible.empty() ? DefaultBibleModule() : FindBibleModule(bible);
    SwordBible source(bible);

    // Progress rewrites one line with "\r", which would only clutter a log file or a pipe.
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    const auto progress = [&](std::size_t n, std::size_t total) {
      if (showProgress) std::fprintf(stderr, "\rlanwev-data: topic %zu of %zu", n, total);
    };
    BuildResult result;
    try {
      result = CompileTopics(topics, source, progress);
    } catch (const BuildError& e) {
      // Returns to the start of the line and erases it, so that the messages do not run into the
      // progress text.
      if (showProgress) std::fputs("\r\x1b[K", stderr);
      // One line for each problem, each naming the list.
      for (const auto& p : e.problems) Complain(listPath + ": " + p);
      return 1;
    }
    if (showProgress) std::fputs("\r\x1b[K", stderr);
    for (const auto& w : result.warnings) Complain("warning: " + listPath + ": " + w);
    if (const std::string report = result.text.report(); !report.empty()) {
      Complain("code page 437: " + report);
    }

    std::error_code ec;
    // A folder that exists already is no error. Since this comes after compiling, a list with
    // problems leaves no new folder behind.
    fs::create_directories(outDir, ec);
    if (ec) throw BuildError(outDir.string() + ": cannot be made: " + ec.message());
    WritePair(outDir, result.index, result.data);
    std::printf(
        "%s: %zu topics, %zu scriptures, %zu of %zu records, %zu of %zu sections shown, "
        "from %s %s",
        lw::Escaped(outDir.string()).c_str(), result.topics, result.scriptures,
        result.data.size() / kRecordLength, kMaxRecords, result.sectionsShown, result.sections,
        lw::Escaped(bible).c_str(), lw::Escaped(ModuleVersion(bible)).c_str());
    if (result.scripturesLeft > 0) std::printf(" (%zu scriptures left out)", result.scripturesLeft);
    std::printf("\n");
    return 0;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}

}  // namespace lwd
