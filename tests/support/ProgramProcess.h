#pragma once
// Runs the built program as a player would: its own process, with a private
// home folder (settings and save file go below "<home>/share").
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

// build/bin, the program and its data tree as the build made them.
std::filesystem::path BuiltProgramFolder();

// Changes to the test's own environment: a value sets the variable, nullopt
// removes it.
using Environment = std::map<std::string, std::optional<std::string>>;

// Starts the program with HOME = home, XDG_DATA_HOME = home/share and then
// `changes`; its standard error goes to home/stderr.txt.
pid_t LaunchProgram(const std::filesystem::path& program, const std::filesystem::path& home,
                    const Environment& changes = {});

// The exit status (128 + signal when killed by one), or -1 when the process
// is still running after the time.
int WaitForProgram(pid_t pid, std::chrono::seconds limit);

}  // namespace testing_support
