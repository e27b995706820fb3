/*
 * Turns the editor's list into topics with their scriptures chosen, in two passes. The first pass
 * gathers the material of each listed topic and measures what it needs. Its errors are collected
 * and thrown together, before records are shared out. The second divides the records among the
 * topics that remain and chooses each one's scriptures within its share. Both passes use the same
 * index, verse cache and citation counts, and add their warnings to one result.
 */
#include "choosing/curated_topics.h"

#include <optional>
#include <set>

#include "choosing/keywords.h"
#include "choosing/naves_index.h"
#include "choosing/topic_material.h"
#include "choosing/topic_need.h"
#include "format/index_entry.h"
#include "writing/cp437_text.h"

namespace lwd {
namespace {

// How many entries cite each verse, of the verses the versification has.
Citations CitationsOf(const NavesIndex& naves, const VerseSource& versification) {
  Citations citations;
  for (std::size_t e = 0; e < naves.size(); ++e) {
    // A set, so that an entry counts once for a verse however often it cites it: one that has Matt
    // 12:31 in three sections adds 1, not 3.
    std::set<VerseId> cited;
    for (const auto& s : naves.outline(e).sections) {
      for (const Reference& r : s.references) {
        for (const VerseId& v : ExpandOrNone(r, versification)) cited.insert(v);
      }
    }
    for (const VerseId& v : cited) ++citations[v];
  }
  return citations;
}

// A topic of the list with its material, ready to be given its share.
struct Candidate {
  // Points into the caller's list, which must outlive the candidate.
  const CuratedTopic* curated;
  GatheredTopic gathered;
  TopicNeed need;
  std::vector<std::vector<std::string>> keywords;  // by section
};

std::string Where(const CuratedTopic& c) {
  return "line " + std::to_string(c.line) + ": " + c.key;
}

class TopicsChooser {
 public:
  TopicsChooser(const std::vector<NavesEntry>& entries, const CuratedList& list,
                const std::vector<NamedBible>& bibles, const ChoiceLimits& limits)
      : list_(list),
        limits_(limits),
        naves_(entries),
        cache_(bibles),
        citations_(CitationsOf(naves_, cache_.versification())) {
    // These are the verses Nave's entries cite; a key passage that no entry cites is not among
    // them.
    std::set<VerseId> cited;
    for (const auto& [verse, count] : citations_) cited.insert(verse);
    cache_.readAhead(cited);
  }

  // Good for one call: the result is moved out at the end, and the verse choices build on members
  // filled by the constructor.
  TopicChoiceResult choose() {
    std::vector<Candidate> candidates;
    std::vector<std::string> errors;
    for (const CuratedTopic& c : list_.topics) {
      // Counts the topics kept, not the lines read, so a topic left out takes no place. With a
      // limit of 2 and the second of four topics left out, the first and third are kept and the
      // warning names the fourth. Topics after the break are not prepared, so their errors are not
      // reported.
      if (candidates.size() == limits_.maxTopics) {
        out_.warnings.push_back(Where(c) + " and the entries after it are left out: " +
                                std::to_string(limits_.maxTopics) + " topics are chosen");
        break;
      }
      if (auto candidate = prepare(c, errors)) candidates.push_back(std::move(*candidate));
    }
    // Thrown only after the loop, so that the editor sees the problems of all the topics prepared
    // at once, one to a line.
    if (!errors.empty()) {
      std::string all;
      for (const auto& e : errors) all += (all.empty() ? "" : "\n") + e;
      throw CuratedListError(all);
    }
    std::vector<std::size_t> needs, least;
    for (const auto& c : candidates) {
      needs.push_back(c.need.records);
      // What a choice takes even with a budget of 0 is handed to AllotRecords as the topic's
      // least.
      least.push_back(choose(c, 0).records);
    }
    // needs, least and allotted run parallel to candidates: position i is the same topic in each.
    // Finishing them in that order keeps the topics in the order of the list.
    const std::vector<std::size_t> allotted = AllotRecords(needs, limits_, least);
    for (std::size_t i = 0; i < candidates.size(); ++i) finish(candidates[i], allotted[i]);
    return std::move(out_);
  }

 private:
  // Gives nothing for a topic that cannot be used. An unknown key is an error, which stops the
  // whole run; a name the index cannot hold or an entry without scripture is a warning, which
  // costs only that topic.
  std::optional<Candidate> prepare(const CuratedTopic& c, std::vector<std::string>& errors) {
    const auto entry = naves_.exact(c.key);
    if (!entry) {
      errors.push_back(Where(c) + ": no such entry in Nave's");
      return std::nullopt;
    }
    // The name is tested in CP437, not in the bytes of the list.
    if (const auto problem = lw::NameProblem(Cp437Text().encode(c.name, false))) {
      out_.warnings.push_back(Where(c) + ": \"" + c.name + "\": " + *problem + "; left out");
      return std::nullopt;
    }
    Candidate cand{
        &c, GatherTopic(c, *entry, naves_, list_.corrections, cache_.versification()), {}, {}};
    // A candidate with errors still goes on, so that its warnings are reported too if it is the
    // list that fails elsewhere; choose() throws before such a candidate gets a share.
    errors.insert(errors.end(), cand.gathered.errors.begin(), cand.gathered.errors.end());
    out_.warnings.insert(out_.warnings.end(), cand.gathered.warnings.begin(),
                         cand.gathered.warnings.end());
    cand.need = NeedOf(cand.gathered.material, cache_.versification(), cost_);
    if (cand.need.verses == 0) {
      out_.warnings.push_back(Where(c) +
                              ": the entry and its cross-references hold no scripture; left out");
      return std::nullopt;
    }
    // A verse that uses the words of the topic's name and of its section's
    // heading speaks to that section: "Sin Against" the Holy Spirit is Matt
    // 12:31, which says so, before Luke 2:10, which many entries cite. A
    // topic's words line stands for its name, whose word may have other
    // senses (Lying: "lying on a bed").
    std::string words = c.name;
    if (!c.words.empty()) {
      words.clear();
      for (const std::string& w : c.words) words += w + " ";
    }
    // Filled in the order of the sections, so that keywords[s] belongs to sections[s]; the
    // relevance function in choose() depends on it.
    for (const auto& s : cand.gathered.material.sections) {
      cand.keywords.push_back(Keywords(words + " " + s.heading));
    }
    return cand;
  }

