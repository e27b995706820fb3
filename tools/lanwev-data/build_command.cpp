/*
 * Runs the build command from its arguments to two files on disk. The topic list is read and
 * parsed, the Bible module is opened, and the topics are compiled in memory; only then is the
 * output folder made and written to, so a failure before that leaves existing output as it was.
 * Usage mistakes return kUsageStatus, and exceptions from the work itself become one message and
 * status 1.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands.h"
#include "compiler.h"
#include "layout.h"
#include "sword_source.h"

namespace lwd {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "Usage: lanwev-data build TOPICS OUTDIR [--bible MODULE]\n"
    "Compiles the topic list TOPICS into LANWEV.INX and LANWEV.DTA in OUTDIR, with the\n"
    "verse texts of an installed Bible module (default: the King James module,\n"
    "engKJV2006eb). A topic list holds one topic a line, \"Faith|Heb 11:1-6; Rom 10:17\";\n"
    "\"#\" starts a comment.\n"
    "\n"
    "  --bible MODULE  the Bible module to read (any module that libsword lists)\n";

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the stream is tested afterwards; tested earlier, a
  // full disk could go unnoticed.
  out.close();
  if (!out) throw BuildError(path.string() + ": cannot be written");
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  if (AnsweredHelpOrVersion(args, kUsage)) return 0;
  std::vector<std::string> operands;
  std::string bible;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A "--bible" that comes last has no value to take and falls through to the unknown option
    // message.
    if (args[i] == "--bible" && i + 1 < args.size()) {
      bible = args[++i];
    } else if (args[i].starts_with("--bible=")) {
      // 8 is the length of "--bible=". With nothing after it the name stays empty, which selects
      // the default module below.
      bible = args[i].substr(8);
    } else if (args[i].starts_with("-")) {
      Complain("build: unknown option \"" + args[i] + "\"; see lanwev-data build --help");
      return kUsageStatus;
    } else {
      operands.push_back(args[i]);
    }
  }
  if (operands.size() != 2) {
    Complain("build takes a topic list and an output folder; see lanwev-data build --help");
    return kUsageStatus;
  }
  const std::string& listPath = operands[0];
  const fs::path outDir = operands[1];

  try {
    std::ifstream in(listPath, std::ios::binary);
    if (!in) throw BuildError(listPath + ": cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<TopicSpec> topics;
    try {
      topics = ParseTopicList(text);
    } catch (const TopicListError& e) {
      // The list's path is put in front here because the parser is given only the text.
      throw BuildError(listPath + ": " + e.what());
    }
    // The default is looked up only when no module was named.
    if (bible.empty()) bible = DefaultBibleModule();
    SwordBible source(bible);

    const bool showProgress = isatty(STDERR_FILENO) != 0;
    const auto progress = [&](std::size_t n, std::size_t total) {
      // The carriage return makes each count overwrite the last one. Progress goes to a terminal
      // only, so redirected error output holds no control characters.
      if (showProgress) std::fprintf(stderr, "\rlanwev-data: topic %zu of %zu", n, total);
    };
    BuildResult result;
    try {
      result = CompileTopics(topics, source, progress);
    } catch (const BuildError& e) {
      // Erases the progress line, which has no line end of its own, before the error is printed
      // over it.
      if (showProgress) std::fputs("\r\x1b[K", stderr);
      throw BuildError(listPath + ": " + e.what());
    }
    if (showProgress) std::fputs("\r\x1b[K", stderr);
    for (const auto& w : result.warnings) Complain("warning: " + listPath + ": " + w);
    if (const std::string report = result.text.report(); !report.empty()) {
      Complain("code page 437: " + report);
    }

    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(outDir, ec);
    if (ec) throw BuildError(outDir.string() + ": cannot be made: " + ec.message());
    WriteFile(outDir / "LANWEV.INX", result.index);
    WriteFile(outDir / "LANWEV.DTA", result.data);
    // The record count is derived from the data's size, as each record takes kRecordLength bytes.
    std::printf("%s: %zu topics, %zu scriptures, %zu records from %s", outDir.string().c_str(),
                result.topics, result.scriptures, result.data.size() / kRecordLength,
                bible.c_str());
    if (result.scripturesLeft > 0) std::printf(" (%zu scriptures left out)", result.scripturesLeft);
    std::printf("\n");
    return 0;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}

}  // namespace lwd
