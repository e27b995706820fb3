#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "format/index_entry.h"

namespace lwd {

// The name a Nave's key gives before it is shortened or numbered: title
// case ("WORD OF GOD" -> "Word of God"), the slip "DAY' S" mended to
// "Day's", the parenthesised parts dropped ("ALPHEUS (ALPHAEUS)" ->
// "Alpheus") unless `keepBrackets`, and no full stop, comma or blank at its
// end.
std::string EntryName(std::string_view key, bool keepBrackets = false);

// A name of at most `room` characters. A longer one is cut at a blank (a
// single long word at a hyphen, else at `room`), before a word such as
// "and" or "of" that leads on to what is cut and before a bracket left
// open, and without a comma at its end: "Amusements and Worldly Pleasures"
// -> "Amusements", "Israel, Prophecies Concerning" -> "Israel, Prophecies".
std::string ShortenedName(std::string_view name, std::size_t room);

// A name of at most `room` characters cut inside its last word, which keeps
// at least three letters and ends in a full stop ("Israel, Propheci."); ""
// when the cut does not fall inside a word of that length.
std::string AbbreviatedName(std::string_view name, std::size_t room);

// The names of the topics of every entry of a series, in its order, each
// at most `maxLength` characters and all different in any case. `keys` are
// the entries' keys and `parts` the number of topics each one takes. An
// entry of one topic is named by its key; an entry of several parts names
// them with its name and the part's number, "Faith 1" to "Faith 14", the
// name shortened (ShortenedName) so that the number fits. An entry whose
// name without brackets another entry's name is as well keeps its brackets
// ("Angel (A Spirit)", "Angel (Holy Trinity)"). A shortened name that an
// earlier entry already takes, or that another key gives whole, is cut
// inside its last word instead (AbbreviatedName: "Angel of the Church.");
// when that too is taken, the name gets the first free number in brackets:
// "Sin", "Sin (2)".
std::vector<std::vector<std::string>> SeriesNames(const std::vector<std::string>& keys,
                                                  const std::vector<std::size_t>& parts,
                                                  std::size_t maxLength = lw::kMaxNameLength);

}  // namespace lwd
