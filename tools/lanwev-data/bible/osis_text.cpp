/*
 * Works on a verse as plain bytes, without an XML parser: tags and notes are found by searching
 * for their delimiters. One function compares the markup with the stripped text to find words that
 * a removed footnote ran together; the others mend or cut one text by itself. None of them needs
 * another to have run first. A text with nothing to mend comes back unchanged.
 */
#include "bible/osis_text.h"

#include <cctype>
#include <vector>

namespace lwd {
namespace {

// The opening is given without its ">", so that a note with attributes matches too.
constexpr std::string_view kOpen = "<note", kClose = "</note>";

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of markup: elements and the notes' own text left out.
std::string Visible(std::string_view osis) {
  std::string out;
  for (std::size_t i = 0; i < osis.size();) {
    // Notes must be tested before other tags: the tag branch would skip only the opening tag and
    // let the note's own words through. A note or tag that never closes drops the rest of the
    // text.
    if (osis.substr(i).starts_with(kOpen)) {
      const std::size_t close = osis.find(kClose, i);
      i = close == std::string_view::npos ? osis.size() : close + kClose.size();
    } else if (osis[i] == '<') {
      const std::size_t close = osis.find('>', i);
      i = close == std::string_view::npos ? osis.size() : close + 1;
    } else {
      out += osis[i++];
    }
  }
  return out;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the markup at the start of `s`: a backslash code with an
// optional closing "*", or a tag; 0 when `s` starts with none.
std::size_t MarkupAt(std::string_view s) {
  if (s.size() >= 2 && s[0] == '\\' && IsLetter(s[1])) {
    std::size_t end = 1;
    while (end < s.size() && (IsLetter(s[end]) || (s[end] >= '0' && s[end] <= '9'))) ++end;
    if (end < s.size() && s[end] == '*') ++end;
    return end;
  }
  if (s.size() >= 3 && s[0] == '<' && (IsLetter(s[1]) || s[1] == '/')) {
    // A "<" with no ">" after it counts as ordinary text and stays.
    const std::size_t close = s.find('>');
    if (close != std::string_view::npos) return close + 1;
  }
  return 0;
}

}  // namespace

std::string WithoutLeftMarkup(std::string_view stripped) {
  std::string out;
  for (std::size_t i = 0; i < stripped.size();) {
    if (const std::size_t n = MarkupAt(stripped.substr(i)); n > 0) {
      i += n;
      // The blank after a code goes only where it would double one or lead the text: "Lord \nd
      // GOD" becomes "Lord GOD", while the blank after a code that directly follows a word stays.
      if (i < stripped.size() && IsBlank(stripped[i]) && (out.empty() || IsBlank(out.back()))) ++i;
      continue;
    }
    out += stripped[i++];
  }
  return out;
}

std::string SpacedAtFootnotes(std::string_view osis, std::string stripped) {
  std::size_t from = 0;  // where in the stripped text the next join is looked for
  for (std::size_t open = osis.find(kOpen); open != std::string_view::npos;
       open = osis.find(kOpen, open + 1)) {
    const std::size_t close = osis.find(kClose, open);
    if (close == std::string_view::npos) break;
    // The token the note follows ("Judah", "conceived,") and the word it
    // runs into ("for").
    const std::string before = Visible(osis.substr(0, open));
    const std::string after = Visible(osis.substr(close + kClose.size()));
    std::size_t start = before.size();
    while (start > 0 && !IsBlank(before[start - 1])) --start;
    std::size_t length = 0;
    while (length < after.size() && IsWordByte(after[length])) ++length;
    if (start == before.size() || length == 0) continue;
    const std::string left = before.substr(start);
    // For "of Judah", a note and "for one", left is "Judah" and length is 3, so "Judahfor" is
    // found at 3 and the blank goes in at 8. The search then resumes at 9, so that a later note
    // with the same words cannot match this join again.
    const std::size_t at = stripped.find(left + after.substr(0, length), from);
    if (at == std::string::npos) continue;
    stripped.insert(at + left.size(), 1, ' ');
    from = at + left.size() + 1;
  }
  return stripped;
}

std::string_view VerseOsisOnly(std::string_view osis) {
  for (std::size_t open = osis.find("<div"); open != std::string_view::npos;
       open = osis.find("<div", open + 1)) {
    const std::size_t close = osis.find('>', open);
    const std::string_view tag =
        osis.substr(open, close == std::string_view::npos ? close : close - open);
    const bool endsBook = tag.find("type=\"book\"") != std::string_view::npos &&
                          tag.find("eID=") != std::string_view::npos;
    if (endsBook || tag.find("type=\"glossary\"") != std::string_view::npos) {
      // The result is a view into the caller's markup and lives no longer than it does.
      return osis.substr(0, open);
    }
  }
  return osis;
}

std::string WithSplitWordsJoined(std::string stripped) {
  for (std::size_t at = stripped.find(" ly"); at != std::string::npos;
       at = stripped.find(" ly", at + 1)) {
    const std::size_t end = at + 3;
    const bool wordBefore = at > 0 && std::isalpha(static_cast<unsigned char>(stripped[at - 1]));
    const bool wordEnds =
        end == stripped.size() || !std::isalpha(static_cast<unsigned char>(stripped[end]));
    // In "come bold ly unto" the blank at 9 has "d" before it and a blank at 12, so it goes. In
    // "was lying" the "i" after "ly" keeps the words apart.
    if (wordBefore && wordEnds) stripped.erase(at, 1);
  }
  return stripped;
}

}  // namespace lwd
