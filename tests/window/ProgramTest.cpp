// The built program as a player starts it: its own folder, a fresh home, the
// test display. It runs some frames, shows its window, refuses a second copy
// and ends cleanly on a termination signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/os/Profile.h"
#include "platform/window/ScreenCapture.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::BuiltProgramFolder;
using testing_support::LaunchProgram;
using testing_support::TempDir;
using testing_support::WaitForProgram;

namespace {

void SavePpm(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  for (uint32_t p : pixels) {
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

int64_t ModifiedNs(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

TEST(Program, StartsRunsRefusesASecondCopyAndClosesCleanly) {
  TempDir folder, home;
  fs::copy(BuiltProgramFolder(), folder.path(), fs::copy_options::recursive);
  const fs::path program = folder.path() / "korvanth";
  const fs::path log = folder.path() / "zetlog.txt";
  const fs::path data = home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second";
  const fs::path ini = data / "KorvanthSecond.ini";
  fs::remove(log);

  // A grey backdrop: the window must cover it with its own frame.
  ASSERT_TRUE(plat::FillScreenBackground(0x808080));
  const pid_t pid = LaunchProgram(program, home.path());
  ASSERT_GT(pid, 0);
  bool started = false;
  for (int i = 0; i < 1500 && !started; ++i) {
    // The opening's closing picture, the last of its files, is loading.
    started = ReadText(log.string()).find("FILENAME: texture\\opening\\earth.bmp") != std::string::npos;
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(started) << ReadText(log.string()) << ReadText((home.path() / "stderr.txt").string());
  ASSERT_EQ(WaitForProgram(pid, std::chrono::seconds(0)), -1) << "the program ended on its own";

  // The window is centred on the 1280 x 1024 test screen and covers the
  // backdrop with its own frame: the opening's text on black, once its first
  // caption has faded in (frames come as fast as the machine allows). From
  // then on the log stays still until the opening ends.
  std::vector<uint32_t> pixels;
  const auto textOnBlack = [&] {
    if (!plat::CaptureScreen(240, 212, 800, 600, pixels)) return false;
    for (size_t corner : {size_t {0}, size_t {799}, size_t {599 * 800}, pixels.size() - 1})
      if (pixels[corner] != 0u) return false;
    size_t black = 0, white = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      black += pixels[i] == 0 ? 1 : 0;
      // The caption's middle rows; the start's flash lies lower down.
      const size_t row = i / 800;
      white += row >= 236 && row < 300 && pixels[i] == 0xFFFFFFu ? 1 : 0;
    }
    return black > pixels.size() / 2 && white > 100;
  };
  bool shown = false;
  for (int i = 0; i < 3000 && !shown; ++i) {
    shown = textOnBlack();
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SavePpm(folder.file("screenshot.ppm"), pixels, 800, 600);
  EXPECT_TRUE(shown) << "no text on black: screenshot in " << folder.file("screenshot.ppm");
  ASSERT_EQ(WaitForProgram(pid, std::chrono::seconds(0)), -1) << "the program ended on its own";
  std::vector<uint32_t> outside;
  ASSERT_TRUE(plat::CaptureScreen(0, 0, 200, 200, outside));
  EXPECT_EQ(outside[0], 0x808080u);

  // A second copy returns 0 at once and touches nothing.
  const std::string logBefore = ReadText(log.string());
  const std::string iniBefore = ReadText(ini.string());
  const int64_t logTime = ModifiedNs(log), iniTime = ModifiedNs(ini);
  const fs::path save = data / "KorvanthSecond.sav";
  EXPECT_FALSE(fs::exists(save)) << "the save file is written when the game ends";
  const pid_t second = LaunchProgram(program, home.path());
  EXPECT_EQ(WaitForProgram(second, std::chrono::seconds(20)), 0);
  EXPECT_EQ(ReadText(log.string()), logBefore);
  EXPECT_EQ(ReadText(ini.string()), iniBefore);
  EXPECT_EQ(ModifiedNs(log), logTime);
  EXPECT_EQ(ModifiedNs(ini), iniTime);
  EXPECT_FALSE(fs::exists(save));

  // A termination signal closes the window; the process ends normally.
  kill(pid, SIGTERM);
  const int status = WaitForProgram(pid, std::chrono::seconds(20));
  if (status == -1) kill(pid, SIGKILL);
  EXPECT_EQ(status, 0);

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
  const char* keys[] = {"SCREEN_WIDTH", "SCREEN_HEIGHT", "BIT_DEPTH",     "AUTO_FREAM_SKIP",
                        "FULL_SCREEN",  "WAIT_TYPE",     "ANTI_ALIAS",    "TRIPLE_BUFFER",
                        "BGM_VOL",      "SE_VOL",        "EFFECT_SIMPLE", "DEMO_CAMERA_CANCEL"};
  for (const char* key : keys)
    EXPECT_NE(plat::GetPrivateProfileString("SYSTEM", key, "-", 16, ini.string()), "-") << key;
  for (const char* key : {"FIGHTER", "ARMER", "SP_ATK", "SP_SYNC", "PAUSE", "BLADE_MOTION_STOP"}) {
    EXPECT_NE(plat::GetPrivateProfileString("KEY_MAPPING", key, "-", 16, ini.string()), "-") << key;
  }
}

}  // namespace
