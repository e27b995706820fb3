#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

struct FieldSpan {
  std::int16_t fieldStart = 1;   // counted from 1
  std::int16_t fieldLength = 0;  // -1 for an empty delimiter
};

// Where the n-th field of `text` starts and how long it is. Fields are
// separated by the first character of `delimiter`; only the low 8 bits of
// `fieldNumber` count. A field that does not exist starts one past the end
// with length 0.
FieldSpan FindField(std::string_view text, std::string_view delimiter, std::int16_t fieldNumber);

// The piece of `text` that FindField names.
std::string FieldText(std::string_view text, const FieldSpan& span);

}  // namespace lw
