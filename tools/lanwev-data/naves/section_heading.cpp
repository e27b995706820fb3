#include "naves/section_heading.h"

#include <cctype>

#include "naves/naves.h"

namespace lwd {
namespace {

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// "one' s": an apostrophe and a lone "s" that the module set apart.
bool SetApartS(std::string_view s, std::size_t i) {
  return s[i] == '\'' && i + 2 < s.size() && s[i + 1] == ' ' &&
         (s[i + 2] == 's' || s[i + 2] == 'S') && (i + 3 == s.size() || !IsLetter(s[i + 3]));
}

}  // namespace

std::string SectionHeading(std::string_view navesHeading, const HeadingCorrections& corrections) {
  std::string text;
  for (std::size_t i = 0; i < navesHeading.size(); ++i) {
    const char c = navesHeading[i];
    if (c == '|' || c == '#' || c == '<' || c == '>') continue;
    text += c;
    if (SetApartS(navesHeading, i)) ++i;  // "one' s" -> "one's"; "parents' sake" stays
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
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == ',' || text.back() == ';' || text.back() == ':'))
    text.pop_back();
  return CorrectedHeading(TitleCase(text), corrections);
}

std::string CorrectedHeading(std::string heading, const HeadingCorrections& corrections) {
  for (const HeadingCorrection& c : corrections) {
    if (c.from.empty()) continue;
    for (std::size_t at = heading.find(c.from); at != std::string::npos;
         at = heading.find(c.from, at)) {
      const std::size_t end = at + c.from.size();
      const bool whole = (at == 0 || !IsLetter(heading[at - 1])) &&
                         (end == heading.size() || !IsLetter(heading[end]));
      if (!whole) {
        ++at;
        continue;
      }
      heading.replace(at, c.from.size(), c.to);
      at += c.to.size();
    }
  }
  return heading;
}

}  // namespace lwd
