/*
 * Turns one topic of the curated list and its Nave's entry into the material that scriptures are
 * chosen from. The entry's sections are first fixed as a list, and directives, short headings and
 * claims all work by position in it. Drops are read before anything is placed and short headings
 * before the directives that use them; sections left unclaimed follow in entry order, the generic
 * ones last. Placed and left-over sections pass through the same filter, which also notes the
 * verses cited for the closing check of the drops. Mistakes in directives and drops are collected,
 * so one bad line does not hide the others.
 */
#include "choosing/topic_material.h"

#include <algorithm>
#include <set>

#include "choosing/section_names.h"
#include "naves/naves_outline.h"
#include "naves/section_heading.h"
#include "text_lines.h"
#include "writing/cp437_text.h"
#include "writing/layout.h"

namespace lwd {
namespace {

// "DAVID" and "KING" give "DAVID, KING"; an untitled section ("") gives the key alone, with no
// trailing comma.
std::string Joined(const std::string& a, const std::string& b) {
  return b.empty() ? a : a + ", " + b;
}

// A section of another entry, under "Key, Heading".
OfferedSection Drawn(const std::string& key, const NavesSection& s,
                     const HeadingCorrections& corrections) {
  const std::string naves = Joined(key, s.heading);
  return {SectionHeading(naves, corrections), naves, s.references, s.leads,
          IsGenericHeading(s.heading)};
}

// The references of the section a cross-reference names in another entry;
// none when it names no section or one that has none.
std::vector<Reference> Borrowed(const NavesCrossReference& see, std::size_t entry,
                                const NavesIndex& naves) {
  const auto target = naves.target(see.key);
  if (!target || *target == entry || see.section.empty()) return {};
  for (const auto& s : naves.outline(*target).sections) {
    // The first heading that matches decides. Its references are taken as they stand, so a section
    // that itself only refers elsewhere gives nothing and no chain of cross-references is
    // followed.
    if (HeadingNamed(s.heading, see.section)) return s.references;
  }
  return {};
}

// An entry of cross-references only: the sections of the entries it names.
std::vector<OfferedSection> SeeSections(std::size_t entry, const NavesIndex& naves,
                                        const HeadingCorrections& corrections) {
  std::vector<OfferedSection> out;
  std::set<std::size_t> used = {entry};
  for (const auto& see : naves.outline(entry).see) {
    const auto target = naves.target(see.key);
    // Only entries with references of their own are drawn on; one that merely refers further is
    // passed over, which keeps this to a single step.
    if (!target || !naves.outline(*target).hasReferences()) continue;
    const std::string& key = naves.entry(*target).key;
    bool named = false;
    for (const auto& s : naves.outline(*target).sections) {
      if (!see.section.empty() && HeadingNamed(s.heading, see.section)) {
        out.push_back(Drawn(key, s, corrections));
        named = true;
        break;
      }
    }
    // Reached without a match when the cross-reference names no section or one the entry lacks:
    // the whole entry is then drawn, but only once, however many cross-references lead to it.
    if (named || !used.insert(*target).second) continue;
    for (const auto& s : naves.outline(*target).sections) out.push_back(Drawn(key, s, corrections));
  }
  return out;
}

// Keeps the order, one form for each section, so that the index FindSection returns is also an
// index into `sections`.
std::vector<SectionForms> Forms(const std::vector<OfferedSection>& sections) {
  std::vector<SectionForms> out;
  for (const auto& s : sections) out.push_back({s.shown, s.naves});
  return out;
}

// Puts the editor's directives to work on one topic.
class Gatherer {
 public:
  // The lists by own section are sized or filled from own_, and members are initialized in the
  // order they are declared, so own_ must stay declared before forms_, placedOn_ and shorts_.
  Gatherer(const CuratedTopic& topic, std::size_t entry, const NavesIndex& naves,
           const HeadingCorrections& corrections, const VerseSource& versification)
      : topic_(topic),
        entry_(entry),
        naves_(naves),
        corrections_(corrections),
        versification_(versification),
        where_("line " + std::to_string(topic.line) + ": " + topic.key),
        own_(OwnSections(entry, naves, corrections)),
        forms_(Forms(own_)),
        placedOn_(own_.size(), 0),
        shorts_(own_.size()) {}

