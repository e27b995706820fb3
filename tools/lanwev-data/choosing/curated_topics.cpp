#include "choosing/curated_topics.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "choosing/keywords.h"
#include "format/index_entry.h"
#include "naves/naves_outline.h"
#include "text_lines.h"
#include "writing/compiler.h"
#include "writing/cp437_text.h"

namespace lwd {
namespace {

// Nave's entries by key, with the module's spellings of cross-reference
// targets that name no entry exactly.
class EntryIndex {
 public:
  explicit EntryIndex(const std::vector<NavesEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      byKey_.insert_or_assign(entries[i].key, i);  // a key the module holds twice: the second
      byUpper_.insert_or_assign(AsciiUpper(entries[i].key), i);
    }
  }

  std::optional<std::size_t> exact(const std::string& key) const {
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) return std::nullopt;
    return it->second;
  }

  // A target: the key as written, in any case, else the first key that
  // begins with it ("AFFLICTION" -> "AFFLICTIONS AND ADVERSITIES"), else the
  // key without a plural "S".
  std::optional<std::size_t> target(const std::string& key) const {
    if (auto e = exact(key)) return e;
    const std::string upper = AsciiUpper(key);
    if (upper.empty()) return std::nullopt;
    const auto it = byUpper_.lower_bound(upper);
    if (it != byUpper_.end() && it->first.starts_with(upper)) return it->second;
    if (upper.size() > 1 && upper.back() == 'S') {
      const auto singular = byUpper_.find(upper.substr(0, upper.size() - 1));
      if (singular != byUpper_.end()) return singular->second;
    }
    return std::nullopt;
  }

 private:
  std::unordered_map<std::string, std::size_t> byKey_;
  std::map<std::string, std::size_t> byUpper_;
};

bool NamesSection(const std::string& heading, const std::string& name) {
  const std::string h = AsciiUpper(heading), n = AsciiUpper(name);
  return !n.empty() && (h == n || h.starts_with(n + ",") || h.starts_with(n + " "));
}

std::string Joined(const std::string& a, const std::string& b) {
  return b.empty() ? a : a + ", " + b;
}
}  // namespace

std::string SectionHeading(std::string_view navesHeading) {
  std::string text;
  for (std::size_t i = 0; i < navesHeading.size(); ++i) {
    const char c = navesHeading[i];
    if (c == '|' || c == '#' || c == '<' || c == '>') continue;
    if (c == '\'' && i + 2 < navesHeading.size() && navesHeading[i + 1] == ' ' &&
        (navesHeading[i + 2] == 's' || navesHeading[i + 2] == 'S')) {
      text += c;
      ++i;  // "one' s" -> "one's"
      continue;
    }
    text += c;
  }
  // "0F" (a zero for an O) starts some headings.
  if (text.starts_with("0F ")) text[0] = 'O';
  // "INSTANCES OF .Abraham": a blank and a full stop run the section's first
  // item on ("Abraham", then Isaac, Moses, ...), which is no part of its
  // heading.
  if (const std::size_t at = text.find(" ."); at != std::string::npos) text.resize(at);
  // A quotation that ends the heading keeps no comma: "Now We Know in Part,".
  // Nor a semicolon: "Surnamed \u201CIscariot;\u201D".
  for (const std::string_view quote : {",\xE2\x80\x9D", ";\xE2\x80\x9D"}) {
    if (text.ends_with(quote)) text.erase(text.size() - quote.size(), 1);
  }
  return FittedHeading(TitleCase(text));
}

TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const std::vector<CuratedTopic>& list, VerseSource& bible,
                                      const ChoiceLimits& limits) {
  TopicChoiceResult out;
  const EntryIndex index(entries);
  std::vector<NavesOutline> outlines;
  outlines.reserve(entries.size());
  for (const auto& e : entries) outlines.push_back(ReadNavesOutline(e.raw));

  // Only the references the Bible's versification has; the others are
  // counted for the topics that cite them.
  Citations citations;
  for (const auto& outline : outlines) {
    std::set<VerseId> cited;
    for (const auto& s : outline.sections) {
      for (const Reference& r : s.references) {
        for (const VerseId& v : ExpandOrNone(r, bible)) cited.insert(v);
      }
    }
    for (const VerseId& v : cited) ++citations[v];
  }

  // Each verse read once: its text, and the records it takes.
  Cp437Text text;
  std::map<VerseId, std::size_t> costs;
  std::map<VerseId, std::string> texts;
  const auto textOf = [&](const VerseId& v) -> const std::string& {
    auto it = texts.find(v);
    if (it == texts.end()) {
      Scripture s = VerseScripture(v, bible, text);
      costs[v] = s.text.empty() ? 0 : LayOutScripture(s).size();
      it = texts.emplace(v, std::move(s.text)).first;
    }
    return it->second;
  };
  const RecordCost cost = [&](const VerseId& v) -> std::size_t {
    textOf(v);
    return costs[v];
  };
  // Read in the Bible's order, which its module reads fastest.
  for (const auto& [verse, count] : citations) cost(verse);

  struct Candidate {
    const CuratedTopic* curated;
    TopicMaterial material;
    std::size_t need = 0;
    std::size_t verses = 0;
  };
  std::vector<Candidate> candidates;
  for (const CuratedTopic& c : list) {
    const std::string where = "line " + std::to_string(c.line) + ": " + c.key;
    const auto entry = index.exact(c.key);
    if (!entry) {
      out.warnings.push_back(where + ": no such entry in Nave's; left out");
      continue;
    }
    if (const auto problem = lw::NameProblem(text.encode(c.name, false))) {
      out.warnings.push_back(where + ": \"" + c.name + "\": " + *problem + "; left out");
      continue;
    }
    if (candidates.size() == limits.maxTopics) {
      out.warnings.push_back(where + " and the entries after it are left out: " +
                             std::to_string(limits.maxTopics) + " topics are chosen");
      break;
    }
    Candidate cand{&c, {}, 0, 0};
    const auto take = [&](const NavesSection& s, const std::string& heading) {
      TopicSection section{heading, {}};
      for (const Reference& r : s.references) {
        if (!ExpandOrNone(r, bible).empty()) {
          section.references.push_back(r);
        } else {
          out.warnings.push_back(where + ": " + FormatReferences({r}) +
                                 ": the Bible's versification lacks it; left out");
        }
      }
      if (!section.references.empty()) {
        cand.material.sections.push_back(std::move(section));
        cand.material.leads.push_back(s.leads);
      }
    };
    // The references of the section a cross-reference names in another
    // entry; none when it names no section or one that has none.
    const auto borrowed = [&](const NavesCrossReference& see) {
      const auto target = index.target(see.key);
      if (!target || *target == *entry || see.section.empty()) return std::vector<Reference>{};
      for (const auto& s : outlines[*target].sections) {
        if (NamesSection(s.heading, see.section)) return s.references;
      }
      return std::vector<Reference>{};
    };
    const NavesOutline& own = outlines[*entry];
    for (const auto& osis : own.unreadable) {
      out.warnings.push_back(where + ": the reference osisRef=\"" + osis +
                             "\" cannot be read; left out");
    }
    if (own.hasReferences()) {
      for (const auto& s : own.sections) {
        if (!s.references.empty() || s.heading.empty()) {
          take(s, SectionHeading(s.heading));
          continue;
        }
        // A section of cross-references only, "OF SINS: See SIN, FORGIVENESS
        // OF", shows the sections they name under its own heading; a whole
        // entry it names would stray too far from the heading.
        NavesSection merged{s.heading, {}, {}};
        for (const auto& see : s.see) {
          const auto refs = borrowed(see);
          merged.references.insert(merged.references.end(), refs.begin(), refs.end());
        }
        take(merged, SectionHeading(s.heading));
      }
    } else {
      // Only cross-references: the sections of the entries they name.
      std::set<std::size_t> used = {*entry};
      for (const auto& see : own.see) {
        const auto target = index.target(see.key);
        if (!target || !outlines[*target].hasReferences()) continue;
        const std::string name = TitleCase(entries[*target].key);
        bool named = false;
        for (const auto& s : outlines[*target].sections) {
          if (!see.section.empty() && NamesSection(s.heading, see.section)) {
            take(s, SectionHeading(Joined(name, s.heading)));
            named = true;
            break;
          }
        }
        if (named || !used.insert(*target).second) continue;
        for (const auto& s : outlines[*target].sections) {
          take(s, SectionHeading(Joined(name, s.heading)));
        }
      }
    }
    cand.material.keyPassages = c.keyPassages;
    std::set<VerseId> seen;
    for (const auto& s : cand.material.sections) {
      bool any = false;
      for (const Reference& r : s.references) {
        for (const VerseId& v : ExpandOrNone(r, bible)) {
          if (!seen.insert(v).second) continue;
          const std::size_t n = cost(v);
          cand.need += n;
          cand.verses += n > 0 ? 1 : 0;
          any = any || n > 0;
        }
      }
      cand.need += any && !s.heading.empty() ? 1 : 0;
    }
    // Key passages that no section cites take room of their own.
    for (const Reference& r : cand.material.keyPassages) {
      for (const VerseId& v : ExpandOrNone(r, bible)) {
        if (seen.insert(v).second) cand.need += cost(v);
      }
    }
    if (cand.verses == 0) {
      out.warnings.push_back(where +
                             ": the entry and its cross-references hold no scripture; "
                             "left out");
      continue;
    }
    candidates.push_back(std::move(cand));
  }

  // What each topic needs whole, and what its key passages alone take.
  std::vector<std::size_t> needs, least;
  for (const auto& c : candidates) {
    needs.push_back(c.need);
    least.push_back(ChooseScriptures(c.material, citations, cost, 0, limits, bible).records);
  }
  // A verse that uses the words of the topic's name and of its section's
  // heading speaks to that section: "Sin Against" the Holy Spirit is Matt
  // 12:31, which says so, before Luke 2:10, which many entries cite.
  std::vector<std::vector<std::vector<std::string>>> keywords;
  for (const auto& c : candidates) {
    keywords.emplace_back();
    for (const auto& s : c.material.sections) {
      keywords.back().push_back(Keywords(c.curated->name + " " + s.heading));
    }
  }
  const std::vector<std::size_t> allotted = AllotRecords(needs, limits, least);

  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    const std::string where = "line " + std::to_string(c.curated->line) + ": " + c.curated->key;
    const Relevance relevance = [&](const VerseId& v, std::size_t section) -> std::size_t {
      return KeywordsIn(keywords[i][section], textOf(v));
    };
    ChosenScriptures chosen =
        ChooseScriptures(c.material, citations, cost, allotted[i], limits, bible, relevance);
    for (const Reference& r : chosen.keyOutside) {
      out.warnings.push_back(where + ": key passage " + FormatReferences({r}) +
                             " is not cited by the entry");
    }
    TopicCoverage coverage{
        c.curated->name, c.material.sections.size(), 0, {}, c.verses, chosen.scriptures,
        chosen.records};
    for (std::size_t s = 0; s < chosen.shown.size(); ++s) {
      if (chosen.shown[s]) {
        ++coverage.sectionsShown;
      } else {
        const std::string& h = c.material.sections[s].heading;
        coverage.sectionsLeft.push_back(h.empty() ? "(the part before the first heading)" : h);
      }
    }
    if (chosen.scriptures == 0) {
      out.warnings.push_back(where + ": its share of " + std::to_string(allotted[i]) +
                             " records holds none of its scriptures; left out");
      continue;
    }
    ListedTopic topic = std::move(chosen.topic);
    topic.line = c.curated->line;
    topic.name = c.curated->name;
    if (coverage.sectionsShown < coverage.sections || coverage.scriptures < coverage.verses) {
      topic.note = coverage.name + ": " + std::to_string(coverage.sectionsShown) + " of " +
                   std::to_string(coverage.sections) + " sections, " +
                   std::to_string(coverage.scriptures) + " of " + std::to_string(coverage.verses) +
                   " verses, " + std::to_string(coverage.records) + " records";
      if (!coverage.sectionsLeft.empty()) {
        topic.note += "; left out:";
        for (std::size_t k = 0; k < coverage.sectionsLeft.size(); ++k) {
          topic.note += (k == 0 ? " " : "; ") + coverage.sectionsLeft[k];
        }
      }
    }
    out.topics.push_back(std::move(topic));
    out.coverage.push_back(std::move(coverage));
  }
  return out;
}

}  // namespace lwd
