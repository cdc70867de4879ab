// The main of the test programs: GoogleTest's, with guards that turn the ways
// a test could end its process or leave something running into failures of
// that test.
// - A scene that fails to load ends the program; here the way out fails the
//   running test and returns instead.
// - A child process still there when a test ends (running or not reaped)
//   fails the test and is killed and reaped.
// - exit() in the middle of a test ends the process with code 1 and says
//   which test did it. A direct _Exit cannot be caught here: ctest passes a
//   test only on GoogleTest's own PASSED line, which such a test never prints.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/app/GameSeams.h"
#include "game/scenes/SceneLoading.h"
#ifdef KORVANTH_WINDOW_TESTS
#include <chrono>

#include "support/DisplayWait.h"
#endif

namespace {

pid_t gTestProcess = 0;

void FailInsteadOfExiting(int exitCode) {
  ADD_FAILURE() << "a scene failed to load: the program would have ended here with code " << exitCode
                << " (see the log lines above)";
}

// The direct children of this process, from /proc.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  const pid_t self = getpid();
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::string(entry->d_name) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == self)
      children.push_back(pid);
  }
  closedir(proc);
  return children;
}

class LeftoverChildCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (pid_t child : Children()) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      ADD_FAILURE() << "the test left child process " << child << " behind (killed and reaped now)";
    }
  }
};

void ReportExitDuringATest() {
  if (getpid() != gTestProcess) return;  // a death test's child
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return;
  std::fprintf(stderr, "\n%s.%s ended the process through exit() before it finished\n", test->test_suite_name(),
               test->name());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gTestProcess = getpid();
#ifdef KORVANTH_WINDOW_TESTS
  // Listing the tests (at build time, with no display) needs none.
  if (!GTEST_FLAG_GET(list_tests)) {
    const std::string why = testing_support::WaitForDisplay(std::chrono::seconds(60));
    if (!why.empty()) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 1;
    }
  }
#endif
  SetLoadFailureExit(FailInsteadOfExiting);
  // The scene makers and play hooks the game installs at start.
  InstallGameSeams();
  // Appended after the printer: end events reach the listeners in reverse
  // order, so the result the printer reports holds this check's failures.
  testing::UnitTest::GetInstance()->listeners().Append(new LeftoverChildCheck);
  std::atexit(ReportExitDuringATest);
  return RUN_ALL_TESTS();
}
