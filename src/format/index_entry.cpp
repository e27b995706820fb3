#include "format/index_entry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "screen/find_field.h"

namespace lw {
namespace {

std::int16_t Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767.0) return 32767;
  if (value <= -32768.0) return -32768;
  return static_cast<std::int16_t>(value);
}

// &H and &O constants are 16-bit words: &HFFFF is -1. Larger ones saturate.
std::int16_t Word(unsigned long long value) {
  if (value > 0xFFFF) return 32767;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// A number's characters, which may stand apart: blanks, tabs and line ends
// between them do not count.
std::string WithoutBlanks(std::string_view field) {
  std::string s;
  for (const char c : field) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s.push_back(c);
  }
  return s;
}

// The character at k, NUL past the end.
char At(std::string_view s, std::size_t k) {
  return k < s.size() ? s[k] : '\0';
}

char UpperAt(std::string_view s, std::size_t k) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(At(s, k))));
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsDigitOf(char c, unsigned base) {
  return base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c >= '0' && c <= '7';
}

// &H and hexadecimal digits, or &O or & alone and octal digits. The value is
// held at 0xFFFFF while it is read, which Word then saturates.
std::int16_t RadixConstant(std::string_view s) {
  const bool hex = UpperAt(s, 1) == 'H';
  const unsigned base = hex ? 16 : 8;
  std::size_t i = hex || UpperAt(s, 1) == 'O' ? 2 : 1;
  unsigned long long value = 0;
  for (; IsDigitOf(At(s, i), base); ++i) {
    const char c = UpperAt(s, i);
    value = value * base + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    value = std::min<unsigned long long>(value, 0xFFFFF);
  }
  return Word(value);
}

void TakeDigits(std::string_view s, std::size_t& i, std::string& out) {
  while (IsDigit(At(s, i))) out.push_back(s[i++]);
}

// "e", its sign and its digits, of which the first seven count; nothing when
// no digit follows the letter at k - 1.
std::string ExponentText(std::string_view s, std::size_t k) {
  std::string exponent = "e";
  if (At(s, k) == '+' || At(s, k) == '-') exponent.push_back(s[k++]);
  bool digits = false;
  for (; IsDigit(At(s, k)); ++k) {
    if (exponent.size() < 8) exponent.push_back(s[k]);
    digits = true;
  }
  return digits ? exponent : "";
}

// A sign, digits, a point and digits, and an exponent after E or D, as
// strtod reads them; nothing when there is no digit before the exponent.
std::string DecimalText(std::string_view s) {
  std::size_t i = 0;
  std::string number;
  if (At(s, i) == '+' || At(s, i) == '-') number.push_back(s[i++]);
  TakeDigits(s, i, number);
  if (At(s, i) == '.') {
    number.push_back(s[i++]);
    TakeDigits(s, i, number);
  }
  if (std::none_of(number.begin(), number.end(), IsDigit)) return "";
  if (UpperAt(s, i) == 'E' || UpperAt(s, i) == 'D') number += ExponentText(s, i + 1);
  return number;
}

}  // namespace

std::int16_t ConvertNumber(std::string_view field) {
  const std::string s = WithoutBlanks(field);
  if (At(s, 0) == '&') return RadixConstant(s);
  const std::string number = DecimalText(s);
  if (number.empty()) return 0;
  return Saturate(std::nearbyint(std::strtod(number.c_str(), nullptr)));
}

TopicEntry ParseIndexEntry(std::string_view entry) {
  TopicEntry topic;
  topic.name = FieldText(entry, FindField(entry, "|", 1));
  topic.firstRecord = ConvertNumber(FieldText(entry, FindField(entry, "|", 2)));
  topic.lastRecord = ConvertNumber(FieldText(entry, FindField(entry, "|", 3)));
  return topic;
}

std::optional<std::string> NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > static_cast<std::size_t>(kMaxNameLength)) {
    return "the name has " + std::to_string(name.size()) + " characters; the topic list shows " +
           std::to_string(kMaxNameLength);
  }
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') return "a double quote cannot stand in a name";
    if (c == '|') return "\"|\" separates the fields of an index line";
    if (byte < 32 || byte == 127) return "the name holds a control character";
  }
  return std::nullopt;
}

std::string IndexLine(std::string_view name, int first, int last) {
  if (const auto problem = NameProblem(name)) {
    throw IndexNameError("topic \"" + std::string(name) + "\": " + *problem);
  }
  std::string entry = std::string(name) + '|' + std::to_string(first) + '|' + std::to_string(last);
  // Unquoted, a comma would end the entry and a leading blank would be skipped.
  if (name.find(',') != std::string_view::npos || name.front() == ' ') entry = '"' + entry + '"';
  return entry + "\r\n";
}

}  // namespace lw
