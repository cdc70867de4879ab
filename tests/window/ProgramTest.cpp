// The built program as a player starts it: its own folder, a fresh home, the
// test display. It runs some frames, shows its window, refuses a second copy
// and ends cleanly on a termination signal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/os/Profile.h"
#include "platform/window/ScreenCapture.h"
#include "support/ProgramProcess.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"

namespace program_test {

namespace fs = std::filesystem;
using testing_support::BuiltProgramFolder;
using testing_support::FailureScreenshot;
using testing_support::ProgramProcess;
using testing_support::ReadText;
using testing_support::SavePpm;
using testing_support::TempDir;
using testing_support::WaitUntil;

namespace {

constexpr uint32_t kBackdrop = 0x808080;

int64_t ModifiedNs(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// What the 800 x 600 window at the centre of the 1280 x 1024 test screen
// still lacks of the opening (empty when nothing): its own frame over the
// grey backdrop, the even sky of the opening's fog with the first caption
// faded in.
std::string WhatTheScreenLacks(std::vector<uint32_t>& window) {
  std::vector<uint32_t> outside;
  if (!plat::CaptureScreen(0, 0, 200, 200, outside) || !plat::CaptureScreen(240, 212, 800, 600, window))
    return "the screen cannot be captured";
  if (outside[0] != kBackdrop) return "the backdrop outside the window is not grey";
  const uint32_t sky = window[0];
  if (sky == kBackdrop) return "the window shows the grey backdrop";
  for (size_t corner : {size_t{799}, size_t{599 * 800}, window.size() - 1}) {
    if (window[corner] != sky) return "the window's corners differ";
  }
  size_t even = 0, white = 0;
  for (size_t i = 0; i < window.size(); ++i) {
    even += window[i] == sky ? 1 : 0;
    // The caption's middle rows; the start's flash lies lower down.
    const size_t row = i / 800;
    white += row >= 236 && row < 300 && window[i] == 0xFFFFFFu ? 1 : 0;
  }
  if (even <= window.size() / 2) return "less than half the window is the corners' colour";
  if (white <= 100) return "no caption";
  return "";
}

TEST(Program, StartsRunsRefusesASecondCopyAndClosesCleanly) {
  TempDir folder, home;
  fs::copy(BuiltProgramFolder(), folder.path(), fs::copy_options::recursive);
  const fs::path program = folder.path() / "korvanth";
  const fs::path log = folder.path() / "zetlog.txt";
  const fs::path data = home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second";
  const fs::path ini = data / "KorvanthSecond.ini";
  const fs::path save = data / "KorvanthSecond.sav";
  fs::remove(log);
  const fs::path screenshot = FailureScreenshot();
  fs::remove(screenshot);

  // A grey backdrop: the window must cover it with its own frame.
  ASSERT_TRUE(plat::FillScreenBackground(kBackdrop));
  ProgramProcess game(program, home.path());
  ASSERT_TRUE(game.Started()) << game.StartError();

  // Frames come as fast as the machine allows: watch until the opening's
  // first caption is on screen.
  std::vector<uint32_t> window;
  std::string lacking;
  const bool shown = WaitUntil([&] {
    lacking = game.Running() ? WhatTheScreenLacks(window) : "the program ended";
    return lacking.empty() || lacking == "the program ended";
  });
  if (!shown || !lacking.empty()) {
    if (!window.empty()) SavePpm(screenshot, window, 800, 600);
    FAIL() << lacking << "; screenshot in " << screenshot << "\n---\n" << ReadText(log.string()) << game.Errors();
  }
  EXPECT_FALSE(fs::exists(save)) << "the save file is written when the game ends";

  // A second copy returns 0 at once and touches nothing but says why, on
  // standard error and at the end of the first copy's log. The first copy
  // may still be writing its log; a second one would have started it anew.
  const std::string logBefore = ReadText(log.string());
  const std::string iniBefore = ReadText(ini.string());
  const int64_t iniTime = ModifiedNs(ini);
  const std::string why = "KORVANTH Second: another copy of the game is already running; this one ends\n";
  {
    ProgramProcess second(program, home.path());
    ASSERT_TRUE(second.Started()) << second.StartError();
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_EQ(second.Errors(), why);
  }
  const std::string logAfter = ReadText(log.string());
  EXPECT_EQ(logAfter.compare(0, logBefore.size(), logBefore), 0) << "the log was started again";
  EXPECT_NE(logAfter.find(why, logBefore.size()), std::string::npos) << logAfter;
  EXPECT_EQ(Count(logAfter, "GameLibrary Start"), 1u);
  EXPECT_EQ(ReadText(ini.string()), iniBefore);
  EXPECT_EQ(ModifiedNs(ini), iniTime);
  EXPECT_FALSE(fs::exists(save));
  ASSERT_TRUE(game.Running()) << "the first copy ended when the second started";

  // A termination signal closes the window; the process ends normally.
  ASSERT_TRUE(game.Terminate());
  EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();

  // Ending on a signal still writes the save file, whole.
  ASSERT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 345956u);
  EXPECT_EQ(ReadText(save.string()).substr(1, 19), "ORBAL VENTE ver1.03");

  const std::string text = ReadText(log.string());
  for (const char* line : {"ORBAL VENTE Direct3D GameLibrary Start ", "使用可能なアダプタ数は　1　個\nアダプタ 0 番は",
                           "  1  :  800 x  600  : 16     60 \n", "フォーマット数   2種類\n22\n23\n",
                           "要求する画面モード width:800 height:600 bitdepth:32 refresh:60\n一致する画面モードを発見\n",
                           "CreateWindow\tWindowSize;\t800 x 600\n", "現在の画面モードFORMAT：22\n",
                           "Direct3D Device作成\tHAL HARDWARE T&L\nDirect3Dの初期化に成功\n",
                           "トリプルバッファ用テクスチャ作成成功。\nトリプルバッファ用Zバッファ作成成功。\n"
                           "クロスフェード用テクスチャ作成成功。\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
  }

  EXPECT_TRUE(fs::is_directory(data / "replay" / "ver103"));
  const char* keys[] = {"SCREEN_WIDTH",  "SCREEN_HEIGHT",      "BIT_DEPTH",     "AUTO_FREAM_SKIP", "FULL_SCREEN",
                        "WAIT_TYPE",     "ANTI_ALIAS",         "TRIPLE_BUFFER", "BGM_VOL",         "SE_VOL",
                        "EFFECT_SIMPLE", "DEMO_CAMERA_CANCEL", "RENDER_SCALE"};
  for (const char* key : keys)
    EXPECT_NE(plat::GetPrivateProfileString("SYSTEM", key, "-", 16, ini.string()), "-") << key;
  for (const char* key : {"FIGHTER", "ARMER", "SP_ATK", "SP_SYNC", "PAUSE", "BLADE_MOTION_STOP"}) {
    EXPECT_NE(plat::GetPrivateProfileString("KEY_MAPPING", key, "-", 16, ini.string()), "-") << key;
  }
}

}  // namespace

}  // namespace program_test
