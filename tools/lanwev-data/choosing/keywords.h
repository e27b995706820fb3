#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lwd {

// The words of a topic's name and a section's heading that a verse on it
// would use: lower case, without the little words and the words Nave's uses
// for its own order ("general", "scriptures", "concerning", "instances"),
// each cut to a stem ("forgiveness" -> "forgiv", "mercy" -> "merc", "prayer"
// -> "pray") that its other forms begin with. Each stem once.
std::vector<std::string> Keywords(std::string_view text);

// How many of the stems begin some word of a verse's text (ASCII letters;
// other bytes part words).
std::size_t KeywordsIn(const std::vector<std::string>& stems, std::string_view text);

}  // namespace lwd
