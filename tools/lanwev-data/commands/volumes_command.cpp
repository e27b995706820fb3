/*
 * Runs the volumes command from its arguments to its exit status. It parses the options, finds a
 * Bible module, and passes it with the entries of a Nave's module to MakeSeries, whose callback
 * hands volumes to a SeriesWriter. The finished Series then serves three ends: the writer's
 * closing step, the warnings sent through Complain, and the totals printed on standard output.
 * Wrong usage returns kUsageStatus, a std::exception during the work returns 1, and a completed
 * run returns 0 even when it had warnings.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "commands/commands.h"
#include "commands/options.h"
#include "sword/sword_source.h"
#include "text/escaped.h"
#include "volumes/series.h"
#include "volumes/volume_files.h"

namespace lwd {
namespace {

constexpr char kUsage[] =
    "Usage: lanwev-data volumes OUTDIR [--bible MODULE] [--module NAME]\n"
    "Writes the whole of Nave's Topical Bible (the module Nave of sword-dict-naves) as a\n"
    "series of data sets in OUTDIR: every entry with scripture, every section and every\n"
    "verse, in Nave's order, with the verse texts of an installed Bible module (default:\n"
    "the King James module). An entry too large for one topic is shown in numbered\n"
    "parts (\"Faith 1\" to \"Faith 14\"); \"See\" cross-references are kept as a line that\n"
    "tells where to look. Each volume is a folder named by its number and its first and\n"
    "last topics, with LANWEV.INX, LANWEV.DTA and topics.txt; LANWEV.CAT names the\n"
    "volume of every topic and Nave's key, for lanternweaver --topic.\n"
    "\n"
    "  -b, --bible MODULE  the Bible module to read; as for build\n"
    "  --module NAME       the Nave's module (default Nave)\n";

}  // namespace

int RunVolumes(const std::vector<std::string>& args) {
  ParsedOptions options;
  try {
    // The '\0' gives --module no short letter, while --bible can also be written -b.
    options = ParseOptions(args, {{"bible", 'b', true}, {"module", '\0', true}});
  } catch (const UsageError& e) {
    Complain("volumes: " + std::string(e.what()) + "; see lanwev-data volumes --help");
    return kUsageStatus;
  }
  // Help is answered before the operands are counted, so "volumes --help" works without OUTDIR.
  if (AnsweredHelpOrVersion(options, kUsage)) return 0;
  if (options.operands.size() != 1) {
    Complain("volumes takes an output folder; see lanwev-data volumes --help");
    return kUsageStatus;
  }
  const std::filesystem::path outDir = options.operands[0];
  const std::string module = options.value("module").value_or("Nave");
  try {
    // From here on everything runs inside the try, so a std::exception from finding, reading or
    // writing ends as one message and status 1.
    const std::string bibleName =
        options.has("bible") ? FindBibleModule(*options.value("bible")) : DefaultBibleModule();
    SwordBible bible(bibleName);
    // Progress is shown only when standard error is a terminal; a redirected log would otherwise
    // collect the progress text and its escape sequence.
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    if (showProgress) std::fputs("lanwev-data: reading Nave's and the verses...", stderr);
    // The callback below captures the writer by reference, so it must exist before MakeSeries
    // runs. It can write volumes while the series is still being made; finish needs the returned
    // Series and so comes last.
    const SeriesWriter writer(outDir, bibleName);
    const Series series = MakeSeries(ReadNavesModule(module), bible, {},
                                     [&](const SeriesVolume& v) { writer.write(v); });
    writer.finish(series);
    // The progress text has no line end: the carriage return and erase sequence wipe it, and this
    // must come before the warnings or the first would be printed behind it.
    if (showProgress) std::fputs("\r\x1b[K", stderr);
    for (const auto& p : series.report.problems) Complain("warning: " + p);
    if (const std::string report = series.text.report(); !report.empty()) {
      Complain("code page 437: " + report);
    }

    std::size_t topics = 0;
    // Scriptures are added up per volume for its own line only; the closing totals take theirs
    // from the report, but the topic total is summed here.
    for (const auto& v : series.volumes) {
      std::size_t scriptures = 0;
      for (const auto& t : v.topics) scriptures += t.scriptures;
      std::printf("  %s: %zu topics, %zu scriptures, %zu records\n", lw::Escaped(v.folder).c_str(),
                  v.topics.size(), scriptures, v.records);
      topics += v.topics.size();
    }
    const SeriesReport& r = series.report;
    std::printf(
        "%s: %zu volumes, %zu topics, %zu scriptures, %zu records, from %s;\n"
        "  %zu entries of %zu with scripture (%zu verses cited), %zu of cross-references only, "
        "%zu left out; %zu in parts; %zu See lines; %zu verses read, %zu problems\n",
        lw::Escaped(outDir.string()).c_str(), series.volumes.size(), topics, r.scriptures,
        r.records, lw::Escaped(bibleName).c_str(), r.withScripture, r.entries, r.citations,
        r.seeOnly, r.leftOut, r.split, r.seeLines, r.versesRead, r.problems.size());
    return 0;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}

}  // namespace lwd
