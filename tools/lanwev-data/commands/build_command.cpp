#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commands/commands.h"
#include "commands/options.h"
#include "sword/sword_source.h"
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

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw BuildError(path.string() + ": cannot be written");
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
      throw BuildError(listPath + ": " + e.what());
    }
    bible = bible.empty() ? DefaultBibleModule() : FindBibleModule(bible);
    SwordBible source(bible);

    const bool showProgress = isatty(STDERR_FILENO) != 0;
    const auto progress = [&](std::size_t n, std::size_t total) {
      if (showProgress) std::fprintf(stderr, "\rlanwev-data: topic %zu of %zu", n, total);
    };
    BuildResult result;
    try {
      result = CompileTopics(topics, source, progress);
    } catch (const BuildError& e) {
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
    fs::create_directories(outDir, ec);
    if (ec) throw BuildError(outDir.string() + ": cannot be made: " + ec.message());
    WriteFile(outDir / "LANWEV.INX", result.index);
    WriteFile(outDir / "LANWEV.DTA", result.data);
    std::printf(
        "%s: %zu topics, %zu scriptures, %zu of %zu records, %zu of %zu sections shown, "
        "from %s %s",
        outDir.string().c_str(), result.topics, result.scriptures,
        result.data.size() / kRecordLength, kMaxRecords, result.sectionsShown, result.sections,
        bible.c_str(), ModuleVersion(bible).c_str());
    if (result.scripturesLeft > 0) std::printf(" (%zu scriptures left out)", result.scripturesLeft);
    std::printf("\n");
    return 0;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}

}  // namespace lwd
