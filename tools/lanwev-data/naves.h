#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference.h"
#include "topic_list.h"
#include "verse_source.h"

namespace lwd {

// One entry of Nave's Topical Bible: its key ("FAITH") and its raw text.
struct NavesEntry {
  std::string key;
  std::string raw;
};

// An OSIS reference: "Heb.11.1", "Ps.23" or "Ps.34.1-Ps.34.8", within one book.
std::optional<Reference> ParseOsisRef(std::string_view osisRef);

// The references of an entry, in order, read from the osisRef values of its
// <ref> elements. The module tags some verses of one-chapter books as verse 1
// and leaves the real verses in the text after the element
// (<ref osisRef="Jude.1.1">Jude 1</ref>:8-13); those are read from that text.
// References that cannot be read are counted in `unreadable`.
std::vector<Reference> NavesReferences(std::string_view raw, std::size_t& unreadable);

// "WORD OF GOD" -> "Word of God", "ANGEL (A SPIRIT)" -> "Angel (A Spirit)".
std::string TitleCase(std::string_view key);

struct TopicChoice {
  std::size_t maxTopics = 200;
  std::size_t maxVerses = 40;  // verses kept per topic
};

struct ChoiceReport {
  std::size_t unreadable = 0;  // osisRef values that could not be read
  std::size_t outOfRange = 0;  // references to verses the versification lacks
  std::size_t overBudget = 0;  // references left out by the verse limit
};

// Chooses the topics with the most references whose title-cased names the
// index can hold (ties go by key), and gives each its references in the
// module's order, each once, as far as their verses stay within the limit.
// The chosen topics keep the module's order. `versification` is used to
// check references and count their verses.
std::vector<TopicSpec> ChooseTopics(const std::vector<NavesEntry>& entries,
                                    const TopicChoice& choice, const VerseSource& versification,
                                    ChoiceReport& report);

}  // namespace lwd
