// A scene that cannot be built ends the program at once: the save file is
// written, the log says what was missing, standard error names the file, and
// the exit code says it failed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::BuiltProgramFolder;
using testing_support::LaunchProgram;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WaitForProgram;

namespace {

// The exit status of the program run with its own home, or -1 when it was
// still running after the time (it is then killed).
int RunProgram(const fs::path& program, const fs::path& home, std::chrono::seconds limit) {
  const pid_t pid = LaunchProgram(program, home);
  const int status = WaitForProgram(pid, limit);
  if (status == -1) {
    kill(pid, SIGKILL);
    WaitForProgram(pid, std::chrono::seconds(10));
  }
  return status;
}

TEST(SceneLoadFailure, MissingEnemyMapEndsTheProgramWithTheSaveWritten) {
  TempDir folder, home;
  fs::copy(BuiltProgramFolder(), folder.path(), fs::copy_options::recursive);
  // Scene 0 of the first frame reads the first area's map.
  fs::remove(folder.path() / "map" / "enemy01.dat");
  fs::remove(folder.path() / "zetlog.txt");

  const std::string errors = (home.path() / "stderr.txt").string();
  EXPECT_EQ(RunProgram(folder.path() / "korvanth", home.path(), std::chrono::seconds(30)), 1) << ReadText(errors);
  const std::string line =
      "KORVANTH Second: cannot load " + (folder.path() / "map" / "enemy01.dat").string() + "; the game ends\n";
  EXPECT_NE(ReadText(errors).find(line), std::string::npos) << ReadText(errors);

  const std::string log = ReadText((folder.path() / "zetlog.txt").string());
  EXPECT_NE(log.find("Load Mapdata\tFailed;\t\tFILENAME: map\\enemy01.dat\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("OPENING"), std::string::npos) << "no scene after the failed one";
  const fs::path save = home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav";
  ASSERT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 345956u);
}

}  // namespace
