#pragma once

#include <filesystem>

namespace lw {

// How a program file starts: the system runs it itself, or it is a script
// ("#!") whose interpreter is run and must then open the file to read it.
enum class ProgramKind { Compiled, Script, Unknown };

// The kind of a program file this user may run: from its first bytes, or,
// when the user may not read it, from what the system starts for it, looked
// at under trace before anything of it runs. Unknown when neither can tell.
ProgramKind KindOfProgram(const std::filesystem::path& path);

}  // namespace lw