  GatheredTopic gather() {
    // Must come before any add(), which compares each cited verse with dropped_ to see whether a
    // section keeps anything.
    readDrops();
    // Short headings get a pass of their own, so that a "short" line also works when it stands
    // below the line that places its section.
    for (const Directive& d : topic_.directives) {
      if (d.kind == Directive::Kind::Short) guarded([&] { shortHeading(d); });
    }
    for (const Directive& d : topic_.directives) {
      if (d.kind != Directive::Kind::Short) guarded([&] { place(d); });
    }
    for (const bool generic : {false, true}) {
      const auto rank = generic ? MaterialSection::Rank::Generic : MaterialSection::Rank::Own;
      for (std::size_t i = 0; i < own_.size(); ++i) {
        if (placedOn_[i] == 0 && own_[i].generic == generic) add(own_[i], shorts_[i], rank, -1, 0);
      }
    }
    for (const auto& osis : naves_.outline(entry_).unreadable) {
      out_.warnings.push_back(where_ + ": the reference osisRef=\"" + osis +
                              "\" cannot be read; left out");
    }
    // Needs cited_ complete, so it follows the last add().
    checkDrops();
    out_.material.keyPassages = topic_.keyPassages;
    out_.material.dropped = std::move(dropped_);
    // A member is not moved on return unless told to; this empties out_, so gather() can run only
    // once for each Gatherer.
    return std::move(out_);
  }

 private:
  using Rank = MaterialSection::Rank;

  // A directive that names what is not there is reported, and the others
  // still read.
  template <class Work>
  void guarded(Work work) {
    // Only CuratedListError is caught; any other exception ends the gathering. What the directive
    // did before it threw stays done.
    try {
      work();
    } catch (const CuratedListError& e) {
      out_.errors.push_back(e.what());
    }
  }

  std::string at(const Directive& d) const {
    return "line " + std::to_string(d.line) + ": " + topic_.key;
  }

  std::size_t find(const Directive& d, std::size_t k) const {
    return FindSection(d.sections[k], forms_, at(d));
  }

  // An own section the directive places (or omits): named once only.
  std::size_t claim(const Directive& d, std::size_t k) {
    const std::size_t i = find(d, k);
    if (placedOn_[i] != 0) {
      throw CuratedListError(at(d) + ": \"" + d.sections[k].written +
                             "\" is already placed on line " + std::to_string(placedOn_[i]));
    }
    // Marked before add() runs, so a section that add() then leaves out does not come back among
    // the unclaimed ones.
    placedOn_[i] = d.line;
    return i;
  }

  std::string at(const DroppedVerses& d) const {
    return "line " + std::to_string(d.line) + ": " + topic_.key + ": drop ";
  }

  // The verses the drop lines name.
  void readDrops() {
    for (const DroppedVerses& d : topic_.drops) {
      for (const Reference& r : d.references) {
        for (const VerseId& v : ExpandOrNone(r, versification_)) dropped_.insert(v);
      }
    }
  }

  // A drop names verses that a section of the topic cites, and no key
  // passage (always shown).
  void checkDrops() {
    std::set<VerseId> keys;
    for (const Reference& r : topic_.keyPassages) {
      for (const VerseId& v : ExpandOrNone(r, versification_)) keys.insert(v);
    }
    for (const DroppedVerses& d : topic_.drops) {
      for (const Reference& r : d.references) {
        const std::string what = at(d) + FormatReferences({r}) + ": ";
        const std::vector<VerseId> verses = ExpandOrNone(r, versification_);
        // readDrops passes over such a reference in silence; it is reported here.
        if (verses.empty()) out_.errors.push_back(what + "the Bibles' versification lacks it");
        for (const VerseId& v : verses) {
          if (keys.contains(v)) {
            out_.errors.push_back(what + VerseName(v) + " is a key passage of the topic");
          }
        }
        // One cited verse is enough for a range: a drop of three verses passes when a section
        // cites just the second. The test for empty is needed because none_of is true of an empty
        // range and would add a second error.
        if (!verses.empty() && std::none_of(verses.begin(), verses.end(),
                                            [&](const VerseId& v) { return cited_.contains(v); })) {
          out_.errors.push_back(what + "no section of the topic cites it");
        }
      }
    }
  }

