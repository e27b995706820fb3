#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "format/catalogue.h"

namespace lw {

// How a name typed by the reader (code page 437) finds topics: ASCII letters
// match in either case, first the whole name, then as the start of names.
struct TopicMatches {
  bool exact = false;
  std::vector<std::size_t> found;  // indexes of the names matched, in order
};

TopicMatches MatchTopicNames(const std::vector<std::string>& names, std::string_view typed);

// The same over a catalogue, where a whole name also matches every entry's
// key: it finds the entry's first topic ("faith" finds "Faith 1"; "sin" finds
// "Sin" and "Sin 1", two entries of that key).
TopicMatches MatchCatalogue(const std::vector<CatalogueEntry>& catalogue, std::string_view typed);

// Names to offer for a typed name that matches none: those that begin with
// the longest start of it that some name begins with, at most `count`.
std::vector<std::string> SuggestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count = 10);

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace lw
