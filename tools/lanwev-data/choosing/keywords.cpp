/*
 * Reduces a name or heading to word stems and counts how many of them a verse uses. Both sides are
 * split by the same word reader, so they agree on case and on where a word ends; only the stems
 * are cut, and a verse's words are matched by their beginnings.
 */
#include "choosing/keywords.h"

#include <algorithm>
#include <array>

#include "text_lines.h"

namespace lwd {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Calls each(word) for the words of text, in lower case.
template <class Each>
void ForEachWord(std::string_view text, Each each) {
  std::string word;
  // Runs one step past the end, so that a word ending the text is passed on too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && IsLetter(text[i])) {
      word.push_back(AsciiLower(text[i]));
    } else if (!word.empty()) {
      each(word);
      word.clear();
    }
  }
}

// Compared with whole lower-case words before stemming, so entries must be in lower case and each
// form needs its own: "instance" does not cover "instances".
constexpr std::array<std::string_view, 58> kSkipped = {
    "a",          "about",      "against",     "all",
    "also",       "an",         "and",         "any",
    "are",        "as",         "at",          "be",
    "before",     "but",        "by",          "concerning",
    "for",        "from",       "general",     "her",
    "him",        "his",        "illustrated", "in",
    "instance",   "instances",  "into",        "is",
    "it",         "its",        "minor",       "miscellaneous",
    "miscellany", "not",        "of",          "on",
    "or",         "other",      "relating",    "related",
    "scriptures", "see",        "sub",         "that",
    "the",        "their",      "them",        "this",
    "those",      "to",         "topics",      "unclassified",
    "upon",       "was",        "which",       "who",
    "with",       "exemplified"};

// Endings cut off while at least four letters stay.
constexpr std::array<std::string_view, 12> kEndings = {"ness", "ings", "ing", "tion", "ies", "ity",
                                                       "ful",  "er",   "ed",  "es",   "y",   "e"};

// Cuts endings until none fits: "forgiveness" loses "ness", then "e", and gives "forgiv". The
// first ending that fits wins, so order matters: "mercies" loses "ies" and meets "mercy" at
// "merc", where "es" would leave "merci". The array size must equal the number of endings, since
// an empty one would fit forever.
std::string Stem(std::string word) {
  for (bool cut = true; cut;) {
    cut = false;
    for (const std::string_view ending : kEndings) {
      if (word.size() >= ending.size() + 4 && word.ends_with(ending)) {
        word.resize(word.size() - ending.size());
        cut = true;
        break;
      }
    }
  }
  return word;
}

}  // namespace

std::vector<std::string> Keywords(std::string_view text) {
  std::vector<std::string> stems;
  ForEachWord(text, [&](const std::string& word) {
    if (std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end()) return;
    std::string stem = Stem(word);
    // Stems of one or two letters would begin too many words.
    if (stem.size() >= 3 && std::find(stems.begin(), stems.end(), stem) == stems.end()) {
      stems.push_back(std::move(stem));
    }
  });
  return stems;
}

std::size_t KeywordsIn(const std::vector<std::string>& stems, std::string_view text) {
  std::vector<bool> found(stems.size(), false);
  ForEachWord(text, [&](const std::string& word) {
    // Marks stems rather than counting words: "faith" and "faithful" in one verse count once for
    // "faith".
    for (std::size_t i = 0; i < stems.size(); ++i) {
      if (word.starts_with(stems[i])) found[i] = true;
    }
  });
  return static_cast<std::size_t>(std::count(found.begin(), found.end(), true));
}

}  // namespace lwd
