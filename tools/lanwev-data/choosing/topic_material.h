#pragma once

#include <string>
#include <vector>

#include "bible/verse_source.h"
#include "choosing/curated_list.h"
#include "choosing/naves_index.h"
#include "choosing/topic_choice.h"

namespace lwd {

// A section that an entry offers a topic, before the editor's list places
// it: the heading it shows, the heading as Nave's writes it (what the list
// names it by; "" for the part before the first heading) and its references.
struct OfferedSection {
  std::string shown;
  std::string naves;
  std::vector<Reference> references;
  bool leads = false;    // it names one of the people the entry is about
  bool generic = false;  // "Unclassified Scriptures Relating to", "Miscellany of Minor Sub-Topics"
};

// The sections an entry offers as its own, in its order: its sections (a
// section of cross-references only shows the sections they name, under its
// own heading), or, for an entry of cross-references only, the sections of
// the entries they name, each under "Key, Heading" (the named section only,
// when the cross-reference names one; one level deep).
std::vector<OfferedSection> OwnSections(std::size_t entry, const NavesIndex& naves,
                                        const HeadingCorrections& corrections);

// Whether a heading of Nave's is one of the generic ones that hold what its
// editor did not place elsewhere.
bool IsGenericHeading(std::string_view navesHeading);

// What one topic of the editor's list is chosen from.
struct GatheredTopic {
  TopicMaterial material;
  std::vector<std::string> omitted;   // the headings of the sections the list leaves out
  std::vector<std::string> warnings;  // references the versification lacks
  std::vector<std::string> errors;    // directives that name what is not there
};

// Gathers a topic's material from its entry and the directives under it:
// the sections it places (show, story, take) in its order, then the entry's
// other own sections in Nave's order, the generic ones last; omitted ones
// left out, short headings put in; the verses it drops named in the
// material (a section whose every verse is dropped is left out as omitted).
// Each heading gets the corrections, and each reference is kept only when
// `versification` has it. A drop that is a key passage, or that no section
// of the topic cites, is an error. Messages name the line of the topic or
// directive they come from.
GatheredTopic GatherTopic(const CuratedTopic& topic, std::size_t entry, const NavesIndex& naves,
                          const HeadingCorrections& corrections, const VerseSource& versification);

}  // namespace lwd
