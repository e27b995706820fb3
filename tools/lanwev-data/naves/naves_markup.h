#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// One piece of a Nave's entry's raw text, in the order of the text.
struct NavesToken {
  enum class Kind {
    Text,            // words between elements
    LineBreak,       // <lb/>
    ListOpen,        // <list>
    ListClose,       // </list>
    ItemOpen,        // <item>
    ItemClose,       // </item>
    Scripture,       // <ref osisRef="...">
    CrossReference,  // <ref target="Nave:...">
  };
  Kind kind = Kind::Text;
  // Text: the words, character references decoded and blanks squeezed (a
  // leading or trailing blank kept as one). Scripture and CrossReference:
  // the element's own text.
  std::string text;
  std::vector<Reference> references;  // Scripture: what it cites; none when unreadable
  std::string osisRef;                // Scripture: the osisRef value as written
  std::string key;                    // CrossReference: the entry it names
  std::string section;                // CrossReference: the section the text after it names, or ""
};

// The pieces of an entry: its <lb/>, <list> and <item> elements, its
// references and the words between them (other elements are dropped). The
// module's slips in its references are mended:
// - verses of a one-chapter book tagged as verse 1, with the real verses in
//   the text after the element ("Jude 1" then ":8-13") are read from that
//   text;
// - a name that ends in a number and runs into a book ("Obadiah 1" then
//   "Ki 18:12", tagged as Obadiah 1:1) is the reference 1 Ki 18:12;
// - a verse given after ";" as though it were a chapter ("Ac 20:23; 24",
//   tagged as Acts 24) is the next verse, Acts 20:24, when it follows a
//   verse written with its chapter.
// The text a mend reads is no part of the words after the element.
std::vector<NavesToken> NavesTokens(std::string_view raw);

// The words of raw text between elements: character references (&#8220;,
// &amp;) decoded to UTF-8, runs of blanks squeezed to one.
std::string PlainText(std::string_view s);

// Text without the blanks and commas at its start and the blanks and
// punctuation (, ; : .) at its end, as headings and section names are kept.
std::string TrimmedHeading(std::string s);

}  // namespace lwd
