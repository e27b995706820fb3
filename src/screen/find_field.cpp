/*
 * Finds a delimited field as a 1-based start and a length, which FieldText turns into a copy of
 * the text.
 */
#include "screen/find_field.h"

namespace lw {

FieldSpan FindField(std::string_view text, std::string_view delimiter, std::int16_t fieldNumber) {
  if (delimiter.empty()) return FieldSpan{0, -1};
  const char d = delimiter.front();
  // 257 therefore asks for field 1, and 0 matches only once number has wrapped past 255, at the
  // 256th field.
  const auto wanted = static_cast<std::uint8_t>(fieldNumber);
  const auto length = static_cast<std::int16_t>(text.size());
  if (text.empty()) return FieldSpan{1, 0};

  std::size_t start = 0;    // 0-based start of the current field
  std::uint8_t number = 1;  // counts in 8 bits, as the wanted number does
  for (;;) {
    const std::size_t next = text.find(d, start);
    const std::size_t end = next == std::string_view::npos ? text.size() : next;
    if (number == wanted) {
      return FieldSpan{static_cast<std::int16_t>(start + 1),
                       static_cast<std::int16_t>(end - start)};
    }
    // A delimiter in last place opens no further field: field 2 of "a|" is reported as missing, at
    // start 3 with length 0.
    if (next == std::string_view::npos || next + 1 >= text.size()) {
      return FieldSpan{static_cast<std::int16_t>(length + 1), 0};
    }
    start = next + 1;
    ++number;
  }
}

std::string FieldText(std::string_view text, const FieldSpan& span) {
  if (span.fieldLength <= 0 || span.fieldStart < 1) return {};
  const auto start = static_cast<std::size_t>(span.fieldStart - 1);
  // substr shortens an excessive length by itself but throws for a start beyond the end.
  if (start >= text.size()) return {};
  return std::string(text.substr(start, static_cast<std::size_t>(span.fieldLength)));
}

}  // namespace lw
