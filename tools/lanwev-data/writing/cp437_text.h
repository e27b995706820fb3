#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace lwd {

// Turns UTF-8 text into code page 437 bytes: letters and signs that the code
// page has become its bytes, typographic quotes, dashes and ellipses become
// their plain forms, pilcrows are dropped, and anything else becomes "?". Every character that did
// not go over as itself is counted, by code point.
class Cp437Text {
 public:
  // In record text "<" would mark a heading line and byte 255 a reference
  // line, so `forRecords` turns "<" into "?" as well.
  std::string encode(std::string_view utf8, bool forRecords);

  // Code point (or 0xFFFD for bytes that are not UTF-8) -> times replaced.
  const std::map<char32_t, std::size_t>& replaced() const { return replaced_; }
  std::size_t replacedCount() const;
  // "3 characters replaced: U+2019 (2), U+2014 (1)", or empty when none were.
  std::string report() const;

 private:
  std::map<char32_t, std::size_t> replaced_;
};

}  // namespace lwd
