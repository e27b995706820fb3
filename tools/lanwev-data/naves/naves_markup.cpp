/*
 * Cuts an entry's raw text into a flat list of tokens in one forward pass. Tokenizer alternates
 * between the words up to the next "<" and the element that starts there, with pos_ marking what
 * is already consumed. A reference element is read together with the text that follows it, since
 * some mends need that text; what a mend uses is skipped by moving pos_ on. One mend also looks
 * back, through previous_ and sinceScripture_, so the order in which these are read, reset and set
 * matters.
 */
#include "naves/naves_markup.h"

#include <cctype>
#include <optional>

#include "bible/books.h"
#include "naves/naves.h"
#include "text/utf8.h"
#include "text_lines.h"

namespace lwd {
namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The code point of a character reference's name ("#8220", "amp"), or 0.
char32_t CharacterReference(std::string_view name) {
  // Only decimal digits are read; a hexadecimal name such as "#x201C" gives 0, which PlainText
  // takes as "leave the text as written". PlainText passes at most nine characters, so "#" and
  // eight digits, and the sum stays within 32 bits.
  if (name.starts_with('#')) {
    char32_t code = 0;
    for (const char d : name.substr(1)) {
      if (!IsDigit(d)) return 0;
      code = code * 10 + static_cast<char32_t>(d - '0');
    }
    return code < 0x110000 ? code : 0;
  }
  if (name == "amp") return '&';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  return 0;
}

std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  const std::string key = std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + key.size();
  const std::size_t quote = tag.find('"', start);
  if (quote == std::string_view::npos) return std::nullopt;
  return tag.substr(start, quote - start);
}

// The section a cross-reference names in the text after its target.
std::string NamedSection(std::string_view after) {
  // Trimming first lets "below." match as "below". A direction alone names no section, while ",
  // CONSOLATION IN, below" gives "CONSOLATION IN".
  std::string text = TrimmedHeading(PlainText(after));
  const std::string lower = AsciiLower(text);
  if (lower == "below" || lower == "above") return "";
  for (const std::string_view tail : {", below", ", above", " below", " above"}) {
    if (lower.ends_with(tail)) {
      text = TrimmedHeading(text.substr(0, text.size() - tail.size()));
      break;
    }
  }
  return text;
}

// The verse list of the text after a mis-tagged one-chapter reference,
// ":8-13" or ":9,10"; empty when the text does not begin with one. `used`
// is how much of the text it read.
std::vector<Reference> TrailingVerses(int book, std::string_view text, std::size_t& used) {
  std::vector<Reference> out;
  if (text.empty() || text.front() != ':') return out;
  std::size_t p = 1;
  const auto number = [&]() -> int {
    // Stops once n reaches 1000, so a long run of digits cannot overflow. No digits at all gives
    // 0, which the callers below treat as the end of the list.
    int n = 0;
    while (p < text.size() && IsDigit(text[p]) && n < 1000) n = n * 10 + (text[p++] - '0');
    return n;
  };
  for (;;) {
    const int first = number();
    if (first == 0) break;
    int last = first;
    if (p < text.size() && text[p] == '-') {
      ++p;
      last = number();
      // A range that runs backwards or lacks its end, as in ":8-", ends the list; `used` still
      // marks the end of the last whole verse or range, so the rest stays in the text.
      if (last < first) break;
    }
    out.push_back({book, 1, first, 1, last});
    // Set only after a complete item: ":9,10" gives verses 9 and 10 with `used` at 5, while ":9,
    // 10" stops at 2 because a blank follows the comma.
    used = p;
    if (p + 1 < text.size() && text[p] == ',' && IsDigit(text[p + 1])) {
      ++p;
    } else {
      break;
    }
  }
  return out;
}

