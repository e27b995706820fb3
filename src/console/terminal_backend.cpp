/*
 * Each call to OpenTerminal throws TerminalUnavailable and returns no backend.
 */
#include "console/terminal_backend.h"

namespace lw {

std::unique_ptr<Backend> OpenTerminal() { throw TerminalUnavailable("terminal backend not built yet"); }

}  // namespace lw
