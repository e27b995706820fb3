/*
 * Turns reference lists into Reference values and back. Parsing walks the text once with a
 * Scanner, and carries the last book, chapter and separator from one reference to the next, since
 * a bare number has no meaning without them. Formatting compares each reference with the one
 * before it to leave out what the parser will supply again. Both sides must therefore agree on
 * when a book or chapter is carried over.
 */
#include "bible/reference.h"

#include <cctype>
#include <optional>

#include "bible/books.h"

namespace lwd {
namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads tokens from left to right over a view, so the text must outlive it. Blanks and tabs before
// a token are skipped, and a failure reports the column reached, counted from 1.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  bool done() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  char peek() {
    skipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  std::optional<int> number() {
    skipBlanks();
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return std::nullopt;
    int value = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      value = value * 10 + (text_[pos_++] - '0');
      // Checked after each digit, so the value stops growing long before an int could overflow.
      if (value > 9999) fail("number too large");
    }
    return value;
  }
  int needNumber(const char* what) {
    const auto n = number();
    // Zero is refused because a Reference uses verse 0 to mean a whole chapter.
    if (!n || *n == 0) fail(std::string("expected ") + what);
    return *n;
  }
  // A book name: an optional leading digit, then letters, blanks and full
  // stops up to the chapter number.
  std::optional<std::string> bookName() {
    skipBlanks();
    // Looks ahead with p and moves pos_ only once a name is found. In "11:1" the second character
    // is no letter, so nothing is consumed and number() can still read 11; in "1 Cor 13:4" the
    // name is "1 Cor".
    std::size_t p = pos_;
    if (p < text_.size() && IsDigit(text_[p])) {
      ++p;
      while (p < text_.size() && text_[p] == ' ') ++p;
    }
    if (p >= text_.size() || !std::isalpha(static_cast<unsigned char>(text_[p])))
      return std::nullopt;
    while (p < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[p])) ||
                                text_[p] == ' ' || text_[p] == '.')) {
      ++p;
    }
    std::string name(text_.substr(pos_, p - pos_));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    pos_ = p;
    return name;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw ReferenceError(what + " at column " + std::to_string(pos_ + 1) + " of \"" +
                         std::string(text_) + "\"");
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string VerseName(const VerseId& verse) {
  return std::string(BookAt(verse.book).abbrev) + ' ' + std::to_string(verse.chapter) + ':' +
         std::to_string(verse.verse);
}

namespace {

// One reference after its book: "11:1-6", "11", "1-3", or, when
// `verseChapter` is not 0, a verse or verses of that chapter ("6", "6-9").
Reference ReadReference(Scanner& s, int book, int verseChapter) {
  // The zeros stand for whole chapters until a verse is read, so "1-3" leaves both verses at 0.
  Reference r{book, 0, 0, 0, 0};
  const int first = s.needNumber("a chapter or verse number");
  if (s.take(':')) {
    r.chapter = first;
    r.verse = s.needNumber("a verse number");
    r.endChapter = r.chapter;
    r.endVerse = r.verse;
    if (s.take('-')) {
      const int n = s.needNumber("the end of the range");
      // Only a second ":" tells whether the number after "-" was a chapter or a verse: "1:1-2:3"
      // ends at chapter 2, verse 3, but "11:1-6" ends at verse 6 of chapter 11.
      if (s.take(':')) {
        r.endChapter = n;
        r.endVerse = s.needNumber("a verse number");
      } else {
        r.endVerse = n;
      }
    }
  } else if (verseChapter != 0) {
    r.chapter = verseChapter;
    r.endChapter = r.chapter;
    r.verse = first;
    r.endVerse = s.take('-') ? s.needNumber("the end of the range") : first;
  } else {
    r.chapter = first;
    r.endChapter = s.take('-') ? s.needNumber("the end of the range") : first;
  }
  // A range may end where it begins; "3:5-2" and "3-1" are refused.
  if (r.endChapter < r.chapter || (r.endChapter == r.chapter && r.endVerse < r.verse)) {
    s.fail("range ends before it begins");
  }
  return r;
}

}  // namespace

std::vector<Reference> ParseReferences(std::string_view text) {
  std::vector<Reference> out;
  Scanner s(text);
  int book = 0;
  int chapter = 0;  // the chapter a bare number after "," belongs to; 0 after a whole chapter
  char separator = ';';
  // An empty text gives an empty list, and a separator at the very end is accepted.
  while (!s.done()) {
    bool named = false;
    if (const auto name = s.bookName()) {
      const auto found = FindBook(*name);
      if (!found) s.fail("unknown book \"" + *name + "\"");
      book = *found;
      named = true;
    }
    if (book == 0) s.fail("expected a book name");
    // In "Eph 2:8,9" the 9 follows a "," with chapter 2 carried over, so it is 2:9. After ";" or a
    // newly named book it would be a chapter, but in a one-chapter book it is a verse of chapter 1
    // either way.
    const int verseChapter = BookAt(book).oneChapter                      ? 1
                             : separator == ',' && !named && chapter != 0 ? chapter
                                                                          : 0;
    const Reference r = ReadReference(s, book, verseChapter);
    out.push_back(r);
    // A range hands on its last chapter: in "Gen 1:1-2:3,5" the 5 is verse 5 of chapter 2.
    chapter = r.verse == 0 ? 0 : r.endChapter;
    if (s.done()) break;
    if (s.take(';')) {
      separator = ';';
    } else if (s.take(',')) {
      separator = ',';
    } else {
      s.fail("expected \";\" or \",\"");
    }
  }
  return out;
}

std::string FormatReferences(const std::vector<Reference>& references) {
  std::string out;
  const Reference* previous = nullptr;
  for (const Reference& r : references) {
    const Book& book = BookAt(r.book);
    const bool sameBook = previous != nullptr && previous->book == r.book;
    const bool oneVerseChapter = r.verse != 0 && r.endChapter == r.chapter;
    // The chapter may be left out only if the previous reference ended in it with a verse, and
    // this one does not leave it. Eph 2:8 and 2:9 give "Eph 2:8,9".
    const bool sameChapter =
        sameBook && previous->verse != 0 && previous->endChapter == r.chapter && oneVerseChapter;
    if (previous == nullptr) {
      out += book.abbrev;
      out += ' ';
    } else if (sameChapter) {
      out += ',';
    } else if (sameBook) {
      out += "; ";
    } else {
      out += "; ";
      out += book.abbrev;
      out += ' ';
    }
    if (r.verse == 0) {
      // Written as "Jude 1", a whole chapter would be read back as verse 1.
      if (book.oneChapter)
        throw ReferenceError(std::string("a whole chapter of ") + book.name +
                             " must be given with its verses");
      out += std::to_string(r.chapter);
      if (r.endChapter != r.chapter) out += '-' + std::to_string(r.endChapter);
    } else {
      if (!sameChapter) out += std::to_string(r.chapter) + ':';
      out += std::to_string(r.verse);
      if (r.endChapter != r.chapter) {
        out += '-' + std::to_string(r.endChapter) + ':' + std::to_string(r.endVerse);
      } else if (r.endVerse != r.verse) {
        out += '-' + std::to_string(r.endVerse);
      }
    }
    previous = &r;
  }
  return out;
}

}  // namespace lwd
