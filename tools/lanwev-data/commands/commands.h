#pragma once

#include <string>
#include <vector>

namespace lwd {

// The commands of lanwev-data: each takes its own arguments and returns the
// exit status.
int RunCheck(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunTopics(const std::vector<std::string>& args);
int RunVolumes(const std::vector<std::string>& args);

// Exit status of a command line that cannot be used.
inline constexpr int kUsageStatus = 2;

// Prints "lanwev-data: " and the message to standard error.
void Complain(const std::string& message);

// The bytes of a file; throws std::runtime_error "PATH: cannot be read: "
// and the system's reason when it cannot be opened.
std::string ReadWholeFile(const std::string& path);

struct ParsedOptions;

// True when the options ask for help or the version, which it then prints.
bool AnsweredHelpOrVersion(const ParsedOptions& options, const char* usage);

}  // namespace lwd
