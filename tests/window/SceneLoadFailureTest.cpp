// A scene that cannot be built ends the program at once: the save file is
// written, the log says what was missing, standard error names the file, and
// the exit code says it failed.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/scenes/SceneLoading.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace scene_load_failure_test {

namespace fs = std::filesystem;
using testing_support::BuiltProgramFolder;
using testing_support::ProgramProcess;
using testing_support::ReadText;
using testing_support::TempDir;

namespace {

TEST(SceneLoadFailure, MissingEnemyMapEndsTheProgramWithTheSaveWritten) {
  TempDir folder, home;
  fs::copy(BuiltProgramFolder(), folder.path(), fs::copy_options::recursive);
  // Scene 0 of the first frame reads the first area's map.
  fs::remove(folder.path() / "map" / "enemy01.dat");
  fs::remove(folder.path() / "zetlog.txt");

  ProgramProcess game(folder.path() / "korvanth", home.path());
  ASSERT_TRUE(game.Started()) << game.StartError();
  EXPECT_EQ(game.WaitForExit(), kSceneLoadFailedExitCode) << game.Errors();
  const std::string line =
      "KORVANTH Second: cannot load " + (folder.path() / "map" / "enemy01.dat").string() + "; the game ends\n";
  EXPECT_NE(game.Errors().find(line), std::string::npos) << game.Errors();

  const std::string log = ReadText((folder.path() / "zetlog.txt").string());
  EXPECT_NE(log.find("Load Mapdata\tFailed;\t\tFILENAME: map\\enemy01.dat\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("OPENING"), std::string::npos) << "no scene after the failed one";
  const fs::path save = home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav";
  ASSERT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 345956u);
}

}  // namespace

}  // namespace scene_load_failure_test
