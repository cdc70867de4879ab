#pragma once
// A process a test starts. It never outlives the test: going out of scope
// kills (SIGKILL) and reaps it, whatever path the test leaves by, and the
// kernel kills it should the test process itself die first (a crash, or the
// ctest timeout).
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Runs fn() in a forked copy of this process and ends it with fn's return
  // value as the exit code. The copy runs with this process's memory, so fn
  // must only do what is safe after a fork.
  template <typename Fn>
  static ChildProcess Fork(Fn fn) {
    ChildProcess child;
    if (child.ForkGuarded() == 0) _exit(fn());
    return child;
  }

  // Runs `program` with exactly this environment ("NAME=value" entries);
  // its standard output and error are appended to the two files.
  static ChildProcess Exec(const std::string& program, const std::vector<std::string>& environment,
                           const std::string& outputFile, const std::string& errorFile);

  // False when the process could not be started; error() says why.
  bool Started() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }

  // The exit code, or 128 + the signal number when a signal ended it;
  // nothing when it still runs after `limit`. Once it has ended, the status
  // is kept and every later call returns it at once.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  bool Running() { return Started() && !WaitForExit(std::chrono::milliseconds(0)).has_value(); }
  // Sends a signal while the process runs; false when it has already ended.
  bool Signal(int signal);
  // Ends the process with SIGKILL if it still runs and reaps it; the status
  // as WaitForExit gives it.
  int Kill();

 private:
  // fork() with the child tied to this process's life: 0 in the child, the
  // pid in the parent, -1 (and error_) when the fork failed.
  pid_t ForkGuarded();

  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string error_;
};

}  // namespace testing_support
