#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lwd {

// One of the sixty-six books, in the order of the English Bible.
struct Book {
  const char* osis;    // OSIS identifier, as Bible modules name it: "1Cor"
  const char* abbrev;  // as reference lines and topic lists show it: "1 Cor"
  const char* name;    // full name: "1 Corinthians"
  bool oneChapter;     // Obadiah, Philemon, 2 and 3 John, Jude
};

inline constexpr int kBookCount = 66;

// Book 1 (Genesis) to 66 (Revelation).
const Book& BookAt(int number);

// The book a name stands for: its OSIS identifier, its abbreviation or its
// full name, or one of the usual short forms, in any case, with or without a
// blank after a leading digit and with an optional closing full stop.
std::optional<int> FindBook(std::string_view name);

// The book with this OSIS identifier, exactly as written.
std::optional<int> FindOsisBook(std::string_view osis);

}  // namespace lwd
