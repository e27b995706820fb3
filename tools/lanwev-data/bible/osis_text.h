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

}  // namespace lwd
