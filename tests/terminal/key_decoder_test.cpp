/*
 * Checks how KeyDecoder turns terminal bytes into key strings. Tables of cases go through
 * DecodeAndExpire, which uses a new decoder for each row, feeds it, lets it time out and collects
 * the keys. Tests about waiting, split input or added sequences keep one decoder and call Decode
 * on it repeatedly, since an unfinished sequence stays inside the decoder between calls. Decode
 * also empties the key queue, so each result holds only the keys that are new since the last one.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace lw {
namespace {

using Keys = std::vector<KeyString>;

KeyString Ch(char c) {
  return KeyString(1, c);
}

// Every key decoded so far, after feeding the bytes one at a time.
Keys Decode(KeyDecoder& decoder, std::string_view bytes) {
  // The cast keeps bytes from 0x80 up positive where char is signed.
  for (const char c : bytes) decoder.feed(static_cast<std::uint8_t>(c));
  Keys keys;
  while (auto k = decoder.take()) keys.push_back(*k);
  return keys;
}

Keys DecodeAndExpire(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  Keys keys = Decode(decoder, bytes);
  // A sequence still open gives its keys, if it has any, only at the timeout, so the queue is
  // emptied a second time.
  decoder.expire();
  while (auto k = decoder.take()) keys.push_back(*k);
  return keys;
}

struct Case {
  const char* name;
  // A std::string rather than a pointer, so that a row can contain a NUL by giving its length.
  std::string bytes;
  Keys keys;
};

TEST(KeyDecoder, DecodesTerminalBytesIntoKeyStrings) {
  // Some literals are split because a hex escape takes in all hex digits after it: "\xc3a" would
  // be one escape, not a byte and the letter a. The row on glyphs of control bytes matters since
  // code page 437 draws a note at 13, a left arrow at 27 and an inverse bullet at 8; passed on as
  // those codes, they would act as Return, Esc and Backspace.
  const std::vector<Case> cases = {
      {"cursor keys, normal mode",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {ExtendedKey(72), ExtendedKey(80), ExtendedKey(77), ExtendedKey(75)}},
      {"cursor keys, application mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {ExtendedKey(72), ExtendedKey(80), ExtendedKey(77), ExtendedKey(75)}},
      {"home and end, three spellings each",
       "\x1b[H\x1bOH\x1b[1~\x1b[F\x1bOF\x1b[4~",
       {ExtendedKey(71), ExtendedKey(71), ExtendedKey(71), ExtendedKey(79), ExtendedKey(79),
        ExtendedKey(79)}},
      {"editing keys",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {ExtendedKey(82), ExtendedKey(83), ExtendedKey(73), ExtendedKey(81)}},
      {"F1 to F4 as SS3",
       "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {ExtendedKey(59), ExtendedKey(60), ExtendedKey(61), ExtendedKey(62)}},
      {"F5 to F10 (no 16)",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {ExtendedKey(63), ExtendedKey(64), ExtendedKey(65), ExtendedKey(66), ExtendedKey(67),
        ExtendedKey(68)}},
      {"Linux console F1 and F5", "\x1b[[A\x1b[[E", {ExtendedKey(59), ExtendedKey(63)}},
      {"modified keys count as the key",
       "\x1b[1;5A\x1b[5;2~\x1b[1;2P",
       {ExtendedKey(72), ExtendedKey(73), ExtendedKey(59)}},
      {"unknown sequences are dropped whole", "\x1b[200~x\x1b[I\x1b[?1;2c", {Ch('x')}},
      {"Return from CR and LF", "\r\n", {Ch(13), Ch(13)}},
      {"Backspace from DEL and BS", "\x7f\b", {Ch(8), Ch(8)}},
      {"letters and digits as typed", "Nq7 ", {Ch('N'), Ch('q'), Ch('7'), Ch(' ')}},
      {"other control bytes pass, NUL does not",
       std::string("\t\x01\0\x1a", 4),
       {Ch('\t'), Ch('\x01'), Ch('\x1a')}},
      {"Esc then a letter (Alt)", "\x1bq", {Ch(27), Ch('q')}},
      {"two Esc", "\x1b\x1b", {Ch(27), Ch(27)}},
      {"a key right after a lone Esc", "\x1b\x1b[B", {Ch(27), ExtendedKey(80)}},
      {"UTF-8 with a code page 437 glyph",
       "\xc3\xa9\xe2\x95\x90\xc2\xb0",
       {Ch('\x82'), Ch('\xcd'), Ch('\xf8')}},
      {"UTF-8 without a glyph is ignored",
       "\xe2\x82\xac\xf0\x9f\x98\x80"
       "a",
       {Ch('a')}},
      {"glyphs of control bytes are not controls", "\xe2\x99\xaa\xe2\x86\x90\xe2\x97\x98", {}},
      {"broken UTF-8 is dropped, the next byte kept",
       "\xc3"
       "a\x80\xc0\xaf"
       "b",
       {Ch('a'), Ch('b')}},
      {"overlong and surrogate forms are dropped", "\xe0\x80\xa0\xed\xa0\x80z", {Ch('z')}},
      {"a control byte inside a sequence ends it", "\x1b[1\r", {Ch(13)}},
  };
  for (const auto& c : cases) {
    // Names the table row in a failure, as the rows share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeAndExpire(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, ALoneEscWaitsUntilItExpires) {
  KeyDecoder decoder;
  // No key yet: the byte could also begin a cursor key, and only the timeout settles which.
  EXPECT_EQ(Decode(decoder, "\x1b"), Keys{});
  EXPECT_TRUE(decoder.pending());
  decoder.expire();
  EXPECT_FALSE(decoder.pending());
  // Feeding nothing just collects what expire() queued.
  EXPECT_EQ(Decode(decoder, ""), Keys{Ch(27)});
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  EXPECT_EQ(Decode(decoder, "\x1b["), Keys{});
  EXPECT_TRUE(decoder.pending());
  // The digit alone decides nothing; the "~" completes Esc [ 6 ~, which is PgDn, scan code 81.
  EXPECT_EQ(Decode(decoder, "6"), Keys{});
  EXPECT_EQ(Decode(decoder, "~"), Keys{ExtendedKey(81)});
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, WhatExpiresUnfinished) {
  // Esc with just [ or O can be a person typing, so both characters come back as keys. Once
  // parameters have followed, it can only be a damaged sequence, and none of it may show up as
  // typed text.
  const std::vector<Case> cases = {
      {"Esc [ is Esc and [", "\x1b[", {Ch(27), Ch('[')}},
      {"Esc O is Esc and O", "\x1bO", {Ch(27), Ch('O')}},
      {"a cut-off sequence is dropped", "\x1b[1;5", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeAndExpire(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, TakesTheTerminalsOwnSequences) {
  KeyDecoder decoder;
  decoder.addSequence("\x1b[25~", 83);  // beside the known ones
  decoder.addSequence("\x1b[2~", 73);   // a known one given another key
  decoder.addSequence("\x08", 75);      // not an escape sequence: Backspace stays
  // Esc [ 2 ~ now gives 73 where the built-in table gives 82, so an added sequence wins over a
  // known one.
  EXPECT_EQ(Decode(decoder, "\x1b[25~\x1b[2~\x08"),
            (Keys{ExtendedKey(83), ExtendedKey(73), Ch(8)}));
}

TEST(KeyDecoder, WithoutUtf8BytesAbove127AreDropped) {
  // The first two bytes would be one letter in UTF-8; here each is dropped by itself, and the x
  // between the high bytes survives.
  EXPECT_EQ(DecodeAndExpire("\xc3\xa9x\xe9", false), Keys{Ch('x')});
}

// Under a Latin-1 locale a typed byte is the letter Latin-1 gives it, in code
// page 437; a Latin-1 character code page 437 lacks (the broken bar) is dropped.
TEST(KeyDecoder, ASingleByteLocaleNamesTheLettersTyped) {
  // Must stay alive while the decoder works, because the locale decides what the bytes mean.
  const test::ScopedLocale latin1(LC_CTYPE, "en_US.ISO-8859-1");
  // Not every system has this locale installed, so its absence skips the test instead of failing
  // it.
  if (!latin1.ok()) GTEST_SKIP() << "no en_US.ISO-8859-1 locale here";
  EXPECT_EQ(DecodeAndExpire("\xe9\xe6\xa6x\xc9", false),
            (Keys{Ch(0x82), Ch(0x91), Ch('x'), Ch(0x90)}));
}

TEST(KeyDecoder, AnEndlessSequenceDoesNotGrowWithoutBound) {
  KeyDecoder decoder;
  const std::string endless = "\x1b[" + std::string(100, '1') + "A";
  // Had the decoder still been inside the sequence, the A would have ended it and not come out as
  // a letter. Getting a plain A shows that it gave up somewhere among the 100 digits.
  EXPECT_EQ(Decode(decoder, endless).back(), Ch('A'));
  EXPECT_FALSE(decoder.pending());
}

}  // namespace
}  // namespace lw
