// Area 1 played whole through the harness, from its first frame to its
// clear, with a ship that cannot be hit: once firing and drifting from side
// to side, once idle. Each must reach the area's end within the frame
// budget; the digests along the way and at the end, and the idle run's
// stage timeline (the figures area01.waves is placed by), are kept under
// tests/runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/areas/area1/BGArea001.h"
#include "game/scenes/Scenes.h"
#include "game/system/PadBits.h"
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
  harness::GameHarness game({.area = 0,
                             .playScene = &MakeArea1Stage,
                             .camera = harness::CameraMode::kPlay,
                             .draw = harness::DrawMode::kDrop,
                             .shipCannotBeHit = true});
  game.SetPadScript(pad);
  PlayedArea run;
  run.area = harness::RunArea(
      game, kFrameBudget, [] { return harness::FindObject<CBGArea001>(); },
      [&] {
        if (game.Frame() % kDigestEvery == 0) run.digests.push_back(game.Digest().Line());
      });
  run.digests.push_back(game.Digest().Line());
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
