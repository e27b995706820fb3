/*
 * Picks, for each curated topic, which scriptures of its Nave's entry to show within a limited
 * number of records. ChooseCuratedTopics reads all entries, counts how many cite each verse,
 * gathers the sections of each topic and the records they would need, and only then lets
 * AllotRecords divide the total, since a share depends on every need. A Chooser then fills each
 * share, key passages first and after them the sections in turn, preferring the verses that more
 * entries cite. Omissions end up as warnings, coverage figures and a note on the topic.
 */
#include "topic_choice.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

#include "compiler.h"
#include "cp437_text.h"
#include "index_writer.h"

namespace lwd {
namespace {

constexpr int kLead = -1;  // the part of a topic shown before its first heading

// True only within a chapter, so a joined run never crosses a chapter end, even where the text
// reads on.
bool Follows(const VerseId& a, const VerseId& b) {
  return a.book == b.book && a.chapter == b.chapter && a.verse + 1 == b.verse;
}

// Verses in order as references, runs of following verses joined.
std::vector<Reference> AsReferences(const std::vector<VerseId>& verses) {
  std::vector<Reference> out;
  for (std::size_t i = 0; i < verses.size();) {
    std::size_t j = i;
    while (j + 1 < verses.size() && Follows(verses[j], verses[j + 1])) ++j;
    out.push_back(
        {verses[i].book, verses[i].chapter, verses[i].verse, verses[j].chapter, verses[j].verse});
    i = j + 1;
  }
  return out;
}

// A reference the versification lacks gives no verses instead of an exception; callers take an
// empty result as the sign of that.
std::vector<VerseId> Expand(const Reference& r, const VerseSource& source) {
  try {
    return ExpandReference(r, source);
  } catch (const ReferenceError&) {
    return {};
  }
}

// Chooses the verses of one topic. The object serves for a single call of choose, because the
// records, chosen verses and queue positions build up in it. It keeps references to its arguments,
// which must outlive it.
class Chooser {
 public:
  Chooser(const TopicMaterial& material, const Citations& citations, const RecordCost& cost,
          std::size_t budget, const ChoiceLimits& limits)
      : material_(material),
        citations_(citations),
        cost_(cost),
        budget_(budget),
        limits_(limits),
        shown_(material.sections.size(), false) {}

  ChosenScriptures choose(const VerseSource& versification) {
    // The order matters: key passages need the owners that expand records, and they must claim
    // their room before spread uses up the rest.
    expand(versification);
    keyPassages(versification);
    spread();
    return result();
  }

 private:
  struct Queue {
    std::vector<VerseId> verses;  // of one reference, in order
    // Only moves forward, which is sound because a chosen verse is never given back and the cost
    // of a verse does not change.
    std::size_t next = 0;
  };

  void expand(const VerseSource& versification) {
    queues_.resize(material_.sections.size());
    for (std::size_t s = 0; s < material_.sections.size(); ++s) {
      for (const Reference& r : material_.sections[s].references) {
        Queue q{Expand(r, versification), 0};
        // emplace leaves an existing owner in place, so the first citing section keeps the verse.
        // The verse still enters the queue of every section that cites it.
        for (const VerseId& v : q.verses) owner_.emplace(v, static_cast<int>(s));
        queues_[s].push_back(std::move(q));
      }
    }
  }

  std::size_t citations(const VerseId& v) const {
    const auto it = citations_.find(v);
    return it == citations_.end() ? 0 : it->second;
  }

  // A cost of 0 marks a verse without text, which is passed over wherever verses are taken.
  std::size_t costOf(const VerseId& v) {
    const auto it = costs_.find(v);
    if (it != costs_.end()) return it->second;
    return costs_[v] = cost_(v);
  }

  bool full() const {
    // A maxScriptures of 0 means no limit.
    return limits_.maxScriptures != 0 && chosen_.size() >= limits_.maxScriptures;
  }

  // Adds a verse to a section when it fits; false when it does not.
  bool add(const VerseId& v, int section, std::size_t budget) {
    // A verse already chosen, or one without text, counts as done. Returning false would tell turn
    // that the room has run out and close the section.
    if (chosen_.contains(v)) return true;
    const std::size_t c = costOf(v);
    if (c == 0) return true;
    // A heading takes one record, charged with the first verse shown under it. With 10 records
    // used and a budget of 13, a verse of 3 fits a section already shown, but not one that has yet
    // to show its heading, which needs 4.
    const bool heading = section != kLead && !shown_[static_cast<std::size_t>(section)] &&
                         !material_.sections[static_cast<std::size_t>(section)].heading.empty();
    // A refusal comes before any change, so the counts and the shown flags stay as they were.
    if (full() || records_ + c + (heading ? 1 : 0) > budget) return false;
    records_ += c + (heading ? 1 : 0);
    if (section != kLead) shown_[static_cast<std::size_t>(section)] = true;
    chosen_.emplace(v, section);
    return true;
  }

