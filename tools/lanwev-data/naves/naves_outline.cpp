#include "naves/naves_outline.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "naves/naves_markup.h"
#include "text_lines.h"

namespace lwd {
namespace {

constexpr std::string_view kArrow = "\xE2\x86\x92";  // →

// "3. A priest": the number of one of several people an entry names.
std::size_t NumberLength(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && digits < 3 &&
         std::isdigit(static_cast<unsigned char>(text[digits])) != 0)
    ++digits;
  if (digits == 0 || digits == 3 || text.substr(digits, 2) != ". ") return 0;
  return digits + 2;
}

// Where "-JUDGE" starts a heading that the module ran on into a "See" item
// ("See JESUS, MEDIATOR -JUDGE"), or npos.
std::size_t RunOnHeading(std::string_view text) {
  for (std::size_t at = text.find(" -"); at != std::string_view::npos;
       at = text.find(" -", at + 1)) {
    if (at + 2 < text.size() && std::isupper(static_cast<unsigned char>(text[at + 2])) != 0)
      return at + 2;
  }
  return std::string_view::npos;
}

bool StartsSee(std::string_view text) {
  const std::string lower = AsciiLower(text.substr(0, 12));
  return lower.starts_with("see ") || lower.starts_with("also see ") || lower == "see" ||
         lower.starts_with("see also");
}

// How the reading stands in the line or item at hand (a unit, begun by
// <lb/> or <item>): what its first words made of it.
struct Unit {
  enum class Kind { Line, Item };
  enum class Role {
    Fresh,     // nothing yet: its first words decide
    Arrow,     // "→" and nothing else yet: a heading follows, or a scripture without one
    Heading,   // its words are the heading of the section it began
    Body,      // scriptures and words of the current section
    See,       // "See ...": cross-references of the section
    EntrySee,  // "→ See ...": cross-references of the entry alone
  };
  Kind kind = Kind::Item;
  Role role = Role::Fresh;
};

// Where a numbered part's steps stand: outside any part, in its own words,
// or in one of its list's items, whose words so far are its heading.
enum class PartPlace { Outside, Own, ItemHeading, ItemBody };

// The outline machine over an entry's tokens.
class OutlineReader {
 public:
  explicit OutlineReader(std::string_view raw) : tokens_(NavesTokens(raw)) {}

  NavesOutline read() {
    out_.sections.push_back({});
    for (const NavesToken& token : tokens_) take(token);
    splitParts();
    if (out_.sections.front().references.empty()) out_.sections.erase(out_.sections.begin());
    for (auto& s : out_.sections) s.heading = TrimmedHeading(s.heading);
    return std::move(out_);
  }

 private:
  using Kind = NavesToken::Kind;
  using Role = Unit::Role;

  void take(const NavesToken& token) {
    switch (token.kind) {
      case Kind::Text:
        words(token.text);
        break;
      case Kind::Scripture:
        scripture(token);
        break;
      case Kind::CrossReference:
        crossReference(token);
        break;
      case Kind::LineBreak:
      case Kind::ItemOpen:
        unit_ = {token.kind == Kind::LineBreak ? Unit::Kind::Line : Unit::Kind::Item, Role::Fresh};
        structure(token.kind);
        break;
      case Kind::ListOpen:
        if (unit_.role == Role::Heading) unit_.role = Role::Body;
        structure(token.kind);
        break;
      case Kind::ListClose:
      case Kind::ItemClose:
        structure(token.kind);
        break;
    }
  }

  // An item of a numbered part's list is one of its steps.
  void structure(Kind kind) {
    if (part_ == PartPlace::Outside) return;
    part_ = kind == Kind::ItemOpen ? PartPlace::ItemHeading : PartPlace::Own;
    if (kind == Kind::ItemOpen) parts_.back().items.push_back({});
  }

  void startSection(std::string heading, bool numbered = false) {
    out_.sections.push_back({});
    out_.sections.back().heading = std::move(heading);
    out_.sections.back().leads = numbered;
    unit_.role = Role::Heading;
    part_ = numbered ? PartPlace::Own : PartPlace::Outside;
    if (numbered) parts_.push_back({out_.sections.size() - 1, {}, {}});
  }

  // The first words of a unit: "→ HEADING", "2. Magdalene" (one of the
  // people a numbered entry names, the number left out), "See ..." or
  // words of the section. Returns the words that are left to read.
  std::optional<std::string> firstWords(std::string_view t) {
    while (t.starts_with(' ')) t.remove_prefix(1);
    if (t.starts_with(kArrow)) {
      unit_.role = Role::Arrow;
      t.remove_prefix(kArrow.size());
      while (t.starts_with(' ')) t.remove_prefix(1);
    }
    const std::size_t number = unit_.kind == Unit::Kind::Line ? NumberLength(t) : 0;
    t.remove_prefix(number);
    if (t.empty()) return std::nullopt;
    const bool arrow = unit_.role == Role::Arrow;
    if (StartsSee(t)) {
      unit_.role = arrow ? Role::EntrySee : Role::See;
    } else if (arrow || number > 0) {
      startSection(std::string(t), number > 0);
      return std::nullopt;
    } else {
      unit_.role = Role::Body;
    }
    return std::string(t);
  }

