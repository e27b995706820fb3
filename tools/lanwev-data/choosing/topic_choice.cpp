#include "choosing/topic_choice.h"

#include <algorithm>
#include <set>
#include <utility>

namespace lwd {
namespace {

constexpr int kLead = -1;  // the part of a topic shown before its first heading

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

// 0, n/2, n/4, 3n/4, ...: positions below n in bit-reversed order, so that
// any first few of them are spread evenly over all n.
std::vector<std::size_t> SpreadOrder(std::size_t n) {
  std::size_t bits = 0;
  while ((std::size_t{1} << bits) < n) ++bits;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
    std::size_t reversed = 0;
    for (std::size_t b = 0; b < bits; ++b) {
      if ((i >> b & 1) != 0) reversed |= std::size_t{1} << (bits - 1 - b);
    }
    if (reversed < n) order.push_back(reversed);
  }
  return order;
}

// The order of the first round: the sections the list places, in its
// order; then the entry's own, those that name a person first and the
// others spread evenly over the entry, so that a topic with more sections
// than its share holds (a life told in a hundred steps) shows its whole
// span, not only its first pages; then the generic ones, in order.
std::vector<std::size_t> FirstRound(const TopicMaterial& m) {
  using Rank = MaterialSection::Rank;
  std::vector<std::size_t> placed, own, generic;
  for (std::size_t s = 0; s < m.sections.size(); ++s) {
    const Rank rank = m.sections[s].rank;
    (rank == Rank::Placed ? placed : rank == Rank::Own ? own : generic).push_back(s);
  }
  std::vector<std::size_t> spread;
  for (const std::size_t i : SpreadOrder(own.size())) spread.push_back(own[i]);
  std::stable_partition(spread.begin(), spread.end(),
                        [&](std::size_t s) { return m.sections[s].leads; });
  placed.insert(placed.end(), spread.begin(), spread.end());
  placed.insert(placed.end(), generic.begin(), generic.end());
  return placed;
}

class Chooser {
 public:
  Chooser(const TopicMaterial& material, const Citations& citations, const RecordCost& cost,
          std::size_t budget, const ChoiceLimits& limits, const Relevance& relevance)
      : material_(material),
        citations_(citations),
        relevance_(relevance),
        cost_(cost),
        budget_(budget),
        limits_(limits),
        shown_(material.sections.size(), false),
        open_(material.sections.size(), true) {}

  ChosenScriptures choose(const VerseSource& versification) {
    expand(versification);
    keyPassages(versification);
    keyStories();
    firstRound();
    furtherTurns();
    return result();
  }

 private:
  struct Queue {
    std::vector<VerseId> verses;     // of one reference, in order
    std::vector<std::size_t> order;  // into verses: those that speak to the section first
    std::size_t next = 0;            // into order
  };

  void expand(const VerseSource& versification) {
    queues_.resize(material_.sections.size());
    for (std::size_t s = 0; s < material_.sections.size(); ++s) {
      for (const Reference& r : material_.sections[s].references) {
        Queue q;
        for (const VerseId& v : ExpandOrNone(r, versification)) {
          if (!material_.dropped.contains(v)) q.verses.push_back(v);
        }
        for (const VerseId& v : q.verses) owner_.emplace(v, static_cast<int>(s));
        queues_[s].push_back(std::move(q));
      }
      const int story = material_.sections[s].story;
      if (story >= 0) stories_[story].push_back(s);
    }
  }

  std::size_t citations(const VerseId& v) const {
    const auto it = citations_.find(v);
    return it == citations_.end() ? 0 : it->second;
  }

  // How well a verse speaks to a section, asked once for each.
  std::size_t relevanceOf(const VerseId& v, std::size_t section) {
    if (!relevance_) return 0;
    const auto key = std::make_pair(section, v);
    const auto it = relevances_.find(key);
    if (it != relevances_.end()) return it->second;
    return relevances_[key] = relevance_(v, section);
  }

  bool full(std::size_t adding = 1) const {
    return limits_.maxScriptures != 0 && chosen_.size() + adding > limits_.maxScriptures;
  }

  // Adds a verse to a section when it fits in `budget`; false when it does
  // not.
  bool add(const VerseId& v, int section, std::size_t budget) {
    if (chosen_.contains(v)) return true;
    const std::size_t c = cost_(v);
    if (c == 0) return true;
    const std::size_t heading =
        section == kLead || shown_[static_cast<std::size_t>(section)]
            ? 0
            : material_.sections[static_cast<std::size_t>(section)].headingRecords;
    if (full() || records_ + c + heading > budget) return false;
    records_ += c + heading;
    if (section != kLead) shown_[static_cast<std::size_t>(section)] = true;
    chosen_.emplace(v, section);
    return true;
  }

