#pragma once

#include <string>

namespace lw {

// The result of a keyboard poll: empty, one character, or character 0
// followed by the scan code of an extended key.
using KeyString = std::string;

namespace scan {
inline constexpr int kF1 = 59;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
}  // namespace scan

inline constexpr char kReturn = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;

inline KeyString ExtendedKey(int scanCode) {
  return KeyString{'\0', static_cast<char>(scanCode)};
}
inline bool IsExtended(const KeyString& key) {
  return key.size() >= 2;
}
// The character code of the last character, which for an extended key is its scan code.
inline int ScanCode(const KeyString& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}
inline bool IsChar(const KeyString& key, char c) {
  return key.size() == 1 && key[0] == c;
}

}  // namespace lw
