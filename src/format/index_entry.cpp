#include "format/index_entry.h"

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

}  // namespace

std::int16_t ConvertNumber(std::string_view field) {
  std::string s;
  for (const char c : field) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s.push_back(c);
  }
  std::size_t i = 0;
  const auto at = [&](std::size_t k) -> char { return k < s.size() ? s[k] : '\0'; };
  const auto upper = [&](std::size_t k) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(at(k))));
  };

  if (at(0) == '&') {
    unsigned long long value = 0;
    if (upper(1) == 'H') {
      for (i = 2; std::isxdigit(static_cast<unsigned char>(at(i))); ++i) {
        const char c = upper(i);
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
        if (value > 0xFFFFF) value = 0xFFFFF;
      }
      return Word(value);
    }
    i = upper(1) == 'O' ? 2 : 1;
    for (; at(i) >= '0' && at(i) <= '7'; ++i) {
      value = value * 8 + static_cast<unsigned>(at(i) - '0');
      if (value > 0xFFFFF) value = 0xFFFFF;
    }
    return Word(value);
  }

  std::string number;
  if (at(i) == '+' || at(i) == '-') number.push_back(s[i++]);
  bool digits = false;
  while (std::isdigit(static_cast<unsigned char>(at(i)))) {
    number.push_back(s[i++]);
    digits = true;
  }
  if (at(i) == '.') {
    number.push_back(s[i++]);
    while (std::isdigit(static_cast<unsigned char>(at(i)))) {
      number.push_back(s[i++]);
      digits = true;
    }
  }
  if (!digits) return 0;
  if (upper(i) == 'E' || upper(i) == 'D') {
    std::size_t k = i + 1;
    std::string exponent = "e";
    if (at(k) == '+' || at(k) == '-') exponent.push_back(s[k++]);
    bool expDigits = false;
    while (std::isdigit(static_cast<unsigned char>(at(k)))) {
      if (exponent.size() < 8) exponent.push_back(s[k]);
      ++k;
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return Saturate(std::nearbyint(value));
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