  void keyPassages(const VerseSource& versification) {
    for (const Reference& r : material_.keyPassages) {
      bool outside = false;
      for (const VerseId& v : Expand(r, versification)) {
        const auto it = owner_.find(v);
        const int section = it == owner_.end() ? kLead : it->second;
        // A verse no section cites goes to the lead. It is noted even if it then does not fit;
        // result drops those that were not chosen.
        if (section == kLead && !chosen_.contains(v)) {
          outside = true;
          keyOutside_.push_back(v);
        }
        // Measured against the limit for any topic, not this topic's share. The answer is ignored,
        // so a shorter verse later in the passage can still get in.
        add(v, section, limits_.topicRecords);
      }
      if (outside) outsideRefs_.push_back(r);
    }
  }

  // The next unchosen verse of a queue, or nothing.
  const VerseId* head(Queue& q) {
    // Chosen verses are tested anew at each call, because another section or a key passage may
    // have taken them since.
    while (q.next < q.verses.size() &&
           (chosen_.contains(q.verses[q.next]) || costOf(q.verses[q.next]) == 0)) {
      ++q.next;
    }
    return q.next < q.verses.size() ? &q.verses[q.next] : nullptr;
  }

  // One turn of a section: false when it can take nothing more.
  bool turn(std::size_t s) {
    Queue* best = nullptr;
    std::size_t bestCount = 0;
    for (Queue& q : queues_[s]) {
      const VerseId* v = head(q);
      if (v == nullptr) continue;
      const std::size_t n = citations(*v);
      // Only the next verse of each reference is compared, and a tie goes to the earlier one: next
      // verses cited by 4, 9 and 9 entries pick the second reference.
      if (best == nullptr || n > bestCount) {
        best = &q;
        bestCount = n;
      }
    }
    if (best == nullptr) return false;
    for (std::size_t taken = 0; taken < limits_.versesPerTurn; ++taken) {
      const VerseId* v = head(*best);
      if (v == nullptr) break;
      // A verse that does not fit closes the section for good, even if another of its references
      // has a shorter one.
      if (!add(*v, static_cast<int>(s), budget_)) return false;
    }
    return true;
  }

  // Goes round the sections, one turn each, so that a long first section cannot use up the room
  // before the later ones show anything. It ends when a whole round leaves no section open or the
  // scripture limit is reached.
  void spread() {
    std::vector<bool> open(material_.sections.size(), true);
    bool any = true;
    while (any && !full()) {
      any = false;
      for (std::size_t s = 0; s < open.size() && !full(); ++s) {
        if (!open[s]) continue;
        open[s] = turn(s);
        any = any || open[s];
      }
    }
  }

  // Puts the verses back into the order of the sections and their references, whatever order they
  // were chosen in.
  ChosenScriptures result() {
    ChosenScriptures out;
    out.records = records_;
    out.scriptures = chosen_.size();
    out.shown = shown_;
    out.keyOutside = outsideRefs_;
    std::set<VerseId> emitted;
    std::vector<VerseId> lead;
    for (const VerseId& v : keyOutside_) {
      // keyOutside_ can hold verses that found no room, and the same verse twice when key passages
      // overlap.
      if (chosen_.contains(v) && emitted.insert(v).second) lead.push_back(v);
    }
    for (std::size_t s = 0; s < queues_.size(); ++s) {
      std::vector<VerseId> verses;
      for (const Queue& q : queues_[s]) {
        for (const VerseId& v : q.verses) {
          const auto it = chosen_.find(v);
          // A verse appears only under the section that took it, though others may cite it.
          if (it == chosen_.end() || it->second != static_cast<int>(s)) continue;
          if (emitted.insert(v).second) verses.push_back(v);
        }
      }
      if (verses.empty()) continue;
      const std::string& heading = material_.sections[s].heading;
      if (heading.empty()) {
        // Without a heading to stand under, these verses join the lead, after the key passages.
        lead.insert(lead.end(), verses.begin(), verses.end());
      } else {
        out.topic.sections.push_back({heading, AsReferences(verses)});
      }
    }
    out.topic.references = AsReferences(lead);
    return out;
  }