  void shortHeading(const Directive& d) {
    // Uses find, not claim: naming a section here does not place it, so it can still be shown,
    // told in a story or left in its own order.
    const std::size_t i = find(d, 0);
    if (!shorts_[i].empty()) {
      throw CuratedListError(at(d) + ": \"" + d.sections[0].written +
                             "\" already has a short heading");
    }
    shorts_[i] = d.shorts[0];
  }

  void place(const Directive& d) {
    switch (d.kind) {
      case Directive::Kind::Show: {
        const std::size_t i = claim(d, 0);
        // A short heading written on the placing line itself wins over one from a separate "short"
        // line.
        add(own_[i], d.shorts[0].empty() ? shorts_[i] : d.shorts[0], Rank::Placed, -1, d.line);
        break;
      }
      case Directive::Kind::Story: {
        // Stories are numbered from 0 within the topic, and the sections of one share its number.
        // If a later section cannot be claimed, those before it stay in the material under that
        // number.
        const int story = stories_++;
        for (std::size_t k = 0; k < d.sections.size(); ++k) {
          const std::size_t i = claim(d, k);
          add(own_[i], d.shorts[k].empty() ? shorts_[i] : d.shorts[k], Rank::Placed, story, d.line);
        }
        break;
      }
      case Directive::Kind::Omit: {
        // Claiming is all it takes to omit: the section is never added, so its verses do not count
        // as cited when the drops are checked.
        const std::size_t i = claim(d, 0);
        out_.omitted.push_back(own_[i].shown.empty() ? "(untitled)" : own_[i].shown);
        break;
      }
      case Directive::Kind::Take:
        take(d);
        break;
      case Directive::Kind::Short:
        break;
    }
  }

  // Another entry's section, or all of them, each under "Key, Heading" (or
  // the short heading: for a whole entry of several sections, in place of
  // the key).
  void take(const Directive& d) {
    const auto target = naves_.exact(d.key);
    if (!target) throw CuratedListError(at(d) + ": take: no entry \"" + d.key + "\" in Nave's");
    if (*target == entry_) {
      throw CuratedListError(at(d) + ": take names the topic's own entry; use show");
    }
    // Without this stop OwnSections would return sections already named "Key, Heading", and
    // another key would be put before them below.
    if (!naves_.outline(*target).hasReferences()) {
      throw CuratedListError(at(d) + ": " + d.key +
                             " holds only cross-references; take the entries it names");
    }
    const std::vector<OfferedSection> theirs = OwnSections(*target, naves_, corrections_);
    std::vector<std::size_t> which;
    if (d.sections.empty()) {
      for (std::size_t i = 0; i < theirs.size(); ++i) which.push_back(i);
    } else {
      which.push_back(FindSection(d.sections[0], Forms(theirs), at(d) + ": " + d.key));
    }
    for (const std::size_t i : which) {
      OfferedSection s = theirs[i];
      // Only the shown form gets the key; `naves` keeps the bare heading, which the short heading
      // below is built from.
      s.shown = SectionHeading(Joined(d.key, s.naves), corrections_);
      std::string shortHeading = d.shorts[0];
      // For a whole entry of several sections, the short heading "X" gives "X" for the untitled
      // section and "X, Heading" for the others. A single section takes "X" as it is.
      if (!shortHeading.empty() && which.size() > 1 && !s.naves.empty()) {
        shortHeading += ", " + SectionHeading(s.naves, corrections_);
      }
      add(s, shortHeading, Rank::Placed, -1, d.line);
    }
  }

