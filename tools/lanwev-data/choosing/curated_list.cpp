/*
 * Parses the curated topic list line by line into topics, their directives and heading
 * corrections. ParseCuratedList sorts the lines by shape and hands each to a reader below it; an
 * indented line is added to the topic read last, so the order of lines matters. The first mistake
 * ends the parse with a CuratedListError that begins with the line number, which is why a
 * ready-made prefix is passed down through the readers. Errors from reading references are
 * rethrown in that form too.
 */
#include "choosing/curated_list.h"

#include <algorithm>
#include <map>

#include "choosing/keywords.h"
#include "format/record_layout.h"
#include "text_lines.h"

namespace lwd {
namespace {

std::string Trimmed(std::string_view s) {
  return std::string(TrimBlanks(s));
}

std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é", two bytes
  // long, counts as one.
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// "Of Man for God #2", "In the R. V. of O. T...", "(untitled)".
SectionName ReadSectionName(std::string_view text, const std::string& prefix) {
  SectionName name;
  name.written = Trimmed(text);
  std::string t = name.written;
  if (AsciiLower(t) == "(untitled)") {
    name.untitled = true;
    return name;
  }
  if (const std::size_t hash = t.rfind(" #"); hash != std::string::npos) {
    const std::string digits = t.substr(hash + 2);
    // At most two digits are taken, which keeps std::stoi in range. "#0" or "#123" is no ordinal
    // and stays part of the heading.
    if (!digits.empty() && digits.size() <= 2 &&
        digits.find_first_not_of("0123456789") == std::string::npos && std::stoi(digits) > 0) {
      name.ordinal = std::stoi(digits);
      t = Trimmed(t.substr(0, hash));
    }
  }
  if (t.ends_with("...")) {
    name.start = true;
    t = Trimmed(t.substr(0, t.size() - 3));
  }
  if (t.empty()) throw CuratedListError(prefix + "a section heading is missing");
  name.text = t;
  return name;
}

// "HEADING = SHORT": the text before "=" and the short heading after it
// ("" when there is none).
std::pair<std::string, std::string> SplitShort(std::string_view text, const std::string& prefix,
                                               bool needed) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    if (needed) throw CuratedListError(prefix + "expected HEADING = SHORT");
    return {Trimmed(text), ""};
  }
  // The short heading is checked here, so each directive that accepts one gets the same rules and
  // the same messages. An empty text before "=" is left for the caller to refuse.
  const std::string heading = Trimmed(text.substr(eq + 1));
  if (heading.empty()) throw CuratedListError(prefix + "the short heading after \"=\" is empty");
  if (const std::string problem = ShortHeadingProblem(heading); !problem.empty()) {
    throw CuratedListError(prefix + "the short heading \"" + heading + "\" " + problem);
  }
  return {Trimmed(text.substr(0, eq)), heading};
}