  const TopicMaterial& material_;
  const Citations& citations_;
  const RecordCost& cost_;
  std::size_t budget_;
  const ChoiceLimits& limits_;
  std::vector<std::vector<Queue>> queues_;
  std::map<VerseId, int> owner_;  // the first section that cites a verse
  std::map<VerseId, int> chosen_;
  std::map<VerseId, std::size_t> costs_;
  std::vector<bool> shown_;
  std::vector<VerseId> keyOutside_;
  std::vector<Reference> outsideRefs_;
  std::size_t records_ = 0;
};

std::string Upper(std::string_view s) {
  std::string out(s);
  // The cast is needed because toupper is undefined for the negative values that bytes above 127
  // have where char is signed.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Nave's entries by key, with the module's spellings of cross-reference
// targets that name no entry exactly.
class EntryIndex {
 public:
  explicit EntryIndex(const std::vector<NavesEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      byKey_.insert_or_assign(entries[i].key, i);  // a key the module holds twice: the second
      byUpper_.insert_or_assign(Upper(entries[i].key), i);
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
    const std::string upper = Upper(key);
    if (upper.empty()) return std::nullopt;
    // In a sorted map the first key not below the target is also the first that begins with it, if
    // any does. A key equal to it in upper case therefore comes before longer ones.
    const auto it = byUpper_.lower_bound(upper);
    if (it != byUpper_.end() && it->first.starts_with(upper)) return it->second;
    // Tried last, so "SINS" falls back to "SIN" only when no key begins with "SINS".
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

// The name must end at a comma, a blank or the end of the heading, so "SIN" names "SIN, ORIGINAL"
// but not "SINCERITY".
bool NamesSection(const std::string& heading, const std::string& name) {
  const std::string h = Upper(heading), n = Upper(name);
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
      // Skips only the blank; the "s" is added by the next step of the loop.
      ++i;  // "one' s" -> "one's"
      continue;
    }
    text += c;
  }
  // "0F" (a zero for an O) starts some headings.
  if (text.starts_with("0F ")) text[0] = 'O';
  return FittedHeading(TitleCase(text));
}

// Divides the total among topics in proportion to their needs, held between a floor and a cap. The
// result has one share for each need, in the same order. When all the caps fit together, every
// topic simply gets its cap.
std::vector<std::size_t> AllotRecords(const std::vector<std::size_t>& needs,
                                      const ChoiceLimits& limits) {
  std::vector<std::size_t> caps, floors;
  std::size_t capTotal = 0, floorTotal = 0;
  for (const std::size_t need : needs) {
    caps.push_back(std::min(need, limits.topicRecords));
    // A floor never exceeds the cap, so a small topic is not given records it cannot use.
    floors.push_back(std::min(caps.back(), limits.floorRecords));
    capTotal += caps.back();
    floorTotal += floors.back();
  }
  if (capTotal <= limits.totalRecords) return caps;
  const auto allot = [&](double scale, std::vector<std::size_t>* out) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
      const auto share = static_cast<std::size_t>(scale * static_cast<double>(needs[i]));
      const std::size_t a = std::min(caps[i], std::max(floors[i], share));
      total += a;
      if (out != nullptr) out->push_back(a);
    }
    return total;
  };
  std::vector<std::size_t> out;
  if (floorTotal > limits.totalRecords) {
    // Not even the floors fit: the same share for every topic.
    const std::size_t each = needs.empty() ? 0 : limits.totalRecords / needs.size();
    for (const std::size_t cap : caps) out.push_back(std::min(cap, each));
    return out;
  }
  // Halves the range of the scale until low is as large as still fits. Scale 0 gives the floors,
  // which fit here, so low is valid from the start. With needs 100 and 300, a cap of 200, a floor
  // of 20 and a total of 150, it ends just below 0.38 and gives 37 and 113.
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (allot(mid, nullptr) <= limits.totalRecords ? low : high) = mid;
  }
  allot(low, &out);
  return out;
}

ChosenScriptures ChooseScriptures(const TopicMaterial& material, const Citations& citations,
                                  const RecordCost& cost, std::size_t budget,
                                  const ChoiceLimits& limits, const VerseSource& versification) {
  return Chooser(material, citations, cost, budget, limits).choose(versification);
}

TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const std::vector<CuratedTopic>& list, VerseSource& bible,
                                      const ChoiceLimits& limits) {
  TopicChoiceResult out;
  const EntryIndex index(entries);
  // Runs parallel to entries, so an index from EntryIndex serves for both.
  std::vector<NavesOutline> outlines;
  outlines.reserve(entries.size());
  for (const auto& e : entries) outlines.push_back(ReadNavesOutline(e.raw));

  // Only the references the Bible's versification has; the others are
  // counted for the topics that cite them.
  Citations citations;
  for (const auto& outline : outlines) {
    // The set makes an entry count once for a verse however often it cites it. All entries count,
    // not just the curated ones.
    std::set<VerseId> cited;
    for (const auto& s : outline.sections) {
      for (const Reference& r : s.references) {
        for (const VerseId& v : Expand(r, bible)) cited.insert(v);
      }
    }
    for (const VerseId& v : cited) ++citations[v];
  }

  Cp437Text text;
  std::map<VerseId, std::size_t> costs;
  // Gives the number of records a verse fills. The results are kept because the needs and the
  // choosing ask for the same verses again.
  const RecordCost cost = [&](const VerseId& v) -> std::size_t {
    const auto it = costs.find(v);
    if (it != costs.end()) return it->second;
    const Scripture s = VerseScripture(v, bible, text);
    return costs[v] = s.text.empty() ? 0 : LayOutScripture(s).size();
  };
  // Read in the Bible's order, which its module reads fastest.
  for (const auto& [verse, count] : citations) cost(verse);

  // need is the room for everything the topic could show, headings included; verses counts only
  // the distinct verses with text that its sections cite.
  struct Candidate {
    const CuratedTopic* curated;
    TopicMaterial material;
    std::size_t need = 0;
    std::size_t verses = 0;
  };
  std::vector<Candidate> candidates;
  for (const CuratedTopic& c : list) {
    const std::string where = "line " + std::to_string(c.line) + ": " + c.key;
    // The curated key must match in spelling and case; the looser search by target is only for
    // cross-references inside Nave's.
    const auto entry = index.exact(c.key);
    if (!entry) {
      out.warnings.push_back(where + ": no such entry in Nave's; left out");
      continue;
    }
    if (const auto problem = NameProblem(text.encode(c.name, false))) {
      out.warnings.push_back(where + ": \"" + c.name + "\": " + *problem + "; left out");
      continue;
    }
    // Only accepted topics count, so an entry left out above does not use up a place.
    if (candidates.size() == limits.maxTopics) {
      out.warnings.push_back(where + " and the entries after it are left out: " +
                             std::to_string(limits.maxTopics) + " topics are chosen");
      break;
    }
    Candidate cand{&c, {}, 0, 0};
    // Adds a section with the references the Bible can resolve. One that keeps none is dropped, so
    // it does not count among the topic's sections in the coverage either.
    const auto take = [&](const NavesSection& s, const std::string& heading) {
      TopicSection section{heading, {}};
      for (const Reference& r : s.references) {
        if (!Expand(r, bible).empty()) {
          section.references.push_back(r);
        } else {
          out.warnings.push_back(where + ": " + FormatReferences({r}) +
                                 ": the Bible's versification lacks it; left out");
        }
      }
      if (!section.references.empty()) cand.material.sections.push_back(std::move(section));
    };
    // The references of the section a cross-reference names in another
    // entry; none when it names no section or one that has none.
    const auto borrowed = [&](const NavesCrossReference& see) {
      const auto target = index.target(see.key);
      // A reference back to the same entry borrows nothing, as its sections are taken by the loop
      // below anyway.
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
          take(s, s.heading.empty() ? "" : SectionHeading(s.heading));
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
        // A cross-reference whose section was found takes that section alone. Otherwise the whole
        // entry is taken, but only once, even if several cross-references lead to it.
        if (named || !used.insert(*target).second) continue;
        for (const auto& s : outlines[*target].sections) {
          take(s, SectionHeading(s.heading.empty() ? name : Joined(name, s.heading)));
        }
      }
    }
    cand.material.keyPassages = c.keyPassages;
    std::set<VerseId> seen;
    for (const auto& s : cand.material.sections) {
      bool any = false;
      for (const Reference& r : s.references) {
        for (const VerseId& v : Expand(r, bible)) {
          // A verse cited twice is shown once, so it adds to the need once. The Chooser counts in
          // the same way.
          if (!seen.insert(v).second) continue;
          const std::size_t n = cost(v);
          cand.need += n;
          cand.verses += n > 0 ? 1 : 0;
          any = any || n > 0;
        }
      }
      // The record of the heading, for a section that brings in at least one new verse with text:
      // verses of 3 and 2 records under a heading need 6.
      cand.need += any && !s.heading.empty() ? 1 : 0;
    }
    // Key passages that no section cites take room of their own.
    for (const Reference& r : cand.material.keyPassages) {
      for (const VerseId& v : Expand(r, bible)) {
        // These add to the need but not to verses, so an entry without scripture of its own is
        // left out even if it has key passages.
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

  std::vector<std::size_t> needs;
  for (const auto& c : candidates) needs.push_back(c.need);
  // Shares are matched to candidates by position, so neither list may be reordered or filtered
  // from here on.
  const std::vector<std::size_t> allotted = AllotRecords(needs, limits);

  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    const std::string where = "line " + std::to_string(c.curated->line) + ": " + c.curated->key;
    ChosenScriptures chosen =
        ChooseScriptures(c.material, citations, cost, allotted[i], limits, bible);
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
    TopicSpec topic = std::move(chosen.topic);
    topic.line = c.curated->line;
    topic.name = c.curated->name;
    // A topic shown in full gets no note.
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
