#include "naves/naves_outline.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "naves/naves.h"
#include "text/utf8.h"
#include "text_lines.h"

namespace lwd {
namespace {

constexpr std::string_view kArrow = "\xE2\x86\x92";  // →

// Text between elements: character references decoded, blanks squeezed
// (a leading or trailing blank kept as one).
std::string PlainText(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '&') {
      const std::size_t semi = s.find(';', i);
      if (semi != std::string_view::npos && semi - i <= 10) {
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        char32_t code = 0;
        if (name.starts_with('#')) {
          for (const char d : name.substr(1)) {
            if (std::isdigit(static_cast<unsigned char>(d)) == 0) {
              code = 0;
              break;
            }
            code = code * 10 + static_cast<char32_t>(d - '0');
          }
        } else if (name == "amp") {
          code = '&';
        } else if (name == "quot") {
          code = '"';
        } else if (name == "apos") {
          code = '\'';
        } else if (name == "lt") {
          code = '<';
        } else if (name == "gt") {
          code = '>';
        }
        if (code != 0 && code < 0x110000) {
          lw::AppendUtf8(out, code);
          i = semi;
          continue;
        }
      }
    }
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      if (out.empty() || out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Trim(std::string s) {
  const auto junk = [](char c) { return c == ' ' || c == ',' || c == ';' || c == ':' || c == '.'; };
  while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.erase(s.begin());
  while (!s.empty() && junk(s.back())) s.pop_back();
  return s;
}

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

// The section a cross-reference names in the text after its target.
std::string NamedSection(std::string_view after) {
  std::string text = Trim(PlainText(after));
  const std::string lower = AsciiLower(text);
  if (lower == "below" || lower == "above") return "";
  for (const std::string_view tail : {", below", ", above", " below", " above"}) {
    if (lower.ends_with(tail)) {
      text = Trim(text.substr(0, text.size() - tail.size()));
      break;
    }
  }
  return text;
}

class OutlineReader {
 public:
  explicit OutlineReader(std::string_view raw) : raw_(raw) {}

  NavesOutline read() {
    out_.sections.push_back({});
    while (pos_ < raw_.size()) {
      const std::size_t lt = raw_.find('<', pos_);
      const std::size_t end = lt == std::string_view::npos ? raw_.size() : lt;
      text(raw_.substr(pos_, end - pos_));
      if (lt == std::string_view::npos) break;
      element(lt);
    }
    splitParts();
    if (out_.sections.front().references.empty()) out_.sections.erase(out_.sections.begin());
    for (auto& s : out_.sections) s.heading = Trim(s.heading);
    return std::move(out_);
  }

 private:
  // A new line (<lb/>) or item: what follows decides what it holds.
  void startUnit() {
    unitStarted_ = false;
    unitIsSee_ = false;
    unitIsArrow_ = false;
    inHeading_ = false;
  }

  void startSection(std::string heading, bool numbered = false) {
    out_.sections.push_back({});
    out_.sections.back().heading = std::move(heading);
    inHeading_ = true;
    inItem_ = false;
    inPart_ = numbered;
    out_.sections.back().leads = numbered;
    if (numbered) parts_.push_back({out_.sections.size() - 1, {}, {}});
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
      const std::string heading = Trim(whole.heading);
      std::vector<NavesSection> replaced;
      if (!part->own.empty()) {
        replaced.push_back({heading, part->own, whole.see, true});
      } else {
        steps.front().heading = heading + ": " + Trim(steps.front().heading);
        steps.front().see = whole.see;
        steps.front().leads = true;
      }
      replaced.insert(replaced.end(), steps.begin(), steps.end());
      const auto at = out_.sections.begin() + static_cast<std::ptrdiff_t>(part->section);
      out_.sections.insert(out_.sections.erase(at), replaced.begin(), replaced.end());
    }
  }

  void text(std::string_view s) {
    if (s.empty()) return;
    std::string plain = PlainText(s);
    if (!unitStarted_) {
      std::string_view t = plain;
      while (t.starts_with(' ')) t.remove_prefix(1);
      if (t.starts_with(kArrow)) {
        unitIsArrow_ = true;
        t.remove_prefix(kArrow.size());
        while (t.starts_with(' ')) t.remove_prefix(1);
        arrowPending_ = true;
      }
      // A line "2. Magdalene" starts the part of the entry about one of
      // the people it names; the number is left out of the heading.
      const std::size_t number = unitIsLine_ ? NumberLength(t) : 0;
      t.remove_prefix(number);
      plain = std::string(t);
      if (plain.empty()) return;
      unitStarted_ = true;
      unitIsSee_ = StartsSee(plain);
      if (arrowPending_ || number > 0) {
        arrowPending_ = false;
        if (!unitIsSee_) {
          startSection(plain, number > 0);
          return;
        }
      }
    }
    if (unitIsSee_ && !unitIsArrow_) {
      if (const std::size_t at = RunOnHeading(plain); at != std::string_view::npos) {
        // The rest of the item is that section's.
        unitIsSee_ = false;
        startSection(plain.substr(at));
        return;
      }
    }
    if (inHeading_) out_.sections.back().heading += plain;
    if (inItem_ && itemHeadingOpen_) parts_.back().items.back().heading += plain;
  }

  void element(std::size_t lt) {
    const std::size_t gt = raw_.find('>', lt);
    if (gt == std::string_view::npos) {
      pos_ = raw_.size();
      return;
    }
    const std::string_view tag = raw_.substr(lt + 1, gt - lt - 1);
    pos_ = gt + 1;
    if (tag.starts_with("lb") || tag == "item" || tag == "/item" || tag == "list" ||
        tag == "/list") {
      if (tag == "list" || tag.starts_with("lb")) inHeading_ = false;
      if (tag.starts_with("lb") || tag == "item") {
        startUnit();
        unitIsLine_ = tag.starts_with("lb");
      }
      inItem_ = inPart_ && tag == "item";
      if (inItem_) {
        parts_.back().items.push_back({});
        itemHeadingOpen_ = true;
      }
      return;
    }
    if (!tag.starts_with("ref ")) return;
    constexpr std::string_view kClose = "</ref>";
    const std::size_t close = raw_.find(kClose, pos_);
    const std::string_view inner =
        raw_.substr(pos_, (close == std::string_view::npos ? raw_.size() : close) - pos_);
    pos_ = close == std::string_view::npos ? raw_.size() : close + kClose.size();
    const std::size_t next = raw_.find('<', pos_);
    const std::string_view after =
        raw_.substr(pos_, next == std::string_view::npos ? raw_.size() - pos_ : next - pos_);
    if (const auto osis = Attribute(tag, "osisRef")) {
      scripture(*osis, after);
    } else if (const auto target = Attribute(tag, "target")) {
      crossReference(*target, inner, after);
    }
  }

  void scripture(std::string_view osis, std::string_view after) {
    if (arrowPending_) {
      // "→" right before a scripture: a section without a heading.
      arrowPending_ = false;
      out_.sections.push_back({});
      inPart_ = inItem_ = false;
    }
    inHeading_ = false;
    unitStarted_ = true;
    const auto references = OsisReferences(osis, after);
    if (references.empty()) out_.unreadable.emplace_back(osis);
    auto& into = out_.sections.back().references;
    into.insert(into.end(), references.begin(), references.end());
    if (inPart_) {
      auto& step = inItem_ ? parts_.back().items.back().references : parts_.back().own;
      step.insert(step.end(), references.begin(), references.end());
      itemHeadingOpen_ = false;
    }
  }

  void crossReference(std::string_view target, std::string_view inner, std::string_view after) {
    if (unitIsSee_) {
      std::string key(target);
      if (key.starts_with("Nave:")) key.erase(0, 5);
      const NavesCrossReference see{key, NamedSection(after)};
      const auto addOnce = [&](std::vector<NavesCrossReference>& to) {
        if (std::find(to.begin(), to.end(), see) == to.end()) to.push_back(see);
      };
      addOnce(out_.see);
      if (!unitIsArrow_) addOnce(out_.sections.back().see);
    }
    text(inner);
  }

  static std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t quote = tag.find('"', start);
    if (quote == std::string_view::npos) return std::nullopt;
    return tag.substr(start, quote - start);
  }

  std::string_view raw_;
  std::size_t pos_ = 0;
  NavesOutline out_;
  bool unitStarted_ = false;  // the unit has had text or a scripture
  bool unitIsSee_ = false;
  bool unitIsArrow_ = false;
  bool unitIsLine_ = false;  // the unit began with <lb/>, not <item>
  // The numbered parts, each with its own references and its list's items.
  struct Part {
    std::size_t section;
    std::vector<Reference> own;
    std::vector<NavesSection> items;
  };
  std::vector<Part> parts_;
  bool inPart_ = false;           // in a numbered part, before any "→" section
  bool inItem_ = false;           // in one of its list's items
  bool itemHeadingOpen_ = false;  // the item's text so far is its heading
  bool inHeading_ = false;
  bool arrowPending_ = false;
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

}  // namespace lwd
