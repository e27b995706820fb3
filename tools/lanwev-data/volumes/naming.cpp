/*
 * Derives topic names from Nave's keys and makes them unique across a series. A key is first
 * cleaned into a full name; SeriesNames then tries that name shortened at a word, next cut inside
 * its last word, and at last with a number in brackets, until none of the entry's topics clashes
 * with a name already given. Names are compared with ASCII case folded, and entries are served in
 * order, so earlier ones keep the better names.
 */
#include "volumes/naming.h"

#include <cctype>
#include <map>
#include <set>

#include "naves/naves.h"
#include "text_lines.h"

namespace lwd {
namespace {

// Strips any mix of these characters, so ", -" goes whole; a name made of nothing else becomes
// empty.
void TrimEnd(std::string& s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == '.' || s.back() == ';' ||
                        s.back() == ':' || s.back() == '-'))
    s.pop_back();
}

// Words a shortened name does not end on, since they lead on to what was cut.
bool LeadsOn(std::string_view word) {
  static const std::set<std::string, std::less<>> kLeading = {
      "a",  "an", "and", "as", "at",  "by", "for",  "from", "in",  "into",
      "is", "of", "on",  "or", "the", "to", "with", "his",  "her", "their"};
  return kLeading.contains(AsciiLower(word));
}

std::string Folded(std::string_view name) {
  return AsciiUpper(name);
}

}  // namespace

// Copies the characters that lie outside brackets, with `depth` counting nested ones. A bracket
// that never closes drops the rest of the key, while a ")" without a "(" is kept.
std::string EntryName(std::string_view key, bool keepBrackets) {
  std::string text;
  int depth = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (!keepBrackets && c == '(') ++depth;
    if (depth == 0) {
      // "DAY' S" -> "DAY'S"
      if (c == '\'' && i + 2 < key.size() && key[i + 1] == ' ' && AsciiUpper(key[i + 2]) == 'S') {
        // Keeps the apostrophe and steps over the blank; the next round copies the "S".
        text += c;
        ++i;
        continue;
      }
      // Dropping a bracket from the middle leaves a blank on each side of it: "A (B) C" must give
      // "A C".
      if (c == ' ' && !text.empty() && text.back() == ' ') continue;
      text += c;
    }
    // Lowered after the copying step, so that the closing bracket itself is still dropped.
    if (!keepBrackets && c == ')' && depth > 0) --depth;
  }
  std::string name = TitleCase(TrimBlanks(text));
  TrimEnd(name);
  return name;
}

std::string ShortenedName(std::string_view name, std::size_t room) {
  std::string out(name);
  TrimEnd(out);
  if (out.size() <= room) return out;
  // The search includes position `room` itself, so a word that ends exactly there is kept: "Word
  // of God" with room 4 gives "Word".
  const std::size_t blank = out.rfind(' ', room);
  if (blank != std::string::npos && blank > 0) {
    out.resize(blank);
  } else if (const std::size_t hyphen = out.rfind('-', room); hyphen != std::string::npos) {
    out.resize(hyphen);
  } else {
    out.resize(room);
  }
  // One cut can bare another loose end, so this repeats until nothing changes: "Peace of the Lord"
  // with room 12 is cut to "Peace of the", then "Peace of", then "Peace". A first word is never
  // removed, even one such as "the".
  for (bool more = true; more;) {
    more = false;
    TrimEnd(out);
    const std::size_t open = out.rfind('(');
    if (open != std::string::npos && out.find(')', open) == std::string::npos && open > 0) {
      out.resize(open);
      more = true;
      continue;
    }
    const std::size_t last = out.rfind(' ');
    if (last != std::string::npos && LeadsOn(std::string_view(out).substr(last + 1))) {
      out.resize(last);
      more = true;
    }
  }
  return out;
}

// Keeps room - 1 characters and adds the full stop. "Israel, Prophecies" with room 12 gives
// "Israel, Pro."; with room 11 only "Pr" would be left of the word, so the result is "".
std::string AbbreviatedName(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  if (room < 2) return "";
  std::string out(name.substr(0, room - 1));
  const std::size_t start = out.find_last_of(" -") + 1;  // 0 when it is the first word
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // Letters on both sides of the cut show that it falls inside a word.
  if (out.size() - start < 3 || !letter(out.back()) || !letter(name[room - 1])) return "";
  return out + ".";
}

std::vector<std::vector<std::string>> SeriesNames(const std::vector<std::string>& keys,
                                                  const std::vector<std::size_t>& parts,
                                                  std::size_t maxLength) {
  // How many entries each name without brackets stands for.
  std::map<std::string, std::size_t> plainCount;
  // Counted for all keys before any name is given out, so a shortened name can give way to a later
  // entry's whole name.
  for (const auto& key : keys) ++plainCount[Folded(EntryName(key))];
  std::set<std::string> taken;
  std::vector<std::vector<std::string>> out;
  for (std::size_t e = 0; e < keys.size(); ++e) {
    const std::string plain = EntryName(keys[e]);
    const std::string bracketed = EntryName(keys[e], true);
    const std::string base =
        plain != bracketed && plainCount[Folded(plain)] > 1 ? bracketed : plain;
    const std::size_t count = parts[e] == 0 ? 1 : parts[e];
    const std::string number = count > 1 ? " " + std::to_string(count) : "";
    // The names of its topics from a stem, or none when one of them is
    // taken, or when a shortened stem is what another key is called.
    const auto named = [&](const std::string& stem) {
      std::vector<std::string> names;
      // The unshortened base is exempt, since it is in the count itself.
      if (stem.empty() || (stem != base && plainCount.contains(Folded(stem)))) return names;
      for (std::size_t p = 1; p <= count; ++p) {
        names.push_back(count > 1 ? stem + " " + std::to_string(p) : stem);
        // One clash refuses the whole stem, so the parts of an entry share one stem.
        if (taken.contains(Folded(names.back()))) return std::vector<std::string>{};
      }
      return names;
    };
    // Room is kept for the longest number: 14 parts with a limit of 20 leave 17, and part 1 uses
    // the same stem as part 14.
    const std::size_t room = maxLength - number.size();
    std::vector<std::string> names = named(ShortenedName(base, room));
    if (names.empty()) names = named(AbbreviatedName(base, room));
    // The mark goes before the part number, as in "Sin (2) 7", and its own length is taken from
    // the room.
    for (std::size_t repeat = 2; names.empty(); ++repeat) {
      const std::string mark = " (" + std::to_string(repeat) + ")";
      names = named(ShortenedName(base, room - mark.size()) + mark);
    }
    for (const auto& n : names) taken.insert(Folded(n));
    out.push_back(std::move(names));
  }
  return out;
}

}  // namespace lwd
