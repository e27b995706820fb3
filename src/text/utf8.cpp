/*
 * Encodes and decodes UTF-8 one code point at a time and tells what the current locale can
 * display. Encoder and decoder share one test for scalar values, so surrogates and values past
 * U+10FFFF come out of both as U+FFFD. The locale functions depend on LC_CTYPE, which stays at the
 * "C" locale until the program calls setlocale.
 */
#include "text/utf8.h"

#include <langinfo.h>

#include <cctype>
#include <climits>
#include <cwchar>

namespace lw {
namespace {

bool IsScalarValue(char32_t cp) {
  return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (!IsScalarValue(cp)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so they end at
  // 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Needs pos < s.size(), because the lead byte is read before the length test.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  const std::size_t length = Utf8Length(lead);
  if (length == 1) {
    ++pos;
    return lead;
  }
  if (length == 0 || pos + length > s.size()) {
    ++pos;
    return kReplacementCharacter;
  }
  // The lead byte's bits of the value, and the least value of its length:
  // below it the form is overlong.
  char32_t cp = lead & (0x7F >> length);
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + k]);
    if (!IsUtf8Continuation(b)) {
      ++pos;
      return kReplacementCharacter;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Catches what the byte tests let through: E0 80 80 gives 0, below 0x800, and ED A0 80 gives the
  // surrogate U+D800.
  if (cp < least || !IsScalarValue(cp)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += length;
  return cp;
}

bool CodesetIsUtf8(std::string_view codeset) {
  std::string letters;
  for (const char c : codeset) {
    if (c != '-' && c != '_')
      letters.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return letters == "utf8";
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && CodesetIsUtf8(codeset);
}

bool LocaleShowsInOneCell(char32_t cp) {
  if (!IsScalarValue(cp)) return false;
  const auto wide = static_cast<wchar_t>(cp);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes, wide, &state);
  // wcwidth gives 0 for combining marks, 2 for wide characters and -1 for unprintable ones, so
  // these are refused even when the conversion succeeds.
  return n != static_cast<std::size_t>(-1) && ::wcwidth(wide) == 1;
}

}  // namespace lw
