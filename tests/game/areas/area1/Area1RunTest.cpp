// Area 1 played whole through the harness, from its first frame to its
// clear, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side, once idle. Each must reach the area's end within the frame
// budget; the digests along the way and at the end, and the idle run's
// stage timeline (the figures area01.waves is placed by), are kept under
// tests/runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/areas/area1/BGArea001.h"
#include "game/areas/area1/EnemyFactoryArea01.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/PadBits.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tests/harness/AreaRun.h"
#include "tests/harness/RegressionRun.h"

namespace {

constexpr int64_t kFrameBudget = 12000;
constexpr int64_t kDigestEvery = 1000;

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
};

PlayedArea PlayArea1(const harness::PadScript& pad) {
  testing_support::ScopedProgramFolder folder;
  std::filesystem::create_directories(folder.program() + "map");
  testing_support::WriteBytes(folder.program() + "map/enemy01.dat",
                              testing_support::ReadBytes(testing_support::GeneratedDataTree() + "map/enemy01.dat"));
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  PlayedArea run;
  {
    harness::GameHarness game({.area = 0,
                               .playScene = &MakeArea1Stage,
                               .enemyFactory = &MakeEnemyFactoryArea01,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
    game.SetPadScript(pad);
    run.area = harness::RunArea(
        game, kFrameBudget, [] { return harness::FindObject<CBGArea001>(); },
        [&] {
          if (game.Frame() % kDigestEvery == 0) run.digests.push_back(game.Digest().Line());
        });
    run.digests.push_back(game.Digest().Line());
  }
  SetDeathSpawns(previous);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Area1Run, AFiringDriftingShipReachesTheClear) {
  // Fire held throughout; left and right in turn, a second and a half each.
  const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kFrameBudget; frame += 90, ++i)
    pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
  const PlayedArea run = PlayArea1(pad);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area1_whole_fire.digest"), "");
}

TEST(Area1Run, AnIdleShipReachesTheClearOnTheMeasuredTimeline) {
  const PlayedArea run = PlayArea1(harness::PadScript{});
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area1_whole_idle.digest"), "");
  EXPECT_EQ(
      harness::CompareWithDigestFile(Lines(harness::FormatTimeline(run.area.timeline)), runs + "/area1_timeline.txt"),
      "");
}

}  // namespace
