// The combat bench as a developer starts it: its own process beside the data
// tree, a fresh home, the test display. Its script puts dummies on the field
// within a few seconds, its window shows a picture, and it ends cleanly on a
// termination signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/ScreenCapture.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::BuiltProgramFolder;
using testing_support::LaunchProgram;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WaitForProgram;

namespace {

using Clock = std::chrono::steady_clock;

// Owns the started program: whatever way the test leaves, the program is
// killed and reaped.
class RunningProgram {
 public:
  explicit RunningProgram(pid_t pid) : pid_(pid) {}
  ~RunningProgram() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    WaitForProgram(pid_, std::chrono::seconds(30));
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  // True while it runs; once it has ended (and been reaped) it is not ours.
  bool Running() {
    if (pid_ <= 0) return false;
    if (WaitForProgram(pid_, std::chrono::seconds(0)) == -1) return true;
    pid_ = 0;
    return false;
  }
  // Asks it to end; its exit status, or -1 when it did not end in time.
  int Terminate(std::chrono::seconds limit) {
    kill(pid_, SIGTERM);
    const int status = WaitForProgram(pid_, limit);
    if (status != -1) pid_ = 0;
    return status;
  }

 private:
  pid_t pid_;
};

void SavePpm(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  for (uint32_t p : pixels) {
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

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

  RunningProgram bench(LaunchProgram(program, home.path()));
  ASSERT_GT(bench.pid(), 0);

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
  const std::string shot = (fs::current_path() / "combat_bench_screenshot.ppm").string();
  if (!pixels.empty()) SavePpm(shot, pixels, 800, 600);
  EXPECT_TRUE(picture) << "screenshot in " << shot << "\n" << details();

  ASSERT_TRUE(bench.Running()) << "the bench ended on its own\n" << details();
  EXPECT_EQ(bench.Terminate(std::chrono::seconds(30)), 0) << details();
  EXPECT_FALSE(fs::exists(home.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav"))
      << "the bench never writes the save file";
}

}  // namespace
