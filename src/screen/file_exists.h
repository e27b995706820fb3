#pragma once

#include <cstdint>
#include <string_view>

namespace lw {

// -1 when the named file can be opened for reading, 0 when not (a folder
// gives 0). Anything else than a regular file or a folder, a FIFO or a
// device, gives -1 without being opened. The name is the text before the
// first NUL byte; it is a DOS name.
std::int16_t FileExists(std::string_view fileName);

}  // namespace lw
