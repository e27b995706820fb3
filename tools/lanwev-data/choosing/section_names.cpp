/*
 * Finds the section of an entry that a directive means and returns its position in the list given.
 * Names are compared in a folded form, against both the shown heading and Nave's own. A name that
 * fits nothing, or could mean different headings, throws an error that lists the sections by
 * label, so that the editor can correct the line.
 */
#include "choosing/section_names.h"

#include <map>

#include "text_lines.h"

namespace lwd {
namespace {

// Lower case, blanks squeezed and trimmed, typographic quotes as plain ones.
std::string Folded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = AsciiLower(s[i]);
    // The curly quotes are three bytes in UTF-8, E2 80 and then 98 or 99 (single) or 9C or 9D
    // (double). Two bytes are skipped here and the third by the loop. Other characters that begin
    // with E2 80 are copied byte by byte.
    if (s.substr(i, 2) == "\xE2\x80" && i + 2 < s.size()) {
      const unsigned char third = static_cast<unsigned char>(s[i + 2]);
      if (third == 0x98 || third == 0x99 || third == 0x9C || third == 0x9D) {
        c = third >= 0x9C ? '"' : '\'';
        i += 2;
      }
    }
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  // Runs of blanks are already down to one, so there is at most one to cut at the end.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// How each section is told apart in a message: its heading, " #2" after the
// second of a name, "(untitled)" for the part before the first heading.
std::vector<std::string> Labels(const std::vector<SectionForms>& sections) {
  std::map<std::string, int> seen;
  std::vector<std::string> out;
  for (const SectionForms& s : sections) {
    if (s.naves.empty() && s.shown.empty()) {
      out.emplace_back("(untitled)");
      continue;
    }
    // Counted by folded name, so headings that differ only in case or blanks are numbered
    // together.
    const int n = ++seen[Folded(s.shown)];
    out.push_back(s.shown + (n > 1 ? " #" + std::to_string(n) : ""));
  }
  return out;
}

// Joins the labels at the given positions, at most 40 of them: of 43 it names 40 and ends with ";
// and 3 more".
std::string Listed(const std::vector<std::string>& labels, const std::vector<std::size_t>& which) {
  constexpr std::size_t kMost = 40;
  std::string out;
  for (std::size_t k = 0; k < which.size() && k < kMost; ++k) {
    out += (k == 0 ? "" : "; ") + labels[which[k]];
  }
  if (which.size() > kMost) out += "; and " + std::to_string(which.size() - kMost) + " more";
  return out;
}

}  // namespace

std::size_t FindSection(const SectionName& name, const std::vector<SectionForms>& sections,
                        const std::string& where) {
  std::vector<std::size_t> all;
  for (std::size_t i = 0; i < sections.size(); ++i) all.push_back(i);
  const std::vector<std::string> labels = Labels(sections);
  std::vector<std::size_t> matches;
  const std::string wanted = Folded(name.text);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::string shown = Folded(sections[i].shown), naves = Folded(sections[i].naves);
    // A section that fits by both of its headings is still added once, so it does not upset the
    // count for " #N".
    const bool fits = name.untitled ? naves.empty()
                      : name.start  ? shown.starts_with(wanted) || naves.starts_with(wanted)
                                    : shown == wanted || naves == wanted;
    if (fits) matches.push_back(i);
  }
  const std::string named = "\"" + name.written + "\"";
  if (matches.empty()) {
    throw CuratedListError(where + ": no section " + named +
                           (sections.empty() ? "; it has no sections" : "; its sections: ") +
                           Listed(labels, all));
  }
  if (name.ordinal > 0) {
    if (static_cast<std::size_t>(name.ordinal) > matches.size()) {
      throw CuratedListError(where + ": " + named + ": only " + std::to_string(matches.size()) +
                             " sections are so named: " + Listed(labels, matches));
    }
    // Ordinals start at 1 and count the matches, not all sections: " #2" is matches[1].
    return matches[static_cast<std::size_t>(name.ordinal - 1)];
  }
  // Without an ordinal, several matches are accepted if they are all shown under the same heading,
  // and the first is taken. If the shown headings differ, choosing one would be a guess, so it
  // throws.
  bool oneName = true;
  for (const std::size_t m : matches) {
    oneName = oneName && Folded(sections[m].shown) == Folded(sections[matches[0]].shown);
  }
  if (!oneName) {
    throw CuratedListError(where + ": " + named + " could be any of " + Listed(labels, matches) +
                           "; write more of the heading");
  }
  return matches[0];
}

}  // namespace lwd