  void add(const OfferedSection& s, const std::string& shortHeading, Rank rank, int story,
           int line) {
    MaterialSection section;
    section.heading = shortHeading.empty() ? s.shown : shortHeading;
    bool kept = false;  // a verse the list does not drop
    for (const Reference& r : s.references) {
      const std::vector<VerseId> verses = ExpandOrNone(r, versification_);
      if (!verses.empty()) {
        // The reference is kept whole even when some of its verses are dropped; the dropped set
        // goes along in the material, and the choosing passes over them.
        section.references.push_back(r);
      } else {
        out_.warnings.push_back(where_ + ": " + FormatReferences({r}) +
                                ": the Bibles' versification lacks it; left out");
      }
      for (const VerseId& v : verses) {
        cited_.insert(v);
        kept = kept || !dropped_.contains(v);
      }
    }
    if (section.references.empty()) {
      // An own section without scripture that no directive placed goes quietly; only one the
      // editor asked for is worth a warning.
      if (line != 0) {
        out_.warnings.push_back("line " + std::to_string(line) + ": " + topic_.key + ": \"" +
                                section.heading + "\" holds no scripture; left out");
      }
      return;
    }
    if (!kept) {
      // Every verse it cites is dropped: the list leaves it out.
      out_.omitted.push_back(section.heading.empty() ? "(untitled)" : section.heading);
      return;
    }
    // Measured on the heading finally picked, short or full, since its encoded length decides how
    // many lines, and so records, it takes.
    section.headingRecords =
        section.heading.empty() ? 0 : HeadingLines(text_.encode(section.heading, false)).size();
    section.leads = s.leads;
    section.rank = rank;
    section.story = story;
    out_.material.sections.push_back(std::move(section));
  }

  const CuratedTopic& topic_;
  std::size_t entry_;
  const NavesIndex& naves_;
  const HeadingCorrections& corrections_;
  const VerseSource& versification_;
  std::string where_;
  std::vector<OfferedSection> own_;
  std::vector<SectionForms> forms_;
  std::vector<int> placedOn_;        // by own section: the line that places it, or 0
  std::vector<std::string> shorts_;  // by own section: its short heading, or ""
  int stories_ = 0;
  std::set<VerseId> dropped_;  // the verses the drop lines name
  std::set<VerseId> cited_;    // the verses the topic's sections cite, dropped or not
  Cp437Text text_;
  GatheredTopic out_;
};

}  // namespace

// Looks for the phrases anywhere in the heading and in either case, so "Unclassified Scriptures
// Relating to" counts whatever follows it.
bool IsGenericHeading(std::string_view navesHeading) {
  const std::string upper = AsciiUpper(navesHeading);
  return upper.find("UNCLASSIFIED SCRIPTURES") != std::string::npos ||
         upper.find("MISCELLANY OF MINOR") != std::string::npos;
}

std::vector<OfferedSection> OwnSections(std::size_t entry, const NavesIndex& naves,
                                        const HeadingCorrections& corrections) {
  const NavesOutline& outline = naves.outline(entry);
  if (!outline.hasReferences()) return SeeSections(entry, naves, corrections);
  std::vector<OfferedSection> out;
  for (const auto& s : outline.sections) {
    OfferedSection offered{SectionHeading(s.heading, corrections), s.heading, s.references, s.leads,
                           IsGenericHeading(s.heading)};
    if (s.references.empty() && !s.heading.empty()) {
      // A section of cross-references only, "OF SINS: See SIN, FORGIVENESS
      // OF", shows the sections they name under its own heading; a whole
      // entry it names would stray too far from the heading.
      for (const auto& see : s.see) {
        const auto refs = Borrowed(see, entry, naves);
        offered.references.insert(offered.references.end(), refs.begin(), refs.end());
      }
    }
    // A section still without references is offered too, so that directives can name it; add()
    // leaves it out later.
    out.push_back(std::move(offered));
  }
  return out;
}

GatheredTopic GatherTopic(const CuratedTopic& topic, std::size_t entry, const NavesIndex& naves,
                          const HeadingCorrections& corrections, const VerseSource& versification) {
  return Gatherer(topic, entry, naves, corrections, versification).gather();
}

}  // namespace lwd
