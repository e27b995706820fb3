#pragma once

#include <string>
#include <string_view>

namespace lwd {

// A verse's text as the module strips it from its OSIS markup, with a blank
// put back where a footnote stood between two words without one: the markup
// "of <w>Judah</w><note>or, Judas</note><w>for</w> one" strips to "of
// Judahfor one", which becomes "of Judah for one". A note before
// punctuation or a blank changes nothing.
std::string SpacedAtFootnotes(std::string_view osis, std::string stripped);

// A verse's stripped text without the markup that the module's filters leave
// in it: backslash codes ("the Lord \nd GOD", "\add*") and angle-bracket
// tags ("</divineName>"), each with the blank after it.
std::string WithoutLeftMarkup(std::string_view stripped);

// A verse's stripped text with the words the module's tagging split in two
// joined again: a lone "ly", which no English word is, belongs to the word
// before it (the King James module tags "boldly" in Heb 4:16 as two words,
// "come bold ly unto").
std::string WithSplitWordsJoined(std::string stripped);

// A verse's OSIS markup without what a module stores after the verse in
// the same entry: the last verse of a book can carry the book's closing and
// the matter after it (the World English Bible's Rev 22:21 holds its whole
// glossary). The verse ends where a division closes a book or opens a
// glossary.
std::string_view VerseOsisOnly(std::string_view osis);

}  // namespace lwd
