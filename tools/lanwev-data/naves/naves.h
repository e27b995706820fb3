#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bible/reference.h"

namespace lwd {

// One entry of Nave's Topical Bible: its key ("FAITH") and its raw text.
struct NavesEntry {
  std::string key;
  std::string raw;
};

// An OSIS reference: "Heb.11.1", "Ps.23" or "Ps.34.1-Ps.34.8", within one book.
std::optional<Reference> ParseOsisRef(std::string_view osisRef);

// The references of an entry, in order, read from the osisRef values of its
// <ref> elements, the module's slips mended as NavesTokens mends them.
// References that cannot be read are counted in `unreadable`.
std::vector<Reference> NavesReferences(std::string_view raw, std::size_t& unreadable);

// "WORD OF GOD" -> "Word of God", "ANGEL (A SPIRIT)" -> "Angel (A Spirit)".
std::string TitleCase(std::string_view key);

}  // namespace lwd