  void keyPassages(const VerseSource& versification) {
    for (const Reference& r : material_.keyPassages) {
      bool outside = false, unshown = false;
      for (const VerseId& v : ExpandOrNone(r, versification)) {
        keyOrder_.emplace(v, keyOrder_.size());
        const auto it = owner_.find(v);
        const int section = it == owner_.end() ? kLead : it->second;
        if (section == kLead && !chosen_.contains(v)) {
          outside = true;
          keyOutside_.push_back(v);
        }
        unshown = !add(v, section, limits_.topicRecords) || cost_(v) == 0 || unshown;
      }
      if (outside) outsideRefs_.push_back(r);
      if (unshown) unshownRefs_.push_back(r);
    }
  }

  // Whether a verse uses the words of the topic and the section's heading.
  bool speaks(const VerseId& v, std::size_t s) { return relevanceOf(v, s) > 0; }

  // The next unchosen verse of a queue, or nothing. Inside a range the
  // verses that speak to the section come first, then the others in order.
  const VerseId* head(Queue& q, std::size_t s) {
    if (q.order.empty() && !q.verses.empty()) {
      for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < q.verses.size(); ++i) {
          if (speaks(q.verses[i], s) == (pass == 0)) q.order.push_back(i);
        }
      }
    }
    while (q.next < q.order.size()) {
      const VerseId& v = q.verses[q.order[q.next]];
      if (!chosen_.contains(v) && cost_(v) != 0) return &v;
      ++q.next;
    }
    return nullptr;
  }

  // The reference whose next verse ranks highest in a section, or nothing.
  Queue* best(std::size_t s) {
    Queue* found = nullptr;
    std::pair<std::size_t, std::size_t> bestRank;
    for (Queue& q : queues_[s]) {
      const VerseId* v = head(q, s);
      if (v == nullptr) continue;
      const std::pair<std::size_t, std::size_t> rank = {relevanceOf(*v, s), citations(*v)};
      if (found == nullptr || rank > bestRank) {
        found = &q;
        bestRank = rank;
      }
    }
    return found;
  }

  // One turn of a section: false when it can take nothing more.
  bool turn(std::size_t s) {
    Queue* q = best(s);
    if (q == nullptr) return false;
    bool speaking = false;
    for (std::size_t taken = 0; taken < limits_.versesPerTurn; ++taken) {
      const VerseId* v = head(*q, s);
      if (v == nullptr) break;
      if (taken == 0) {
        speaking = speaks(*v, s);
      } else if (speaking && !speaks(*v, s)) {
        break;
      }
      if (!add(*v, static_cast<int>(s), budget_)) return false;
    }
    return true;
  }

  // A story that a key passage touches is told whole: each of its other
  // sections gets its first scripture now, before the first round can take
  // the topic's room (Saul's contrition is not shown without the sparing at
  // En-Gedi it answers).
  void keyStories() {
    for (const auto& [story, members] : stories_) {
      if (std::none_of(members.begin(), members.end(), [&](std::size_t m) { return shown_[m]; })) {
        continue;
      }
      for (const std::size_t m : members) {
        if (shown_[m]) continue;
        if (Queue* q = best(m); q != nullptr) {
          add(*head(*q, m), static_cast<int>(m), limits_.topicRecords);
        }
      }
    }
  }

  // The first turn of a story's sections, all together or none, within the
  // budget; a story a key passage touches has had its turn (keyStories).
  void storyTurn(const std::vector<std::size_t>& members) {
    std::vector<std::pair<std::size_t, VerseId>> firsts;
    std::size_t records = 0;
    for (const std::size_t m : members) {
      if (shown_[m]) return;
      Queue* q = best(m);
      if (q == nullptr) continue;
      const VerseId v = *head(*q, m);
      firsts.emplace_back(m, v);
      records += cost_(v) + material_.sections[m].headingRecords;
    }
    if (full(firsts.size()) || records_ + records > budget_) {
      for (const std::size_t m : members) open_[m] = false;
      return;
    }
    for (const auto& [m, v] : firsts) add(v, static_cast<int>(m), budget_);
  }

  // First a round in which every section gets its first scripture, in the
  // order FirstRound gives.
  void firstRound() {
    std::set<int> told;
    for (const std::size_t s : FirstRound(material_)) {
      if (full()) return;
      const int story = material_.sections[s].story;
      if (story < 0) {
        open_[s] = turn(s);
      } else if (told.insert(story).second) {
        storyTurn(stories_[story]);
      }
    }
  }

  // Then further turns until the budget is spent, each to the section with
  // the most verses in Nave's for the turns it has had (size / (turns + 1)),
  // so that a section of three hundred verses shows more than one of three.
  void furtherTurns() {
    const std::size_t n = material_.sections.size();
    std::vector<std::size_t> size(n, 0), turns(n, 1);
    for (std::size_t s = 0; s < n; ++s) {
      for (const Queue& q : queues_[s]) size[s] += q.verses.size();
    }
    const std::vector<std::size_t> order = FirstRound(material_);
    while (!full()) {
      const std::size_t* next = nullptr;
      for (const std::size_t& s : order) {
        if (open_[s] &&
            (next == nullptr || size[s] * (turns[*next] + 1) > size[*next] * (turns[s] + 1))) {
          next = &s;
        }
      }
      if (next == nullptr) return;
      open_[*next] = turn(*next);
      ++turns[*next];
    }
  }

  // A section's chosen verses: its key passages in the editor's order, each
  // read together with the other chosen verses next to it in its chapter, in
  // order (Gen 1:26-27 for a key passage of Gen 1:27, not 27 and then 26);
  // then the rest in Nave's order.
  std::vector<VerseId> sectionVerses(std::size_t s, std::set<VerseId>& emitted) const {
    std::vector<VerseId> keys, others;
    for (const Queue& q : queues_[s]) {
      for (const VerseId& v : q.verses) {
        const auto it = chosen_.find(v);
        if (it == chosen_.end() || it->second != static_cast<int>(s)) continue;
        if (!emitted.insert(v).second) continue;
        (keyOrder_.contains(v) ? keys : others).push_back(v);
      }
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const VerseId& a, const VerseId& b) {
      return keyOrder_.at(a) < keyOrder_.at(b);
    });
    std::set<VerseId> neighbours(others.begin(), others.end());
    const auto take = [&](VerseId v) { return neighbours.erase(v) > 0; };
    std::vector<VerseId> out;
    for (const VerseId& key : keys) {
      std::vector<VerseId> before;
      for (VerseId v{key.book, key.chapter, key.verse - 1}; v.verse > 0 && take(v); --v.verse) {
        before.push_back(v);
      }
      out.insert(out.end(), before.rbegin(), before.rend());
      out.push_back(key);
      for (VerseId v{key.book, key.chapter, key.verse + 1}; take(v); ++v.verse) out.push_back(v);
    }
    for (const VerseId& v : others) {
      if (neighbours.contains(v)) out.push_back(v);
    }
    return out;
  }

  ChosenScriptures result() const {
    ChosenScriptures out;
    out.records = records_;
    out.scriptures = chosen_.size();
    out.shown = shown_;
    out.keyOutside = outsideRefs_;
    out.keyUnshown = unshownRefs_;
    std::set<VerseId> emitted;
    std::vector<VerseId> lead;
    for (const VerseId& v : keyOutside_) {
      if (chosen_.contains(v) && emitted.insert(v).second) lead.push_back(v);
    }
    for (std::size_t s = 0; s < queues_.size(); ++s) {
      const std::vector<VerseId> verses = sectionVerses(s, emitted);
      if (verses.empty()) continue;
      const std::string& heading = material_.sections[s].heading;
      if (heading.empty()) {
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
  const Relevance& relevance_;
  const RecordCost& cost_;
  std::size_t budget_;
  const ChoiceLimits& limits_;
  std::vector<std::vector<Queue>> queues_;
  std::map<VerseId, int> owner_;  // the first section that cites a verse
  std::map<VerseId, int> chosen_;
  std::map<std::pair<std::size_t, VerseId>, std::size_t> relevances_;  // by section and verse
  std::map<VerseId, std::size_t> keyOrder_;  // the key passages' verses, in the editor's order
  std::map<int, std::vector<std::size_t>> stories_;  // the sections of each story
  std::vector<bool> shown_;
  std::vector<bool> open_;  // the sections that can still take a turn
  std::vector<VerseId> keyOutside_;
  std::vector<Reference> outsideRefs_;
  std::vector<Reference> unshownRefs_;
  std::size_t records_ = 0;
};
}  // namespace

std::vector<std::size_t> AllotRecords(const std::vector<std::size_t>& needs,
                                      const ChoiceLimits& limits,
                                      const std::vector<std::size_t>& least) {
  std::vector<std::size_t> caps, floors;
  std::size_t capTotal = 0, floorTotal = 0;
  for (const std::size_t need : needs) {
    caps.push_back(std::min(need, limits.topicRecords));
    const std::size_t must = floors.size() < least.size() ? least[floors.size()] : 0;
    floors.push_back(std::min(caps.back(), std::max(limits.floorRecords, must)));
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
                                  const ChoiceLimits& limits, const VerseSource& versification,
                                  const Relevance& relevance) {
  return Chooser(material, citations, cost, budget, limits, relevance).choose(versification);
}

}  // namespace lwd
