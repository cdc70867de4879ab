// A start that cannot succeed ends at once and says why: one plain line on
// standard error and in the log, and a non-zero exit code, with the save
// file written as at every end. It never runs on unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"

namespace start_failure_test {

namespace fs = std::filesystem;
using testing_support::BuiltProgramFolder;
using testing_support::Environment;
using testing_support::ProgramProcess;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WaitUntil;

namespace {

class StartFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(BuiltProgramFolder(), folder_.path(), fs::copy_options::recursive);
    fs::remove(folder_.path() / "zetlog.txt");
    fs::create_directories(data_);
  }

  // The exit code, or -1 when the program still ran at the deadline (it is
  // then killed and reaped), -2 when it could not be started.
  int Run(const Environment& changes) {
    ProgramProcess game(folder_.path() / "korvanth", home_.path(), changes);
    if (!game.Started()) {
      ADD_FAILURE() << game.StartError();
      return -2;
    }
    return game.WaitForExit().value_or(-1);
  }

  std::string Log() const { return ReadText((folder_.path() / "zetlog.txt").string()); }
  std::string Errors() const { return ReadText((home_.path() / "stderr.txt").string()); }

  TempDir folder_, home_;
  const fs::path data_ = home_.path() / "share" / "ORBAL VENTE" / "KORVANTH Second";
};

// No display to show a window on: SDL would fall back on a driver that draws
// into memory, and the game would cycle its opening unseen while holding
// the single-instance lock.
TEST_F(StartFailure, WithoutADisplayTheGameSaysSoAndEnds) {
  const Environment noDisplay = {
      {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
  EXPECT_EQ(Run(noDisplay), 1) << Errors();
  const std::string line = "KORVANTH Second: no display: ";
  EXPECT_NE(Errors().find(line), std::string::npos) << Errors();
  EXPECT_NE(Log().find("Direct3DCreate9\tFailed;\n" + line), std::string::npos) << Log();
}

// An off-screen driver asked for by name is used: that is how a machine
// without a display runs the game on purpose.
TEST_F(StartFailure, AnOffScreenDriverAskedForByNameRuns) {
  const Environment offScreen = {
      {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}};
  ProgramProcess game(folder_.path() / "korvanth", home_.path(), offScreen);
  ASSERT_TRUE(game.Started()) << game.StartError();
  bool started = false;
  WaitUntil([&] {
    started = Log().find("CreateWindow\tWindowSize;\t800 x 600\n") != std::string::npos;
    return started || !game.Running();
  });
  game.Terminate();
  EXPECT_TRUE(started) << Log() << Errors();
  EXPECT_EQ(game.WaitForExit(), 0) << Errors();
  // A run that goes well keeps its log off the terminal.
  EXPECT_EQ(Errors().find("KORVANTH Second: "), std::string::npos) << Errors();
  for (const char* line : {"ORBAL VENTE Direct3D GameLibrary Start", "OS version : ", "CreateWindow\t"})
    EXPECT_EQ(Errors().find(line), std::string::npos) << Errors();
}

// Without a sound output the game plays silent: one line in the log says
// so, and what the sound library says of it (ALSA's lines of a device it
// cannot find) stays off the terminal.
TEST_F(StartFailure, WithoutASoundOutputTheGameRunsSilentAndSaysSoOnlyInTheLog) {
  const Environment noSound = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "no-such-device"}};
  ProgramProcess game(folder_.path() / "korvanth", home_.path(), noSound);
  ASSERT_TRUE(game.Started()) << game.StartError();
  const std::string silent = "): the game runs silent\n";
  bool told = false;
  WaitUntil([&] {
    told = Log().find(silent) != std::string::npos;
    return told || !game.Running();
  });
  game.Terminate();
  EXPECT_TRUE(told) << Log();
  EXPECT_EQ(game.WaitForExit(), 0) << Errors();
  EXPECT_NE(Log().find("DirectSoundCreate\tFailed;\tno sound output ("), std::string::npos) << Log();
  EXPECT_EQ(Errors(), "");
}

// A window larger than the window system makes ended the program quickly
// with code 0 and no word outside the log.
TEST_F(StartFailure, AWindowThatCannotBeMadeIsReportedWithItsSizeAndWhereToChangeIt) {
  std::ofstream(data_ / "KorvanthSecond.ini") << "[SYSTEM]\nSCREEN_WIDTH=20000\n";
  EXPECT_EQ(Run({}), 1) << Errors();
  // It names the keys and the file to mend it in.
  const std::string ini = (data_ / "KorvanthSecond.ini").string();
  EXPECT_NE(Errors().find("KORVANTH Second: cannot create a window of 20000 x 600 ("), std::string::npos) << Errors();
  EXPECT_NE(Errors().find("); set SCREEN_WIDTH and SCREEN_HEIGHT in " + ini + " to a size the screen can show\n"),
            std::string::npos)
      << Errors();
  // The log keeps its own lines, and the save file is written as at every end.
  EXPECT_NE(Log().find("要求する画面モード width:20000 height:600 bitdepth:32 refresh:60\n"), std::string::npos)
      << Log();
  EXPECT_EQ(Log().find("CreateWindow\tWindowSize;"), std::string::npos) << Log();
  const fs::path save = data_ / "KorvanthSecond.sav";
  ASSERT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 345956u);
}

}  // namespace

}  // namespace start_failure_test