  // Chooses one topic's scriptures within a budget of records. A verse's relevance to a section is
  // the number of that section's stems its text uses: for the topic "Faith" and the heading "Of
  // Abraham" the stems are "faith" and "abraham", and a verse with both scores 2. Runs twice for a
  // candidate, with 0 to find its least and then with its share.
  ChosenScriptures choose(const Candidate& c, std::size_t budget) {
    const Relevance relevance = [&](const VerseId& v, std::size_t section) -> std::size_t {
      return KeywordsIn(c.keywords[section], cache_.words(v));
    };
    return ChooseScriptures(c.gathered.material, citations_, cost_, budget, limits_,
                            cache_.versification(), relevance);
  }

  TopicCoverage coverageOf(const Candidate& c, const ChosenScriptures& chosen) {
    const TopicMaterial& m = c.gathered.material;
    TopicCoverage coverage;
    coverage.name = c.curated->name;
    coverage.sections = m.sections.size();
    coverage.sectionsOmitted = c.gathered.omitted;
    for (const DroppedVerses& d : c.curated->drops) {
      coverage.dropped.insert(coverage.dropped.end(), d.references.begin(), d.references.end());
    }
    coverage.keyUnplaced = chosen.keyOutside;
    coverage.keyUnshown = chosen.keyUnshown;
    coverage.verses = c.need.verses;
    coverage.scriptures = chosen.scriptures;
    coverage.records = chosen.records;
    // shown holds one flag for each section of the material, in the same order, so s serves for
    // both.
    for (std::size_t s = 0; s < chosen.shown.size(); ++s) {
      if (chosen.shown[s]) {
        ++coverage.sectionsShown;
      } else {
        const std::string& h = m.sections[s].heading;
        coverage.sectionsLeft.push_back(h.empty() ? "(the part before the first heading)" : h);
      }
    }
    for (const VerseId& v : c.need.lacking) {
      std::string names;
      for (const auto& n : cache_.lacking(v)) names += (names.empty() ? "" : ", ") + n;
      coverage.lacking.push_back(VerseName(v) + " (no text in " + names + ")");
    }
    return coverage;
  }

  // Makes the final choice and adds the topic to the result. The key passage warnings come before
  // the test for an empty choice, so they are given even when the topic is then left out.
  void finish(const Candidate& c, std::size_t allotted) {
    const std::string where = Where(*c.curated);
    ChosenScriptures chosen = choose(c, allotted);
    for (const Reference& r : chosen.keyOutside) {
      out_.warnings.push_back(where + ": key passage " + FormatReferences({r}) +
                              " is cited by no section the topic shows; shown first");
    }
    for (const Reference& r : chosen.keyUnshown) {
      out_.warnings.push_back(where + ": key passage " + FormatReferences({r}) +
                              " cannot be shown whole (a Bible lacks a verse, or the topic's " +
                              std::to_string(limits_.topicRecords) + " records are full)");
    }
    if (chosen.scriptures == 0) {
      out_.warnings.push_back(where + ": its share of " + std::to_string(allotted) +
                              " records holds none of its scriptures; left out");
      return;
    }
    TopicCoverage coverage = coverageOf(c, chosen);
    ListedTopic topic = std::move(chosen.topic);
    topic.line = c.curated->line;
    topic.name = c.curated->name;
    // The note is made from the coverage, so it must be written before the coverage is moved into
    // the result.
    topic.note = CoverageNote(coverage);
    // Topic and coverage are added together, and neither for a topic left out, so that the two
    // lists stay parallel.
    out_.topics.push_back(std::move(topic));
    out_.coverage.push_back(std::move(coverage));
  }

  // The list and the limits are the caller's, and naves_ refers to the caller's entries; all must
  // outlive the chooser.
  const CuratedList& list_;
  const ChoiceLimits& limits_;
  // Members are initialized in the order declared here, and citations_ is counted from naves_ and
  // cache_, so it must stay below both.
  NavesIndex naves_;
  VerseCache cache_;
  Citations citations_;
  // Holds this, so a copied or moved chooser would still ask the cache of the old one.
  RecordCost cost_ = [this](const VerseId& v) { return cache_.records(v); };
  TopicChoiceResult out_;
};

}  // namespace

TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const CuratedList& list,
                                      const std::vector<NamedBible>& bibles,
                                      const ChoiceLimits& limits) {
  return TopicsChooser(entries, list, bibles, limits).choose();
}

TopicChoiceResult ChooseCuratedTopics(const std::vector<NavesEntry>& entries,
                                      const CuratedList& list, VerseSource& bible,
                                      const ChoiceLimits& limits) {
  // The list of one Bible is a temporary that lives until the inner call returns, which is as long
  // as the chooser needs it.
  return ChooseCuratedTopics(entries, list, {{"the Bible", &bible}}, limits);
}

}  // namespace lwd
