#pragma once

#include <string>
#include <string_view>

namespace lw {

// Text from outside (a terminal type, a file name, a system's message) as it
// may be shown on standard error: control bytes and bytes that are not whole
// UTF-8 letters are written as \n, \r, \t or \xNN, so none of them can act on
// the terminal. Printable ASCII and UTF-8 letters stay as they are.
std::string Escaped(std::string_view text);

}  // namespace lw
