/*
 * Keeps the typed line as bytes that grow and shrink only at the end, and shows it from that same
 * end.
 */
#include "console/line_editor.h"

namespace lw {

bool LineEditor::press(const KeyString& key) {
  if (key.size() != 1) return false;
  const auto ch = static_cast<unsigned char>(key[0]);
  if (ch == kReturn) return true;
  if (ch == kBackspace) {
    if (!text_.empty()) text_.pop_back();
  } else if (ch == kEsc) {
    text_.clear();
  } else if (ch >= 32 && text_.size() < kMaxLength) {
    text_.push_back(key[0]);
  }
  return false;
}

std::string LineEditor::visible(std::size_t width) const {
  if (width == 0) return {};
  const std::size_t room = width - 1;  // the typing position takes the last cell
  if (text_.size() <= room) return text_;
  // Width 10 leaves room for 9, so a 12-byte text is shown from offset 3.
  return text_.substr(text_.size() - room);
}

}  // namespace lw