// Reads "show Of Man = Man" as the kind Show, the section "Of Man" and the short heading "Man".
// Sections and shorts run in step, with "" where no short heading is given; a take that names a
// whole entry is the exception, with one short heading and no section.
Directive ReadDirective(int line, std::string_view text, const std::string& prefix) {
  static const std::map<std::string, Directive::Kind> kKinds = {{"show", Directive::Kind::Show},
                                                                {"story", Directive::Kind::Story},
                                                                {"take", Directive::Kind::Take},
                                                                {"omit", Directive::Kind::Omit},
                                                                {"short", Directive::Kind::Short}};
  const std::size_t blank = text.find_first_of(" \t");
  const std::string word = AsciiLower(text.substr(0, blank));
  const auto kind = kKinds.find(word);
  if (kind == kKinds.end()) {
    // The message also offers drop and words, which ReadTopicLine has already dealt with before it
    // calls this.
    throw CuratedListError(prefix + "unknown directive \"" + word +
                           "\"; expected show, story, take, omit, short, drop or words");
  }
  Directive d;
  d.line = line;
  d.kind = kind->second;
  const std::string rest = blank == std::string_view::npos ? "" : Trimmed(text.substr(blank));
  if (rest.empty()) throw CuratedListError(prefix + word + " names no section");
  switch (d.kind) {
    case Directive::Kind::Story: {
      std::string_view parts = rest;
      for (;;) {
        // The blanks are part of the separator, so a slash inside a heading does not split it. "A
        // / B = C" gives the sections A and B with the short headings "" and "C".
        const std::size_t slash = parts.find(" / ");
        const auto [heading, shortHeading] = SplitShort(parts.substr(0, slash), prefix, false);
        d.sections.push_back(ReadSectionName(heading, prefix));
        d.shorts.push_back(shortHeading);
        if (slash == std::string_view::npos) break;
        parts.remove_prefix(slash + 3);
      }
      if (d.sections.size() < 2) {
        throw CuratedListError(prefix + "a story names two sections or more, split by \" / \"");
      }
      break;
    }
    case Directive::Kind::Take: {
      const auto [target, shortHeading] = SplitShort(rest, prefix, false);
      const std::size_t gt = target.find('>');
      // Without a ">" gt is npos, and the whole target is the entry's key.
      d.key = Trimmed(std::string_view(target).substr(0, gt));
      if (d.key.empty()) throw CuratedListError(prefix + "take names no entry");
      if (gt != std::string::npos) {
        d.sections.push_back(ReadSectionName(std::string_view(target).substr(gt + 1), prefix));
      }
      d.shorts.push_back(shortHeading);
      break;
    }
    case Directive::Kind::Omit:
      // No "=" is looked for here: the whole rest is the heading, and the empty short heading
      // keeps the two lists in step.
      d.sections.push_back(ReadSectionName(rest, prefix));
      d.shorts.emplace_back();
      break;
    case Directive::Kind::Show:
    case Directive::Kind::Short: {
      const auto [heading, shortHeading] =
          SplitShort(rest, prefix, d.kind == Directive::Kind::Short);
      d.sections.push_back(ReadSectionName(heading, prefix));
      d.shorts.push_back(shortHeading);
      break;
    }
  }
  return d;
}

// "drop Gen 34:7; Matt 9:2".
DroppedVerses ReadDrop(int line, std::string_view rest, const std::string& prefix) {
  DroppedVerses drop{line, {}};
  try {
    drop.references = ParseReferences(rest);
  } catch (const ReferenceError& e) {
    throw CuratedListError(prefix + "drop: " + e.what());
  }
  // ParseReferences accepts an empty text, so a bare "drop" has to be caught here.
  if (drop.references.empty()) throw CuratedListError(prefix + "drop names no verse");
  return drop;
}

// "words lie liar lies": each a word of letters that Keywords keeps.
void ReadWords(CuratedTopic& topic, int line, std::string_view rest, const std::string& prefix) {
  // A wordsLine of 0 means that no words line has been read for this topic; a second one is
  // refused, not merged.
  if (topic.wordsLine != 0) {
    throw CuratedListError(prefix + "words is also given on line " +
                           std::to_string(topic.wordsLine));
  }
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = rest.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // For the last word find_first_of gives npos, which the minimum turns into the end of the
    // text.
    const std::size_t end = std::min(rest.find_first_of(" \t", at), rest.size());
    const std::string word(rest.substr(at, end - at));
    at = end;
    if (!std::all_of(word.begin(), word.end(), letter)) {
      throw CuratedListError(prefix + "words: \"" + word + "\" is not a word of letters");
    }
    if (Keywords(word).empty()) {
      throw CuratedListError(prefix + "words: \"" + word +
                             "\" is a little word that no verse is matched by");
    }
    words.push_back(word);
  }
  if (words.empty()) throw CuratedListError(prefix + "words names no word");
  // Stored only after every word has passed.
  topic.words = std::move(words);
  topic.wordsLine = line;
}

// An indented line under a topic: a directive, a drop or the topic's words.
void ReadTopicLine(CuratedTopic& topic, int line, std::string_view text,
                   const std::string& prefix) {
  const std::size_t blank = text.find_first_of(" \t");
  const std::string word = AsciiLower(text.substr(0, blank));
  const std::string_view rest = blank == std::string_view::npos ? "" : text.substr(blank);
  if (word == "drop") {
    topic.drops.push_back(ReadDrop(line, rest, prefix));
  } else if (word == "words") {
    ReadWords(topic, line, rest, prefix);
  } else {
    // The whole line is passed on, as ReadDirective reads the first word again to choose the kind.
    topic.directives.push_back(ReadDirective(line, text, prefix));
  }
}

