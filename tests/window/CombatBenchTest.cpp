// The combat bench as a developer starts it: its own process beside the data
// tree, a fresh home, the test display. Its script puts dummies on the field
// within a few seconds, its window shows a picture, and it ends cleanly on a
// termination signal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/ScreenCapture.h"
#include "support/ProgramProcess.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace combat_bench_test {

namespace fs = std::filesystem;
using testing_support::BuiltProgramFolder;
using testing_support::FailureScreenshot;
using testing_support::ProgramProcess;
using testing_support::ReadText;
using testing_support::SavePpm;
using testing_support::TempDir;

namespace {

using Clock = std::chrono::steady_clock;

// Not blank: a picture of many colours, not a cleared frame with a few
// marks on it.
bool ShowsAPicture(const std::vector<uint32_t>& pixels) {
  std::set<uint32_t> colours;
  size_t lit = 0;
  for (uint32_t p : pixels) {
    if (colours.size() < 64) colours.insert(p);
    lit += p != 0 ? 1 : 0;
  }
  return colours.size() >= 64 && lit >= pixels.size() / 20;
}

TEST(CombatBenchProgram, ScriptSpawnsAndTheWindowShowsThem) {
  TempDir folder, home;
  fs::copy(BuiltProgramFolder(), folder.path(), fs::copy_options::recursive);
  const fs::path program = folder.path() / "combat_bench";
  ASSERT_TRUE(fs::exists(program));
  const fs::path log = folder.path() / "zetlog.txt";
  fs::remove(log);
  const auto details = [&] { return ReadText(log.string()) + ReadText((home.path() / "stderr.txt").string()); };

  ProgramProcess bench(program, home.path());
  ASSERT_TRUE(bench.Started()) << bench.StartError();

  // The script's first turret comes two seconds into the bench's scene; a
  // loaded machine may take much longer to get there.
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  bool spawned = false;
  while (!spawned && Clock::now() < deadline && bench.Running()) {
    spawned = ReadText(log.string()).find("Bench\tSpawn;\tturret: bullet kind 0\n") != std::string::npos;
    if (!spawned) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(spawned) << details();
  const std::string text = ReadText(log.string());
  for (const char* row : {"dummy: plain", "reflector", "rammer"})
    EXPECT_NE(text.find(std::string("Bench\tSpawn;\t") + row + "\n"), std::string::npos) << row;

  // The window sits in the middle of the 1280 x 1024 test screen.
  std::vector<uint32_t> pixels;
  bool picture = false;
  while (!picture && Clock::now() < deadline && bench.Running()) {
    ASSERT_TRUE(plat::CaptureScreen(240, 212, 800, 600, pixels));
    picture = ShowsAPicture(pixels);
    if (!picture) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!picture) {
    const fs::path shot = FailureScreenshot();
    if (!pixels.empty()) SavePpm(shot, pixels, 800, 600);
    ADD_FAILURE() << "no picture: screenshot in " << shot << "\n" << details();
  }

  ASSERT_TRUE(bench.Running()) << "the bench ended on its own\n" << details();
  ASSERT_TRUE(bench.Terminate());
  EXPECT_EQ(bench.WaitForExit(std::chrono::seconds(30)), 0) << details();
  EXPECT_FALSE(fs::exists(home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav"))
      << "the bench never writes the save file";
}

}  // namespace

}  // namespace combat_bench_test
