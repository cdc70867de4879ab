// A scene that cannot be built ends the program at once, as a normal exit:
// code 0, the log says what was missing, and the save file is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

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
  EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();

  const std::string log = ReadText((folder.path() / "zetlog.txt").string());
  EXPECT_NE(log.find("Load Mapdata\tFailed;\t\tFILENAME: map\\enemy01.dat\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("OPENING"), std::string::npos) << "no scene after the failed one";
  const fs::path save = home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav";
  ASSERT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 345956u);
}

}  // namespace
