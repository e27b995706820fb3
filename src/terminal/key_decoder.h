#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace lw {

// Turns the bytes a terminal sends into key strings: escape sequences of the
// cursor, editing and function keys into character 0 and the PC scan code,
// Return, Backspace and Esc into their PC codes, and typed characters into
// code page 437 (characters without a code page 437 glyph are dropped).
//
// A lone Esc cannot be told from the start of a sequence until the next byte
// comes or a moment passes: pending() says so, and expire() ends the wait.
class KeyDecoder {
 public:
  // In UTF-8 mode typed characters are decoded as UTF-8; otherwise a byte
  // above 127 is the character the locale's single-byte set gives it, or
  // dropped.
  explicit KeyDecoder(bool utf8 = true);

  // Makes a sequence stand for an extended key (the terminal's own key
  // strings, beside the common ones the decoder knows).
  void addSequence(std::string_view bytes, int scanCode);

  void feed(std::uint8_t byte);
  void feed(std::string_view bytes);
  // The bytes fed so far may still become an escape sequence.
  bool pending() const { return !escape_.empty(); }
  // No more bytes came: a pending Esc is the Esc key.
  void expire();

  // The next decoded key, in the order typed.
  std::optional<KeyString> take();

 private:
  struct Sequence {
    std::string bytes;
    int scanCode;
  };

  void plain(std::uint8_t byte);
  void escapeByte(std::uint8_t byte);
  void utf8Byte(std::uint8_t byte);
  void emitCodePoint(char32_t codePoint);
  bool isPrefix(std::string_view bytes) const;
  const Sequence* find(std::string_view bytes) const;
  void finishCsi();

  bool utf8_;
  std::vector<Sequence> sequences_;
  std::string escape_;     // an escape sequence so far, from its Esc
  std::string character_;  // the bytes of a UTF-8 character so far
  std::deque<KeyString> keys_;
};

}  // namespace lw