// "Obadiah 1" then "Ki 18:12": the references the name's number and the
// text after it make ("1Ki 18:12"), or none. `used` is how much of the text
// they took.
std::vector<Reference> RunOnBook(std::string_view inner, std::string_view after,
                                 std::size_t& used) {
  const std::string name = std::string(TrimBlanks(inner));
  // The name must end in a blank and a single digit, the digit that belongs to the next book:
  // "Obadiah 1" passes, "Obadiah 12" does not.
  if (name.size() < 3 || !IsDigit(name.back()) || name[name.size() - 2] != ' ') return {};
  std::size_t letters = 0;
  while (letters < after.size() && std::isalpha(static_cast<unsigned char>(after[letters])) != 0)
    ++letters;
  if (letters == 0 || letters + 1 >= after.size() || after[letters] != ' ' ||
      !IsDigit(after[letters + 1]))
    return {};
  const std::string book = name.back() + std::string(after.substr(0, letters));
  if (!FindBook(book)) return {};
  // Takes in digits and list punctuation, then steps back to the last digit so that closing
  // punctuation stays in the text. For "Ki 18:12; " `end` goes to 10 and back to 8, and "1Ki
  // 18:12" is parsed.
  std::size_t end = letters + 1;
  while (end < after.size() && (IsDigit(after[end]) || std::string_view(":,-; ").find(after[end]) !=
                                                           std::string_view::npos))
    ++end;
  while (end > letters && !IsDigit(after[end - 1])) --end;
  try {
    auto references =
        ParseReferences(book + ' ' + std::string(after.substr(letters + 1, end - letters - 1)));
    used = end;
    return references;
  } catch (const ReferenceError&) {
    return {};
  }
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view raw) : raw_(raw) {}

  // Good for one call, since it moves the tokens out. Each pass ends at the end of the text or in
  // element(), which moves pos_ past the "<" it was given; words() leaves pos_ alone.
  std::vector<NavesToken> read() {
    while (pos_ < raw_.size()) {
      const std::size_t lt = raw_.find('<', pos_);
      const std::size_t end = lt == std::string_view::npos ? raw_.size() : lt;
      words(raw_.substr(pos_, end - pos_));
      if (lt == std::string_view::npos) break;
      element(lt);
    }
    return std::move(out_);
  }

 private:
  using Kind = NavesToken::Kind;

  void words(std::string_view s) {
    if (s.empty()) return;
    // Kept raw, not as PlainText, for Mended to check what stands between two scriptures.
    sinceScripture_ += s;
    out_.push_back({Kind::Text, PlainText(s), {}, {}, {}, {}});
  }

  void element(std::size_t lt) {
    const std::size_t gt = raw_.find('>', lt);
    // A tag that is never closed ends the reading, and the text from its "<" on is dropped.
    if (gt == std::string_view::npos) {
      pos_ = raw_.size();
      return;
    }
    const std::string_view tag = raw_.substr(lt + 1, gt - lt - 1);
    pos_ = gt + 1;
    if (tag.starts_with("ref ")) {
      reference(tag);
      return;
    }
    // An element other than a reference breaks the link to the scripture before it, so a number in
    // a new line or item is not taken for a next verse.
    previous_.reset();
    if (tag.starts_with("lb")) {
      out_.push_back({Kind::LineBreak, {}, {}, {}, {}, {}});
    } else if (tag == "list") {
      out_.push_back({Kind::ListOpen, {}, {}, {}, {}, {}});
    } else if (tag == "/list") {
      out_.push_back({Kind::ListClose, {}, {}, {}, {}, {}});
    } else if (tag == "item") {
      out_.push_back({Kind::ItemOpen, {}, {}, {}, {}, {}});
    } else if (tag == "/item") {
      out_.push_back({Kind::ItemClose, {}, {}, {}, {}, {}});
    }
  }

  void reference(std::string_view tag) {
    constexpr std::string_view kClose = "</ref>";
    const std::size_t close = raw_.find(kClose, pos_);
    const std::string_view inner =
        raw_.substr(pos_, (close == std::string_view::npos ? raw_.size() : close) - pos_);
    // Moves past the closing tag, so "/ref" never reaches element(). Without a closing tag the
    // element's text runs to the end of the entry.
    pos_ = close == std::string_view::npos ? raw_.size() : close + kClose.size();
    const std::size_t next = raw_.find('<', pos_);
    const std::string_view after =
        raw_.substr(pos_, next == std::string_view::npos ? raw_.size() - pos_ : next - pos_);
    if (const auto osis = Attribute(tag, "osisRef")) {
      scripture(*osis, inner, after);
    } else if (const auto target = Attribute(tag, "target")) {
      previous_.reset();
      std::string key(*target);
      if (key.starts_with("Nave:")) key.erase(0, 5);
      // The section is read from `after` without moving pos_, so the same words also come out as
      // the next Text token.
      out_.push_back({Kind::CrossReference, PlainText(inner), {}, {}, key, NamedSection(after)});
    }
  }

  void scripture(std::string_view osis, std::string_view inner, std::string_view after) {
    NavesToken token{Kind::Scripture, PlainText(inner), {}, std::string(osis), {}, {}};
    std::size_t used = 0;
    // Tried before the osisRef, which names the wrong book in this case. Mended runs only when
    // this finds nothing, so at most one of them sets `used`.
    token.references = RunOnBook(inner, after, used);
    if (token.references.empty()) {
      if (const auto r = ParseOsisRef(osis)) token.references = Mended(*r, inner, after, used);
    }
    pos_ += used;
    // Reset only now, because Mended has just read it. It is set again only for a single verse
    // whose own text has a colon: "Ac 20:23" qualifies, a bare "24" does not.
    previous_.reset();
    if (token.references.size() == 1) {
      const Reference& r = token.references.front();
      if (r.verse != 0 && r.verse == r.endVerse && r.chapter == r.endChapter &&
          inner.find(':') != std::string_view::npos)
        previous_ = r;
    }
    sinceScripture_.clear();
    out_.push_back(std::move(token));
  }

  // A reference as the module tags it, its slips mended.
  std::vector<Reference> Mended(const Reference& r, std::string_view inner, std::string_view after,
                                std::size_t& used) const {
    // Without a verse list after it, a true "Jude 1:1" falls through and is returned as tagged.
    if (BookAt(r.book).oneChapter && r.chapter == 1 && r.verse == 1 && r.endVerse == 1) {
      auto verses = TrailingVerses(r.book, after, used);
      if (!verses.empty()) return verses;
    }
    // "Ac 20:23; 24": the next verse, tagged as a chapter.
    const bool bareNumber =
        !inner.empty() && inner.find_first_not_of("0123456789") == std::string_view::npos;
    // With Acts 20:23 before it, "24" tagged as Acts 24 passes since 24 is 23 + 1, and becomes
    // Acts 20:24. A "25" there, or anything but ";" between the two, keeps its chapter.
    if (previous_ && bareNumber && r.verse == 0 && r.chapter == r.endChapter &&
        r.book == previous_->book && r.chapter == previous_->verse + 1 &&
        TrimBlanks(sinceScripture_) == ";") {
      return {{r.book, previous_->chapter, r.chapter, previous_->chapter, r.chapter}};
    }
    return {r};
  }

  std::string_view raw_;
  std::size_t pos_ = 0;
  std::vector<NavesToken> out_;
  std::optional<Reference>
      previous_;                // the scripture just before, a verse written with its chapter
  std::string sinceScripture_;  // the raw text since the last scripture
};

}  // namespace

std::string PlainText(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '&') {
      const std::size_t semi = s.find(';', i);
      // The limit keeps a bare "&" from pairing with a semicolon far along the text. An ampersand
      // that starts no known reference is copied as it is.
      if (semi != std::string_view::npos && semi - i <= 10) {
        if (const char32_t code = CharacterReference(s.substr(i + 1, semi - i - 1)); code != 0) {
          lw::AppendUtf8(out, code);
          i = semi;
          continue;
        }
      }
    }
    if (!IsBlank(c)) {
      out.push_back(c);
    } else if (out.empty() || out.back() != ' ') {
      out.push_back(' ');
    }
  }
  return out;
}

std::string TrimmedHeading(std::string s) {
  // The two ends differ: a full stop, colon or semicolon goes only from the end, so ".Abraham"
  // keeps its stop.
  const auto junk = [](char c) { return c == ' ' || c == ',' || c == ';' || c == ':' || c == '.'; };
  while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.erase(s.begin());
  while (!s.empty() && junk(s.back())) s.pop_back();
  return s;
}

std::vector<NavesToken> NavesTokens(std::string_view raw) {
  return Tokenizer(raw).read();
}

}  // namespace lwd
