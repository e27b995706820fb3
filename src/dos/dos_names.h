#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// Turns a DOS file name, held in code page 437, into a path of this system:
// "\" is "/", a drive prefix "X:" stands for the folder named by the variable
// LANWEV_DRIVE_X (drive B: defaults to the installed data folder when its
// variable is unset), and a name not found as written is matched
// case-insensitively, folder by folder. Throws ConsoleFailure for a drive that
// is not ready.
std::filesystem::path ResolveDosName(std::string_view name);

// The bytes of a code page 437 text in the locale's encoding.
std::string ToLocaleName(std::string_view cp437);

// The DOS name that stands for a name of this system (in the locale's
// encoding), so that ResolveDosName finds it again; none when the name holds
// a "\" or a character that code page 437 lacks.
std::optional<std::string> ToDosName(std::string_view localeName);

}  // namespace lw
