#include "volumes/entry_material.h"

#include <algorithm>
#include <set>

#include "naves/section_heading.h"
#include "text_lines.h"

namespace lwd {
namespace {

std::string Joined(const std::string& a, const std::string& b) {
  return b.empty() ? a : a + ", " + b;
}

bool Same(const NavesCrossReference& a, const NavesCrossReference& b) {
  return a.key == b.key && a.section == b.section;
}

class MaterialGatherer {
 public:
  MaterialGatherer(const NavesIndex& naves, const VerseSource& versification,
                   const FitsOneTopic& fitsOneTopic, std::vector<std::string>& problems)
      : naves_(naves),
        versification_(versification),
        fitsOneTopic_(fitsOneTopic),
        problems_(problems) {}

  EntryMaterial gather(std::size_t entry) {
    entry_ = entry;
    seen_.clear();
    EntryMaterial out{entry, {}, 0};
    const NavesOutline& outline = naves_.outline(entry);
    for (const auto& osis : outline.unreadable) {
      problems_.push_back(key() + ": the reference osisRef=\"" + osis +
                          "\" cannot be read; left out");
    }
    if (outline.hasReferences()) {
      gatherSections(out, outline);
    } else {
      gatherCrossReferences(out, outline);
    }
    return out;
  }

 private:
  // An entry with scriptures: its sections, each with its "See" lines, then
  // the cross-references that belong to no section under a last heading.
  void gatherSections(EntryMaterial& out, const NavesOutline& outline) {
    const std::size_t entry = entry_;
    std::vector<NavesCrossReference> inSections;
    for (const auto& s : outline.sections) {
      // A part before the first heading that holds "See" lines is headed
      // with the entry's name, since a passage opens on a heading or a
      // scripture.
      const std::string& heading =
          s.heading.empty() && !s.see.empty() ? naves_.entry(entry).key : s.heading;
      EntrySection section{
          heading.empty() ? "" : SectionHeading(heading), s.heading, {}, lines(s.see)};
      add(section, s.references, true);
      out.ownVerses += section.verses.size();
      if (s.references.empty()) {
        for (const auto& see : s.see) add(section, borrowed(see), false);
      }
      inSections.insert(inSections.end(), s.see.begin(), s.see.end());
      keep(out, std::move(section));
    }
    std::vector<NavesCrossReference> rest;
    for (const auto& see : outline.see) {
      const auto named = [&](const NavesCrossReference& s) { return Same(s, see); };
      if (std::none_of(inSections.begin(), inSections.end(), named)) rest.push_back(see);
    }
    keep(out, EntrySection{kSeeAlsoHeading, "", {}, lines(rest)});
  }

  // Cross-references only: the lines under the entry's own name, then what
  // they name.
  void gatherCrossReferences(EntryMaterial& out, const NavesOutline& outline) {
    const std::size_t entry = entry_;
    keep(out, EntrySection{SectionHeading(naves_.entry(entry).key), "", {}, lines(outline.see)});
    std::set<std::size_t> used = {entry};
    for (const auto& see : outline.see) {
      const auto target = naves_.target(see.key);
      if (!target || !naves_.outline(*target).hasReferences()) continue;
      const std::string name = TitleCase(naves_.entry(*target).key);
      bool named = false;
      for (const auto& s : naves_.outline(*target).sections) {
        if (!see.section.empty() && HeadingNamed(s.heading, see.section)) {
          keep(out, taken(s, Joined(name, s.heading)));
          named = true;
          break;
        }
      }
      if (named || !used.insert(*target).second) continue;
      const std::set<VerseId> before = seen_;
      std::vector<EntrySection> whole;
      for (const auto& s : naves_.outline(*target).sections) {
        whole.push_back(taken(s, Joined(name, s.heading)));
      }
      if (!fitsOneTopic_(whole)) {
        seen_ = before;
        continue;
      }
      for (auto& s : whole) keep(out, std::move(s));
    }
  }

  const std::string& key() const { return naves_.entry(entry_).key; }

  std::vector<SeeLine> lines(const std::vector<NavesCrossReference>& see) const {
    std::vector<SeeLine> out;
    for (const auto& s : see) out.push_back({s.key, s.section, naves_.target(s.key)});
    return out;
  }

  // A section of another entry under the heading it has here.
  EntrySection taken(const NavesSection& s, const std::string& heading) {
    EntrySection section{SectionHeading(heading), s.heading, {}, {}};
    add(section, s.references, false);
    return section;
  }

  // The references of the section a cross-reference names in another entry;
  // none when it names no section or one that has none.
  std::vector<Reference> borrowed(const NavesCrossReference& see) const {
    const auto target = naves_.target(see.key);
    if (!target || *target == entry_ || see.section.empty()) return {};
    for (const auto& s : naves_.outline(*target).sections) {
      if (HeadingNamed(s.heading, see.section)) return s.references;
    }
    return {};
  }

  // The verses of references that the section shows; those of its own
  // entry that the versification lacks are named (another entry's are named
  // with that entry).
  void add(EntrySection& section, const std::vector<Reference>& references, bool own) {
    for (const Reference& r : references) {
      const std::vector<VerseId> verses = ExpandOrNone(r, versification_);
      if (verses.empty() && own) {
        problems_.push_back(key() + ": " + FormatReferences({r}) +
                            ": the Bible's versification lacks it; left out");
      }
      for (const VerseId& v : verses) {
        if (seen_.insert(v).second) section.verses.push_back(v);
      }
    }
  }

  static void keep(EntryMaterial& out, EntrySection section) {
    if (!section.verses.empty() || !section.see.empty()) out.sections.push_back(std::move(section));
  }

  const NavesIndex& naves_;
  const VerseSource& versification_;
  const FitsOneTopic& fitsOneTopic_;
  std::vector<std::string>& problems_;
  std::size_t entry_ = 0;
  std::set<VerseId> seen_;
};

}  // namespace

std::vector<EntryMaterial> GatherMaterial(const NavesIndex& naves, const VerseSource& versification,
                                          const FitsOneTopic& fitsOneTopic,
                                          std::vector<std::string>& problems) {
  MaterialGatherer gatherer(naves, versification, fitsOneTopic, problems);
  std::vector<EntryMaterial> out;
  for (std::size_t i = 0; i < naves.size(); ++i) {
    EntryMaterial material = gatherer.gather(i);
    if (!material.sections.empty()) out.push_back(std::move(material));
  }
  return out;
}

}  // namespace lwd
