#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "volumes/entry_material.h"

namespace lwd {

// The topic of the series that a "See" line points to, and its volume.
struct SeeTarget {
  std::string name;
  std::size_t volume = 0;  // from 1
};

// The line that tells the reader where to look: "See " and the topic, the
// section it names ("See Sin (2) 7, Forgiveness of"), and the volume when it
// is another one ("... (volume 21)"); for an entry that is not in the series
// its name from Nave's. At most one record long: a section too long for it
// is cut at a word and ends in "...".
std::string SeeLineText(const SeeLine& line, const std::optional<SeeTarget>& target,
                        const std::string& entryName, std::size_t volume);

// The record of a "See" line (code page 437): the text padded with blanks.
std::string SeeRecord(std::string text);

}  // namespace lwd
