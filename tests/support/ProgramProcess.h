#pragma once
// Runs the built program as a player would: its own process, with a private
// home folder (settings and save file go below "<home>/share").
#include <sys/types.h>

#include <chrono>
#include <filesystem>

namespace testing_support {

// build/bin, the program and its data tree as the build made them.
std::filesystem::path BuiltProgramFolder();

// Starts the program with HOME = home and XDG_DATA_HOME = home/share; its
// standard error goes to home/stderr.txt.
pid_t LaunchProgram(const std::filesystem::path& program, const std::filesystem::path& home);

// The exit status (128 + signal when killed by one), or -1 when the process
// is still running after the time.
int WaitForProgram(pid_t pid, std::chrono::seconds limit);

}  // namespace testing_support
