/*
 * Checks the ASCII character that Cp437PlainForm gives for a code page 437 byte, first on chosen
 * bytes and then by rules that must hold for all 256.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cwctype>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "text/cp437.h"

namespace lw {
namespace {

TEST(Cp437, PlainFormsOfGlyphsTheTerminalLacks) {
  const std::vector<std::pair<std::uint8_t, char>> cases = {
      {0x10, '>'}, {0x11, '<'}, {0x1A, '>'}, {0x1B, '<'}, {0x18, '^'}, {0x19, 'v'},
      {0x82, 'e'}, {0x91, 'a'}, {0x92, 'A'}, {0x80, 'C'}, {0xA4, 'n'}, {0xE1, 's'},
      {0xCD, '='}, {0xBA, '|'}, {0xC9, '+'}, {0xC4, '-'}, {0xAE, '<'}, {0xAF, '>'},
      {0xFD, '2'}, {0xA8, '?'}, {0x00, ' '}, {0xFF, ' '},
  };
  for (const auto& [byte, plain] : cases) {
    EXPECT_EQ(Cp437PlainForm(byte), plain) << int{byte};
  }
}

TEST(Cp437, EveryPlainFormIsOneAsciiCellAndEveryLetterALetter) {
  // iswalpha and its kin follow LC_CTYPE. In the plain C locale they need not know an accented
  // glyph as a letter, and the letter checks below would then be passed over.
  const test::ScopedLocale utf8(LC_CTYPE, "C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never reach 256.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto byte = static_cast<std::uint8_t>(b);
    const char plain = Cp437PlainForm(byte);
    EXPECT_TRUE(plain >= 32 && plain < 127);
    if (b >= 32 && b < 127) {
      EXPECT_EQ(plain, static_cast<char>(b));
    }
    const auto glyph = static_cast<wint_t>(Cp437ToUnicode(byte));
    if (std::iswalpha(glyph)) {
      const auto p = static_cast<unsigned char>(plain);
      EXPECT_TRUE(std::isalpha(p)) << plain;
      EXPECT_EQ(std::iswupper(glyph) != 0, std::isupper(p) != 0) << plain;
      EXPECT_EQ(std::iswlower(glyph) != 0, std::islower(p) != 0) << plain;
    }
  }
}

}  // namespace
}  // namespace lw
