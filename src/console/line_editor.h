#pragma once

#include <cstddef>
#include <string>

#include "console/keys.h"

namespace lw {

// The text of a line being typed. Backspace deletes to the left, Esc erases
// all, Return ends the line; typed characters beyond the limit are ignored.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  // Returns true when the key ended the line.
  bool press(const KeyString& key);
  const std::string& text() const { return text_; }

  // The part of the text shown in a field of this width: the end of the
  // text, so that the typing position stays inside the field.
  std::string visible(std::size_t width) const;

 private:
  std::string text_;
};

}  // namespace lw
