/*
 * Turns names of Bible books into book numbers and numbers back into table entries. Numbers run
 * from 1 and follow the order of one constant table, which both lookups by name search. The
 * general lookup folds the spelling and falls back on a list of short forms, while the OSIS lookup
 * accepts only the exact code. A failed lookup by name gives an empty optional, but a number out
 * of range throws.
 */
#include "bible/books.h"

#include <array>
#include <stdexcept>

#include "text_lines.h"

namespace lwd {
namespace {

// The position is the book number less one, and the aliases below refer to it, so moving a row
// changes the meaning of every number after it. Each row holds the OSIS code, the abbreviation,
// the full name and a flag that is true only for the single-chapter books.
constexpr std::array<Book, kBookCount> kBooks = {{
    {"Gen", "Gen", "Genesis", false},
    {"Exod", "Exod", "Exodus", false},
    {"Lev", "Lev", "Leviticus", false},
    {"Num", "Num", "Numbers", false},
    {"Deut", "Deut", "Deuteronomy", false},
    {"Josh", "Josh", "Joshua", false},
    {"Judg", "Judg", "Judges", false},
    {"Ruth", "Ruth", "Ruth", false},
    {"1Sam", "1 Sam", "1 Samuel", false},
    {"2Sam", "2 Sam", "2 Samuel", false},
    {"1Kgs", "1 Kgs", "1 Kings", false},
    {"2Kgs", "2 Kgs", "2 Kings", false},
    {"1Chr", "1 Chr", "1 Chronicles", false},
    {"2Chr", "2 Chr", "2 Chronicles", false},
    {"Ezra", "Ezra", "Ezra", false},
    {"Neh", "Neh", "Nehemiah", false},
    {"Esth", "Esth", "Esther", false},
    {"Job", "Job", "Job", false},
    {"Ps", "Ps", "Psalms", false},
    {"Prov", "Prov", "Proverbs", false},
    {"Eccl", "Eccl", "Ecclesiastes", false},
    {"Song", "Song", "Song of Solomon", false},
    {"Isa", "Isa", "Isaiah", false},
    {"Jer", "Jer", "Jeremiah", false},
    {"Lam", "Lam", "Lamentations", false},
    {"Ezek", "Ezek", "Ezekiel", false},
    {"Dan", "Dan", "Daniel", false},
    {"Hos", "Hos", "Hosea", false},
    {"Joel", "Joel", "Joel", false},
    {"Amos", "Amos", "Amos", false},
    {"Obad", "Obad", "Obadiah", true},
    {"Jonah", "Jonah", "Jonah", false},
    {"Mic", "Mic", "Micah", false},
    {"Nah", "Nah", "Nahum", false},
    {"Hab", "Hab", "Habakkuk", false},
    {"Zeph", "Zeph", "Zephaniah", false},
    {"Hag", "Hag", "Haggai", false},
    {"Zech", "Zech", "Zechariah", false},
    {"Mal", "Mal", "Malachi", false},
    {"Matt", "Matt", "Matthew", false},
    {"Mark", "Mark", "Mark", false},
    {"Luke", "Luke", "Luke", false},
    {"John", "John", "John", false},
    {"Acts", "Acts", "Acts", false},
    {"Rom", "Rom", "Romans", false},
    {"1Cor", "1 Cor", "1 Corinthians", false},
    {"2Cor", "2 Cor", "2 Corinthians", false},
    {"Gal", "Gal", "Galatians", false},
    {"Eph", "Eph", "Ephesians", false},
    {"Phil", "Phil", "Philippians", false},
    {"Col", "Col", "Colossians", false},
    {"1Thess", "1 Thess", "1 Thessalonians", false},
    {"2Thess", "2 Thess", "2 Thessalonians", false},
    {"1Tim", "1 Tim", "1 Timothy", false},
    {"2Tim", "2 Tim", "2 Timothy", false},
    {"Titus", "Titus", "Titus", false},
    {"Phlm", "Phlm", "Philemon", true},
    {"Heb", "Heb", "Hebrews", false},
    {"Jas", "Jas", "James", false},
    {"1Pet", "1 Pet", "1 Peter", false},
    {"2Pet", "2 Pet", "2 Peter", false},
    {"1John", "1 John", "1 John", false},
    {"2John", "2 John", "2 John", true},
    {"3John", "3 John", "3 John", true},
    {"Jude", "Jude", "Jude", true},
    {"Rev", "Rev", "Revelation", false},
}};

// Short forms in common use beside the three names of the table.
struct Alias {
  // Folded before it is compared, so case and blanks make no difference here.
  const char* name;
  // Counts from 1 as BookAt does: 19 is Psalms, held at index 18.
  int book;
};
// An alias must match whole, not as a prefix, so "Jud" is Judges (7) while "Jude" is found in the
// main table as 65. In the same way "Phi" is Philippians and "Phile" is Philemon.
constexpr Alias kAliases[] = {
    {"Ge", 1},
    {"Gn", 1},
    {"Ex", 2},
    {"Exo", 2},
    {"Le", 3},
    {"Lv", 3},
    {"Nu", 4},
    {"Nm", 4},
    {"De", 5},
    {"Dt", 5},
    {"Jos", 6},
    {"Jdg", 7},
    {"Jud", 7},
    {"Ru", 8},
    {"1Sa", 9},
    {"2Sa", 10},
    {"1Ki", 11},
    {"2Ki", 12},
    {"1Ch", 13},
    {"2Ch", 14},
    {"Ezr", 15},
    {"Ne", 16},
    {"Es", 17},
    {"Est", 17},
    {"Psa", 19},
    {"Psalm", 19},
    {"Pss", 19},
    {"Pr", 20},
    {"Pro", 20},
    {"Prv", 20},
    {"Ec", 21},
    {"Ecc", 21},
    {"So", 22},
    {"Sng", 22},
    {"Song of Songs", 22},
    {"Canticles", 22},
    {"Is", 23},
    {"Je", 24},
    {"La", 25},
    {"Eze", 26},
    {"Ezk", 26},
    {"Da", 27},
    {"Dn", 27},
    {"Ho", 28},
    {"Joe", 29},
    {"Jl", 29},
    {"Am", 30},
    {"Ob", 31},
    {"Oba", 31},
    {"Jon", 32},
    {"Jnh", 32},
    {"Mi", 33},
    {"Na", 34},
    {"Hb", 35},
    {"Zep", 36},
    {"Hg", 37},
    {"Zec", 38},
    {"Ml", 39},
    {"Mt", 40},
    {"Mat", 40},
    {"Mr", 41},
    {"Mk", 41},
    {"Mrk", 41},
    {"Lu", 42},
    {"Lk", 42},
    {"Luk", 42},
    {"Joh", 43},
    {"Jn", 43},
    {"Jhn", 43},
    {"Ac", 44},
    {"Ro", 45},
    {"Rm", 45},
    {"1Co", 46},
    {"2Co", 47},
    {"Ga", 48},
    {"Ep", 49},
    {"Php", 50},
    {"Phi", 50},
    {"Co", 51},
    {"1Th", 52},
    {"2Th", 53},
    {"1Ti", 54},
    {"2Ti", 55},
    {"Tit", 56},
    {"Phm", 57},
    {"Phile", 57},
    {"He", 58},
    {"Ja", 59},
    {"Jam", 59},
    {"Jm", 59},
    {"1Pe", 60},
    {"2Pe", 61},
    {"1Jo", 62},
    {"1Jn", 62},
    {"2Jo", 63},
    {"2Jn", 63},
    {"3Jo", 64},
    {"3Jn", 64},
    {"Jde", 65},
    {"Re", 66},
    {"Rv", 66},
    {"Revelations", 66},
    {"Revelation of John", 66},
};

// Lower case, no blanks, no closing full stop: "1 Cor." and "1cor" match.
std::string Folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == ' ') continue;
    out.push_back(AsciiLower(c));
  }
  // Done after the blanks are gone, so "1 Cor. " also ends as "1cor". Just one closing stop is
  // removed, and stops inside the name stay.
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

}  // namespace