  void words(const std::string& text) {
    if (text.empty()) return;
    std::string plain = text;
    if (unit_.role == Role::Fresh || unit_.role == Role::Arrow) {
      auto rest = firstWords(plain);
      if (!rest) return;
      plain = std::move(*rest);
    }
    if (unit_.role == Role::See) {
      if (const std::size_t at = RunOnHeading(plain); at != std::string_view::npos) {
        // The rest of the item is that section's.
        startSection(plain.substr(at));
        return;
      }
    }
    if (unit_.role == Role::Heading) out_.sections.back().heading += plain;
    if (part_ == PartPlace::ItemHeading) parts_.back().items.back().heading += plain;
  }

  void scripture(const NavesToken& token) {
    if (unit_.role == Role::Arrow) {
      // "→" right before a scripture: a section without a heading.
      out_.sections.push_back({});
      part_ = PartPlace::Outside;
    }
    if (unit_.role == Role::Fresh || unit_.role == Role::Arrow || unit_.role == Role::Heading)
      unit_.role = Role::Body;
    if (token.references.empty()) out_.unreadable.push_back(token.osisRef);
    auto& into = out_.sections.back().references;
    into.insert(into.end(), token.references.begin(), token.references.end());
    if (part_ == PartPlace::Outside) return;
    auto& step =
        part_ == PartPlace::Own ? parts_.back().own : parts_.back().items.back().references;
    step.insert(step.end(), token.references.begin(), token.references.end());
    if (part_ == PartPlace::ItemHeading) part_ = PartPlace::ItemBody;
  }

  void crossReference(const NavesToken& token) {
    if (unit_.role == Role::See || unit_.role == Role::EntrySee) {
      const NavesCrossReference see{token.key, token.section};
      const auto addOnce = [&](std::vector<NavesCrossReference>& to) {
        if (std::find(to.begin(), to.end(), see) == to.end()) to.push_back(see);
      };
      addOnce(out_.see);
      if (unit_.role == Role::See) addOnce(out_.sections.back().see);
    }
    words(token.text);
  }

  // A numbered part that tells a life in many steps ("1. King of Israel",
  // then a list of 135 items: "A shepherd", "Kills Goliath", ...) shows each
  // step as a section of its own, as the parts with "→" headings do; the
  // part's own references, if any, keep its heading, else the first step
  // carries it ("King of Israel: Genealogy of").
  void splitParts() {
    static constexpr std::size_t kStepsForSections = 10;
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
      std::vector<NavesSection> steps;
      for (auto& item : part->items) {
        if (!item.references.empty() && !StartsSee(item.heading)) steps.push_back(std::move(item));
      }
      if (steps.size() < kStepsForSections) continue;
      const NavesSection whole = out_.sections[part->section];
      const std::string heading = TrimmedHeading(whole.heading);
      std::vector<NavesSection> replaced;
      if (!part->own.empty()) {
        replaced.push_back({heading, part->own, whole.see, true});
      } else {
        steps.front().heading = heading + ": " + TrimmedHeading(steps.front().heading);
        steps.front().see = whole.see;
        steps.front().leads = true;
      }
      replaced.insert(replaced.end(), steps.begin(), steps.end());
      const auto at = out_.sections.begin() + static_cast<std::ptrdiff_t>(part->section);
      out_.sections.insert(out_.sections.erase(at), replaced.begin(), replaced.end());
    }
  }

  // A numbered part, with its own references and its list's items.
  struct Part {
    std::size_t section;
    std::vector<Reference> own;
    std::vector<NavesSection> items;
  };

  std::vector<NavesToken> tokens_;
  NavesOutline out_;
  Unit unit_;
  PartPlace part_ = PartPlace::Outside;
  std::vector<Part> parts_;
};

}  // namespace

bool NavesOutline::hasReferences() const {
  for (const auto& s : sections) {
    if (!s.references.empty()) return true;
  }
  return false;
}

NavesOutline ReadNavesOutline(std::string_view raw) {
  return OutlineReader(raw).read();
}

bool HeadingNamed(const std::string& heading, const std::string& name) {
  const std::string h = AsciiUpper(heading), n = AsciiUpper(name);
  return !n.empty() && (h == n || h.starts_with(n + ",") || h.starts_with(n + " "));
}

}  // namespace lwd
