#pragma once

#include <filesystem>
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

}  // namespace lw
