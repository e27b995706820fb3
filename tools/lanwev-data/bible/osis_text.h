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

}  // namespace lwd
