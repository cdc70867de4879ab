// A scene that cannot be built ends the program at once, as a normal exit:
// code 0, the log says what was missing, and the save file is written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::TempDir;

namespace {

fs::path BuiltProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin"; }

// The exit status of the program run with its own home, or -1 when it was
// still running after the time (it is then killed).
int RunProgram(const fs::path& program, const fs::path& home, std::chrono::seconds limit) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    if (std::FILE* err = std::freopen((home / "stderr.txt").c_str(), "a", stderr)) (void)err;
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(SceneLoadFailure, MissingEnemyMapEndsTheProgramWithTheSaveWritten) {
  TempDir folder, home;
  fs::copy(BuiltProgramFolder(), folder.path(), fs::copy_options::recursive);
  // Scene 0 of the first frame reads the first area's map.
  fs::remove(folder.path() / "map" / "enemy01.dat");
  fs::remove(folder.path() / "zetlog.txt");

  EXPECT_EQ(RunProgram(folder.path() / "korvanth", home.path(), std::chrono::seconds(30)), 0)
      << ReadText((home.path() / "stderr.txt").string());

  const std::string log = ReadText((folder.path() / "zetlog.txt").string());
  EXPECT_NE(log.find("Load Mapdata\tFailed;\t\tFILENAME: map\\enemy01.dat\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("OPENING"), std::string::npos) << "no scene after the failed one";
  const fs::path save = home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav";
  ASSERT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 345956u);
}

}  // namespace
