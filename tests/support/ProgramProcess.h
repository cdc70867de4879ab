#pragma once
// Runs the built program as a player would: its own process, with a private
// home folder (settings and save file go below "<home>/share"). The process
// is killed and reaped when the object goes, so a failed assertion never
// leaves the game running.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

namespace testing_support {

// build/bin, the program and its data tree as the build made them.
std::filesystem::path BuiltProgramFolder();

// Changes to the test's own environment: a value sets the variable, nullopt
// removes it.
using Environment = std::map<std::string, std::optional<std::string>>;

class ProgramProcess {
 public:
  // Starts `program` with HOME = home, XDG_DATA_HOME = home/share and then
  // `changes`; its standard output and error go to home/stdout.txt and
  // home/stderr.txt.
  ProgramProcess(const std::filesystem::path& program, const std::filesystem::path& home,
                 const Environment& changes = {});

  bool Started() const { return child_.Started(); }
  // Why it did not start.
  const std::string& StartError() const { return child_.error(); }

  // The exit code (128 + the signal number when a signal ended it), or
  // nothing when it still runs after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = kGenerousDeadline) {
    return child_.WaitForExit(limit);
  }
  bool Running() { return child_.Running(); }
  // Asks the program to close, as the desktop does when logging out.
  bool Terminate();
  int Kill() { return child_.Kill(); }

  std::string Output() const;
  std::string Errors() const;

 private:
  std::filesystem::path home_;
  ChildProcess child_;
};

}  // namespace testing_support
