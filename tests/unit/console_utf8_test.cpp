/*
 * Checks the UTF-8 encoder and decoder against each other and against fixed byte strings, then the
 * questions asked of the locale about what it can show. Encoded and Decoded wrap the two calls so
 * that a test can compare whole values; Decoded also records how far each call moved the position,
 * because the number of bytes used up is as much part of the contract as the character. The locale
 * test changes LC_CTYPE for the whole process and relies on scoped objects to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "text/utf8.h"

namespace lw {
namespace {

std::string Encoded(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

// Every code point of the text, and the bytes each one used up.
std::vector<std::pair<char32_t, std::size_t>> Decoded(std::string_view text) {
  std::vector<std::pair<char32_t, std::size_t>> out;
  // The loop has no step of its own: it ends only because DecodeUtf8 moves pos on by at least one
  // byte, even on broken input.
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(text, pos);
    out.emplace_back(cp, pos - start);
  }
  return out;
}

TEST(Utf8, EncodesEachLengthAtItsBounds) {
  // The values come in pairs around each change of length: 0x7F is the last to fit one byte and
  // 0x80 the first to need two, and so on to four. Zero is built by count, since the literal "\0"
  // would convert to an empty string.
  const std::vector<std::pair<char32_t, std::string>> cases = {
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xE9, "\xc3\xa9"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x25BA, "\xe2\x96\xba"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
      {0xD800, "\xef\xbf\xbd"},  // a surrogate is no character
      {0x110000, "\xef\xbf\xbd"},
  };
  for (const auto& [cp, bytes] : cases) {
    EXPECT_EQ(Encoded(cp), bytes) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(Utf8, EveryCharacterComesBackAsItWent) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are encoded as the replacement character, so they cannot come back as themselves.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string bytes = Encoded(cp);
    std::size_t pos = 0;
    // An assertion that stops the test keeps one fault from being reported for over a million code
    // points.
    ASSERT_EQ(DecodeUtf8(bytes, pos), cp) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(pos, bytes.size()) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(Utf8, ABrokenSequenceGivesOneReplacementForItsFirstByte) {
  constexpr char32_t R = kReplacementCharacter;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::pair<char32_t, std::size_t>> decoded;
  };
  // Only the first byte of a broken sequence is used up, and decoding starts afresh at the next.
  // In E2 96 'z' the lead byte wants two more and finds one, so E2 gives one replacement, 96 is
  // then a stray and gives another, and 'z' survives.
  const std::vector<Case> cases = {
      {"a stray continuation byte", "a\x80z", {{'a', 1}, {R, 1}, {'z', 1}}},
      {"an overlong two-byte form", "\xc0\xaf", {{R, 1}, {R, 1}}},
      {"an overlong three-byte form", "\xe0\x80\xaf", {{R, 1}, {R, 1}, {R, 1}}},
      {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
      {"a surrogate", "\xed\xa0\x80", {{R, 1}, {R, 1}, {R, 1}}},
      {"past U+10FFFF", "\xf4\x90\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
      {"a lead byte that leads nothing", "\xf8z", {{R, 1}, {'z', 1}}},
      {"cut short by a plain byte", "\xe2\x96z", {{R, 1}, {R, 1}, {'z', 1}}},
      {"cut short by the end", "ok\xe2\x96", {{'o', 1}, {'k', 1}, {R, 1}, {R, 1}}},
      {"a Latin-1 byte between letters",
       "caf\xe9!",
       {{'c', 1}, {'a', 1}, {'f', 1}, {R, 1}, {'!', 1}}},
      {"a character after a broken one", "\xc3\xc3\xa9", {{R, 1}, {0xE9, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decoded(c.bytes), c.decoded);
  }
}

TEST(Utf8, CodesetNamesOfUtf8InEverySpelling) {
  // Case and punctuation do not matter, but the digit does: "UTF-16" and a bare "utf" are refused
  // below.
  for (const char* name : {"UTF-8", "utf-8", "utf8", "UTF8", "Utf_8"}) {
    EXPECT_TRUE(CodesetIsUtf8(name)) << name;
  }
  for (const char* name : {"ISO-8859-1", "ANSI_X3.4-1968", "UTF-16", "", "utf"}) {
    EXPECT_FALSE(CodesetIsUtf8(name)) << name;
  }
}

TEST(Utf8, TheLocaleDecidesWhatShows) {
  {
    const test::ScopedLocale utf8(LC_CTYPE, "C.UTF-8");
    // Here a missing C.UTF-8 locale fails the test, as nothing after it would mean anything.
    ASSERT_TRUE(utf8.ok());
    EXPECT_TRUE(LocaleIsUtf8());
    EXPECT_TRUE(LocaleShowsInOneCell(U'\u25ba'));
    EXPECT_TRUE(LocaleShowsInOneCell(U'\u00e9'));
    EXPECT_FALSE(LocaleShowsInOneCell(U'\u4e2d'));  // two cells wide
    EXPECT_FALSE(LocaleShowsInOneCell(0x0301));     // a combining accent takes none
  }
  // The inner scope has closed, so the UTF-8 locale is already undone when this one is set.
  const test::ScopedLocale plain(LC_CTYPE, "C");
  EXPECT_FALSE(LocaleIsUtf8());
  EXPECT_TRUE(LocaleShowsInOneCell(U'e'));
  EXPECT_FALSE(LocaleShowsInOneCell(U'\u00e9'));
}

}  // namespace
}  // namespace lw