const Book& BookAt(int number) {
  // The check must come before the subtraction: 0 would otherwise become -1 and then a huge index.
  if (number < 1 || number > kBookCount)
    throw std::out_of_range("no book " + std::to_string(number));
  // The reference points into the constant table, so it stays valid for the whole run.
  return kBooks[static_cast<std::size_t>(number - 1)];
}

// The main table is searched before the aliases, so an alias spelt like one of its names would
// have no effect.
std::optional<int> FindBook(std::string_view name) {
  const std::string wanted = Folded(name);
  // A name that is empty, all blanks or a lone full stop folds to nothing and is turned away here.
  if (wanted.empty()) return std::nullopt;
  for (int i = 0; i < kBookCount; ++i) {
    const Book& b = kBooks[static_cast<std::size_t>(i)];
    if (Folded(b.osis) == wanted || Folded(b.abbrev) == wanted || Folded(b.name) == wanted)
      return i + 1;
  }
  for (const Alias& a : kAliases) {
    if (Folded(a.name) == wanted) return a.book;
  }
  return std::nullopt;
}

// Compares without folding: "1Cor" gives 46, but "1cor" and "1 Cor" give nothing.
std::optional<int> FindOsisBook(std::string_view osis) {
  for (int i = 0; i < kBookCount; ++i) {
    if (osis == kBooks[static_cast<std::size_t>(i)].osis) return i + 1;
  }
  return std::nullopt;
}

}  // namespace lwd
