#include "dos/dos_names.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <system_error>
#include <vector>

#include "dos/failure.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The folder a drive letter stands for.
fs::path DriveFolder(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const std::string variable = std::string("LANWEV_DRIVE_") + upper;
  const char* value = std::getenv(variable.c_str());
  if (value == nullptr && upper == 'B') return fs::path(LANWEV_DATADIR);
  // A variable set to an empty string makes any drive not ready, B included; the default above
  // applies only when it is unset.
  if (value == nullptr || *value == '\0')
    throw ConsoleFailure("drive " + std::string(1, upper) + ": not ready");
  return fs::path(value);
}

// The entry of `folder` named `part`, found as written or, failing that, by
// a case-blind match.
fs::path Component(const fs::path& folder, const std::string& part) {
  std::error_code ec;
  const fs::path asWritten = folder / part;
  // The link itself is examined, not its target, so a dangling link still counts as found.
  if (fs::symlink_status(asWritten, ec).type() != fs::file_type::not_found && !ec) return asWritten;
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (SameIgnoringCase(it->path().filename().string(), part))
      matches.push_back(it->path().filename());
  }
  // With no match, or a folder that cannot be listed, the name stays as written, so a caller can
  // still create the file.
  if (matches.empty()) return asWritten;
  // Directory order is unspecified; sorting makes the choice repeatable, for example "README"
  // before "Readme".
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

}  // namespace

std::string ToLocaleName(std::string_view cp437) {
  const bool utf8 = LocaleIsUtf8();
  std::string out;
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128) {
      out.push_back(c);
    } else if (utf8) {
      AppendUtf8(out, Cp437ToUnicode(byte));
    } else {
      // Another character set spells the letter its own way where it has
      // it (é is one byte in ISO-8859-1); elsewhere the byte stays as it is.
      char spelt[MB_LEN_MAX];
      std::mbstate_t state{};
      const std::size_t n = std::wcrtomb(spelt, static_cast<wchar_t>(Cp437ToUnicode(byte)), &state);
      if (n == static_cast<std::size_t>(-1)) {
        out.push_back(c);
      } else {
        out.append(spelt, n);
      }
    }
  }
  return out;
}

std::optional<std::string> ToDosName(std::string_view localeName) {
  if (localeName.find('\\') != std::string_view::npos) return std::nullopt;
  std::string dos(localeName);
  // Plain ASCII names come back unchanged here and need no decoding.
  if (ToLocaleName(dos) == localeName) return dos;
  dos.clear();
  std::mbstate_t state{};
  for (std::size_t i = 0; i < localeName.size();) {
    wchar_t wide = 0;
    const std::size_t n = std::mbrtowc(&wide, localeName.data() + i, localeName.size() - i, &state);
    // The error results of mbrtowc are the largest size_t values, so one comparison catches both
    // invalid and incomplete sequences; 0 means a NUL character.
    if (n == 0 || n > localeName.size() - i) return std::nullopt;
    const auto byte = UnicodeToCp437(static_cast<char32_t>(wide));
    if (!byte) return std::nullopt;
    dos.push_back(static_cast<char>(*byte));
    i += n;
  }
  if (ToLocaleName(dos) != localeName) return std::nullopt;
  return dos;
}

fs::path ResolveDosName(std::string_view name) {
  std::string text = ToLocaleName(name);
  fs::path folder;
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    folder = DriveFolder(text[0]);
    // Leading slashes go too, since appending an absolute path would replace the drive folder.
    // "C:\X" and "C:X" therefore name the same entry.
    text.erase(0, 2);
    while (!text.empty() && (text.front() == '\\' || text.front() == '/')) text.erase(0, 1);
  }
  std::replace(text.begin(), text.end(), '\\', '/');
  if (!text.empty() && text.front() == '/' && folder.empty()) folder = "/";

  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t slash = text.find('/', start);
    const std::string part =
        text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Only a drive or slashes were given: "C:" yields the drive's folder, "\" yields "/", and an
  // empty name an empty path.
  if (parts.empty()) return folder.empty() ? fs::path(text) : folder;

  fs::path result = folder;
  for (const auto& part : parts) {
    // These steps are appended as they stand, without a lookup, and ".." is not collapsed.
    if (part == "." || part == "..") {
      result /= part;
      continue;
    }
    result = Component(result, part);
  }
  return result;
}

}  // namespace lw
