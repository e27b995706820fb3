/*
 * Fixtures that change process-wide state (current folder, environment, locale) in their
 * constructors and put it back in their destructors, plus builders for data files and a rig that
 * runs the browser on scripted keys. Because that state is shared by the whole process, fixtures
 * of one kind must be undone in reverse order. With the rig, a test writes its data, types keys,
 * calls run and may then carry on with resume.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "dos/failure.h"

namespace lw::test {

TempFolder::TempFolder() {
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("lanwev-test-" + std::to_string(rd()));
    // create_directory returns false when the name is already taken, and the loop then draws
    // another number; other errors throw.
    if (std::filesystem::create_directory(path_)) break;
  }
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Step out before deleting, so the process is not left in a removed folder. The error code keeps
  // the destructor from throwing.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::string& name, std::string_view bytes) const {
  const auto file = path_ / name;
  // The name may hold subfolders, which must exist before the stream opens.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

EnvVar::EnvVar(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied at once, since setenv may invalidate the pointer from getenv. An empty old_ means the
  // variable was unset, which differs from set to "".
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

EnvVar::~EnvVar() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedLocale::ScopedLocale(int category, const char* name)
    : category_(category), previous_(std::setlocale(category, nullptr)) {
  // The null call above only queries. Its result is held as a string because this call may
  // overwrite the C library's buffer.
  ok_ = std::setlocale(category, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
  std::setlocale(category_, previous_.c_str());
}

int TerminationStatus(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramTerminated& t) {
    return t.status;
  }
  // ADD_FAILURE does not stop the test, so a value must still be returned.
  ADD_FAILURE() << "no ProgramTerminated";
  return -1;
}

std::string IndexLine(const std::string& name, int first, int last) {
  return name + "|" + std::to_string(first) + "|" + std::to_string(last) + "\r\n";
}

std::string Record(std::string_view text) {
  std::string record(text.substr(0, 50));
  record.resize(50, ' ');
  return record;
}

// The marker takes one of the 50 bytes, so the text is cut after 49.
std::string ReferenceRecord(std::string_view text) {
  return Record(std::string(1, '\xff') + std::string(text));
}

BrowserRig::BrowserRig(bool monochrome) : backend(monochrome), console(backend), browser(console) {}

void BrowserRig::data(std::string_view index, std::string_view records) const {
  folder.write("LANWEV.INX", index);
  folder.write("LANWEV.DTA", records);
}

void BrowserRig::run() {
  try {
    browser.Run();
    ended = true;
  } catch (const ScriptExhausted&) {
  }
}

// Does not reset ended: once a run has ended by itself, the flag stays true.
void BrowserRig::resume(State state, const std::vector<KeyString>& keys) {
  for (const auto& key : keys) backend.type(key);
  try {
    browser.RunFrom(state);
    ended = true;
  } catch (const ScriptExhausted&) {
  }
}

}  // namespace lw::test