CuratedTopic ReadTopic(int line, std::string_view text, const std::string& prefix) {
  const std::size_t bar1 = text.find('|');
  const std::size_t bar2 = text.find('|', bar1 + 1);
  // One test covers too few bars: with none, bar1 + 1 wraps round to 0 and the second search fails
  // as well. In "FAITH|Faith|Heb 11:1" the bars are at 5 and 11. The passages after the second bar
  // may be empty, but the key and the name may not.
  if (bar2 == std::string_view::npos || text.find('|', bar2 + 1) != std::string_view::npos) {
    throw CuratedListError(prefix + "expected NAVES KEY|Display Name|key passages");
  }
  CuratedTopic topic;
  topic.line = line;
  topic.key = Trimmed(text.substr(0, bar1));
  topic.name = Trimmed(text.substr(bar1 + 1, bar2 - bar1 - 1));
  if (topic.key.empty()) throw CuratedListError(prefix + "the Nave's key is empty");
  if (topic.name.empty()) throw CuratedListError(prefix + "the display name is empty");
  try {
    topic.keyPassages = ParseReferences(text.substr(bar2 + 1));
  } catch (const ReferenceError& e) {
    throw CuratedListError(prefix + "key passages: " + e.what());
  }
  return topic;
}

// "correct Onnipresent = Omnipresent".
HeadingCorrection ReadCorrection(std::string_view text, const std::string& prefix) {
  constexpr std::string_view kWord = "correct ";
  const std::size_t eq = text.find('=');
  // Unlike a directive's word, "correct" must be in lower case. It holds no "=", so once it has
  // matched, eq lies at 8 or later and the length taken below cannot go negative.
  if (!text.starts_with(kWord) || eq == std::string_view::npos) {
    throw CuratedListError(prefix +
                           "expected NAVES KEY|Display Name|key passages, an indented "
                           "directive under a topic, or correct MISPRINT = MENDED");
  }
  HeadingCorrection c{Trimmed(text.substr(kWord.size(), eq - kWord.size())),
                      Trimmed(text.substr(eq + 1))};
  if (c.from.empty() || c.to.empty()) {
    throw CuratedListError(prefix + "a correction needs a misprint and its mending");
  }
  return c;
}

}  // namespace

// Returns the end of a sentence, which the caller puts after the heading it quotes, or "" when the
// heading will do. Length is counted in characters, not bytes, and a heading of exactly
// kMaxHeadingLength passes.
std::string ShortHeadingProblem(std::string_view heading) {
  if (heading.find_first_of("|#<>") != std::string_view::npos) {
    return "holds one of | # < >, which a topic list cannot hold in a heading";
  }
  if (const std::size_t n = CodePoints(heading); n > lw::kMaxHeadingLength) {
    return "has " + std::to_string(n) + " characters; a heading record holds " +
           std::to_string(lw::kMaxHeadingLength);
  }
  return "";
}

CuratedList ParseCuratedList(std::string_view text) {
  CuratedList out;
  std::map<std::string, int> names;  // display names, by the line that gives them
  ForEachLine(text, [&](int lineNumber, std::string_view line) {
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#') return;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    // The bar is looked for before the indent, so a line with a bar is read as a topic even when
    // it is indented.
    if (trimmed.find('|') != std::string::npos) {
      out.topics.push_back(ReadTopic(lineNumber, trimmed, prefix));
      // Names are compared without regard to ASCII case, so "Faith" and "FAITH" clash. A failed
      // emplace leaves the first entry alone, which gives the message the earlier line.
      const auto [at, added] = names.emplace(AsciiLower(out.topics.back().name), lineNumber);
      if (!added) {
        throw CuratedListError(prefix + "the display name \"" + out.topics.back().name +
                               "\" is also on line " + std::to_string(at->second));
      }
    } else if (line.front() == ' ' || line.front() == '\t') {
      if (out.topics.empty()) throw CuratedListError(prefix + "a directive comes before any topic");
      ReadTopicLine(out.topics.back(), lineNumber, trimmed, prefix);
    } else {
      out.corrections.push_back(ReadCorrection(trimmed, prefix));
    }
  });
  return out;
}

}  // namespace lwd
