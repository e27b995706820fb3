#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

// The one UTF-8 codec of the browser and the data tool.

// Appends the UTF-8 bytes of a code point; a surrogate or a value past
// U+10FFFF goes out as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// The code point that starts at `pos`, which moves past it. A byte that
// begins no well-formed sequence (a stray continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF, a sequence cut short) gives
// U+FFFD and uses up that byte alone, so decoding goes on at the next one.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// How many bytes the sequence that this byte begins has: 1 for ASCII, 2 to
// 4 for a lead byte, 0 for a byte that begins no well-formed sequence. A
// reader of a stream collects that many bytes and decodes them whole.
std::size_t Utf8Length(unsigned char lead);

inline bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether a character set name (as nl_langinfo(CODESET) gives it) means
// UTF-8, in any of its spellings: "UTF-8", "utf8", "UTF8".
bool CodesetIsUtf8(std::string_view codeset);

// Whether the locale's character set (LC_CTYPE) is UTF-8.
bool LocaleIsUtf8();

// Whether the locale's character set has this character and the terminal
// shows it in one cell.
bool LocaleShowsInOneCell(char32_t codePoint);

}  // namespace lw
