#include "support/ProgramProcess.h"

#include <signal.h>

#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

fs::path BuiltProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin"; }

ProgramProcess::ProgramProcess(const fs::path& program, const fs::path& home, const Environment& changes)
    : home_(home) {
  Environment settings = {{"HOME", home.string()}, {"XDG_DATA_HOME", (home / "share").string()}};
  for (const auto& [name, value] : changes) settings[name] = value;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (settings.count(text.substr(0, text.find('='))) == 0) environment.push_back(text);
  }
  for (const auto& [name, value] : settings) {
    if (value) environment.push_back(name + "=" + *value);
  }
  child_ =
      ChildProcess::Exec(program.string(), environment, (home / "stdout.txt").string(), (home / "stderr.txt").string());
}

bool ProgramProcess::Terminate() { return child_.Signal(SIGTERM); }

std::string ProgramProcess::Output() const { return ReadText((home_ / "stdout.txt").string()); }
std::string ProgramProcess::Errors() const { return ReadText((home_ / "stderr.txt").string()); }

}  // namespace testing_support
