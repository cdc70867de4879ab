// Area 2 played whole through the harness, from its first frame to its
// clear, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side in a full game, which goes on to
// area 3; once idle in a game of one area, where every set piece and the
// boss must end by themselves. The digests along the way and at the end,
// and the idle run's stage timeline (the figures area02.waves is placed
// by), are kept under tests/runs. The idle run also checks the map's stops
// and the fortress holder against the stage's sub-states.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/enemies/EnemyFactoryArea02.h"
#include "game/areas/area2/stage/BG002BgObject.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/objects/DeathSpawns.h"
#include "game/save/SaveData.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/AreaRun.h"
#include "tests/harness/RegressionRun.h"

namespace area2_run_test {
namespace {

constexpr int64_t kFrameBudget = 34000;
constexpr int64_t kDigestEvery = 2000;

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
  int32_t highestArea = 0;
  bool bossMade = false;
};

PlayedArea PlayArea2(const harness::PadScript& pad, int32_t startArea, const std::function<void()>& watch = {}) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy02.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  PlayedArea run;
  {
    harness::GameHarness game({.area = 2,
                               .playScene = &MakeArea2Stage,
                               .enemyFactory = &MakeEnemyFactoryArea02,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap("map\\enemy02.dat"), 1);
    gGameState->startArea = startArea;
    gSaveHeader.highestArea = 0;
    game.SetPadScript(pad);
    run.area = harness::RunArea(
        game, kFrameBudget, [] { return harness::FindObject<CBGArea002>(); },
        [&] {
          if (game.Frame() % kDigestEvery == 0) run.digests.push_back(game.Digest().Line());
          run.bossMade = run.bossMade || harness::CountObjects<GSBoss02>() > 0;
          if (watch) watch();
        });
    run.digests.push_back(game.Digest().Line());
    run.highestArea = gSaveHeader.highestArea;
  }
  SetDeathSpawns(previous);
  return run;
}

TEST(Area2WholeRun, AFiringDriftingShipPlaysAFullGameOnToArea3) {
  // Fire held throughout; left and right in turn, a second and a half each.
  const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kFrameBudget; frame += 90, ++i)
    pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
  const PlayedArea run = PlayArea2(pad, 0);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_TRUE(run.bossMade);
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 2);
  EXPECT_EQ(run.highestArea, 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area2_whole_fire.digest"), "");
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST(Area2WholeRun, AnIdleShipOutlastsEverySetPieceOnTheMeasuredTimeline) {
  // The map's stops and goes, by the stage's phase and sub-state; the
  // frames the holder takes each state.
  struct ScrollChange {
    int32_t phase, subState;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };
  std::vector<ScrollChange> scroll;
  uint8_t scrolling = 1;
  std::map<int32_t, int64_t> holderEntered;
  int64_t frame = 0;
  const auto watch = [&] {
    ++frame;
    const CBGArea002* stage = harness::FindObject<CBGArea002>();
    if (gMapScrollEnabled != scrolling && stage != nullptr) {
      scrolling = gMapScrollEnabled;
      scroll.push_back({gStagePhase, stage->SubState(), scrolling});
    }
    if (const CBG002_BgObject* holder = harness::FindObject<CBG002_BgObject>(CBG002_BgObject::kHolder))
      holderEntered.try_emplace(holder->workInt[CBG002_BgObject::kState], frame);
  };
  const PlayedArea run = PlayArea2(harness::PadScript{}, 2, watch);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_TRUE(run.bossMade);
  EXPECT_EQ(run.area.sceneRequested, -1) << "a game of one area ends with the game-over caption";
  EXPECT_EQ(run.highestArea, 0);

  // The core bottom stops the map (sub-state 5), the holder lets it go on
  // (6), the bottom hub stops it (6) until its ring is gone (7), the core
  // top's fall stops it for good (10), and the boss keeps it stopped.
  const std::vector<ScrollChange> expected{{2, 5, 0}, {2, 6, 1}, {2, 6, 0}, {2, 7, 1}, {2, 10, 0}};
  EXPECT_EQ(scroll, expected);

  // The holder takes each state in the frame the stage takes that
  // sub-state, or the frame after when a part made after the holder moved
  // the stage on (the bottom hub to 7, the core's fall to 11); state 10 it
  // takes by itself, later. It moves the stage on once, 300 frames into its
  // sinking.
  std::map<int32_t, int64_t> subEntered;
  int sinkings = 0;
  for (const harness::StageEvent& e : run.area.timeline) {
    if (e.phase == 2) subEntered.try_emplace(e.subState, e.frame);
    if (e.phase == 2 && e.subState == 12) ++sinkings;
  }
  const std::map<int32_t, int64_t> lag{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 0}, {9, 0}, {11, 1}};
  for (const auto& [state, frames] : lag) EXPECT_EQ(holderEntered[state], subEntered[state] + frames) << state;
  EXPECT_GT(holderEntered[10], subEntered[10]);
  EXPECT_EQ(sinkings, 1);
  EXPECT_EQ(subEntered[12], holderEntered[11] + CBG002_BgObject::kFinaleFrame);

  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area2_whole_idle.digest"), "");
  EXPECT_EQ(harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), runs + "/area2_timeline.txt"),
            "");
}
#endif

}  // namespace
}  // namespace area2_run_test
