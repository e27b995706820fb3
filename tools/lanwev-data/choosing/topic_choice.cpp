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
        shown_(material.sections.size(), false) {}

  ChosenScriptures choose(const VerseSource& versification) {
    expand(versification);
    keyPassages(versification);
    spread();
    return result();
  }

 private:
  struct Queue {
    std::vector<VerseId> verses;  // of one reference, in order
    std::size_t next = 0;
  };

  void expand(const VerseSource& versification) {
    queues_.resize(material_.sections.size());
    for (std::size_t s = 0; s < material_.sections.size(); ++s) {
      for (const Reference& r : material_.sections[s].references) {
        Queue q{ExpandOrNone(r, versification), 0};
        for (const VerseId& v : q.verses) owner_.emplace(v, static_cast<int>(s));
        queues_[s].push_back(std::move(q));
      }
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

  bool full() const {
    return limits_.maxScriptures != 0 && chosen_.size() >= limits_.maxScriptures;
  }

  // Adds a verse to a section when it fits; false when it does not.
  bool add(const VerseId& v, int section, std::size_t budget) {
    if (chosen_.contains(v)) return true;
    const std::size_t c = cost_(v);
    if (c == 0) return true;
    const bool heading = section != kLead && !shown_[static_cast<std::size_t>(section)] &&
                         !material_.sections[static_cast<std::size_t>(section)].heading.empty();
    if (full() || records_ + c + (heading ? 1 : 0) > budget) return false;
    records_ += c + (heading ? 1 : 0);
    if (section != kLead) shown_[static_cast<std::size_t>(section)] = true;
    chosen_.emplace(v, section);
    return true;
  }

  void keyPassages(const VerseSource& versification) {
    for (const Reference& r : material_.keyPassages) {
      bool outside = false;
      for (const VerseId& v : ExpandOrNone(r, versification)) {
        const auto it = owner_.find(v);
        const int section = it == owner_.end() ? kLead : it->second;
        if (section == kLead && !chosen_.contains(v)) {
          outside = true;
          keyOutside_.push_back(v);
        }
        add(v, section, limits_.topicRecords);
      }
      if (outside) outsideRefs_.push_back(r);
    }
  }

  // The next unchosen verse of a queue, or nothing.
  const VerseId* head(Queue& q) {
    while (q.next < q.verses.size() &&
           (chosen_.contains(q.verses[q.next]) || cost_(q.verses[q.next]) == 0)) {
      ++q.next;
    }
    return q.next < q.verses.size() ? &q.verses[q.next] : nullptr;
  }

  // One turn of a section: false when it can take nothing more.
  bool turn(std::size_t s) {
    Queue* best = nullptr;
    std::pair<std::size_t, std::size_t> bestRank;
    for (Queue& q : queues_[s]) {
      const VerseId* v = head(q);
      if (v == nullptr) continue;
      const std::pair<std::size_t, std::size_t> rank = {relevanceOf(*v, s), citations(*v)};
      if (best == nullptr || rank > bestRank) {
        best = &q;
        bestRank = rank;
      }
    }
    if (best == nullptr) return false;
    for (std::size_t taken = 0; taken < limits_.versesPerTurn; ++taken) {
      const VerseId* v = head(*best);
      if (v == nullptr) break;
      if (!add(*v, static_cast<int>(s), budget_)) return false;
    }
    return true;
  }

  // First a round in which every section gets its first scripture, then
  // further turns until the budget is spent, each to the section with the
  // most verses in Nave's for the turns it has had (size / (turns + 1)), so
  // that a section of three hundred verses shows more than one of three.
  // When the budget ends within the first round, the sections that have had
  // theirs are spread evenly over the entry: the round visits them in
  // bit-reversed order (0, n/2, n/4, 3n/4, ...), so that a topic with more
  // sections than its share holds (a life told in a hundred steps) shows its
  // whole span, not only the first ones listed. The sections that name the
  // people the topic is about go first, so that the steps shown stand under
  // whose they are. They are still shown in Nave's order.
  void spread() {
    const std::size_t n = material_.sections.size();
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
    const auto leads = [&](std::size_t s) {
      return s < material_.leads.size() && material_.leads[s];
    };
    std::stable_partition(order.begin(), order.end(), leads);
    std::vector<bool> open(n, true);
    for (const std::size_t s : order) {
      if (full()) return;
      open[s] = turn(s);
    }
    std::vector<std::size_t> size(n, 0), turns(n, 1);
    for (std::size_t s = 0; s < n; ++s) {
      for (const Queue& q : queues_[s]) size[s] += q.verses.size();
    }
    while (!full()) {
      const std::size_t* next = nullptr;
      for (const std::size_t& s : order) {
        if (open[s] &&
            (next == nullptr || size[s] * (turns[*next] + 1) > size[*next] * (turns[s] + 1))) {
          next = &s;
        }
      }
      if (next == nullptr) return;
      open[*next] = turn(*next);
      ++turns[*next];
    }
  }

  ChosenScriptures result() {
    ChosenScriptures out;
    out.records = records_;
    out.scriptures = chosen_.size();
    out.shown = shown_;
    out.keyOutside = outsideRefs_;
    std::set<VerseId> emitted;
    std::vector<VerseId> lead;
    for (const VerseId& v : keyOutside_) {
      if (chosen_.contains(v) && emitted.insert(v).second) lead.push_back(v);
    }
    for (std::size_t s = 0; s < queues_.size(); ++s) {
      std::vector<VerseId> verses;
      for (const Queue& q : queues_[s]) {
        for (const VerseId& v : q.verses) {
          const auto it = chosen_.find(v);
          if (it == chosen_.end() || it->second != static_cast<int>(s)) continue;
          if (emitted.insert(v).second) verses.push_back(v);
        }
      }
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
  std::vector<bool> shown_;
  std::vector<VerseId> keyOutside_;
  std::vector<Reference> outsideRefs_;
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
