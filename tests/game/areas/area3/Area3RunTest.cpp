// Area 3 played whole through the harness, from its first frame to its
// clear, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side in a full game, which goes on to
// area 4; once idle in a game of one area, where every mid-boss and the
// boss must end by themselves. The digests along the way and at the end,
// and the idle run's stage timeline (the figures area03.waves is placed
// by), are kept under tests/runs. The idle run also checks the map's stops
// and the platform holder's hand-overs against the stage.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area3/Area3.h"
#include "game/areas/area3/stage/BG003BgObject.h"
#include "game/areas/area3/stage/BGArea003.h"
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

namespace area3_run_test {
namespace {

using B = CBG003_BgObject;
using S = CBGArea003;

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
  int32_t highestArea = 0;
};

PlayedArea PlayArea3(const harness::PadScript& pad, int32_t startArea, const std::function<void()>& watch = {}) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy03.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  PlayedArea run;
  {
    harness::GameHarness game({.area = 3,
                               .playScene = kArea3.makeStage,
                               .enemyFactory = kArea3.makeFactory,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap(kArea3.map), 1);
    gGameState->startArea = startArea;
    gSaveHeader.highestArea = 0;
    game.SetPadScript(pad);
    const int64_t every = kArea3.runs.digestEvery;
    run.area = harness::RunArea(
        game, kArea3.runs.frameBudget, [] { return harness::FindObject<CBGArea003>(); },
        [&] {
          if (game.Frame() % every == 0) run.digests.push_back(game.Digest().Line());
          if (watch) watch();
        });
    run.digests.push_back(game.Digest().Line());
    run.highestArea = gSaveHeader.highestArea;
  }
  SetDeathSpawns(previous);
  return run;
}

TEST(Area3WholeRun, AFiringDriftingShipPlaysAFullGameOnToArea4) {
  // Fire held throughout; left and right in turn, a second and a half each.
  const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kArea3.runs.frameBudget; frame += 90, ++i)
    pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
  const PlayedArea run = PlayArea3(pad, 0);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 3);
  EXPECT_EQ(run.highestArea, 2);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area3_whole_fire.digest"), "");
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST(Area3WholeRun, AnIdleShipOutlastsBothMidBossesAndTheBossOnTheMeasuredTimeline) {
  // The map's stops and goes, by the stage's phase and sub-state; the frame
  // the platform holder enters each of its states.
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
    const CBGArea003* stage = harness::FindObject<CBGArea003>();
    if (gMapScrollEnabled != scrolling && stage != nullptr) {
      scrolling = gMapScrollEnabled;
      scroll.push_back({gStagePhase, stage->SubState(), scrolling});
    }
    if (const B* holder = harness::FindObject<B>(B::kPlatformHolder))
      holderEntered.try_emplace(holder->workInt[B::kState], frame);
  };
  const PlayedArea run = PlayArea3(harness::PadScript{}, 3, watch);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, -1) << "a game of one area ends with the game-over caption";
  EXPECT_EQ(run.highestArea, 0);

  // The map's mid-boss stops the map in phase 3, the sea lets it go on, the
  // stage's mid-boss stops it for good, and the boss keeps it stopped.
  const std::vector<ScrollChange> expected{
      {S::kPhaseMapMidBoss, 0, 0}, {S::kPhaseSea, S::kSeaPlatformRises, 1}, {S::kPhaseSea, S::kSeaMidBoss, 0}};
  EXPECT_EQ(scroll, expected);

  // The holder settles in the frame it ends the stage's wait, swings aside
  // from the frame the boss is about to come and raises the phase to 7 and
  // to 8 as it arrives and rises.
  std::map<std::pair<int32_t, int32_t>, int64_t> entered;
  for (const harness::StageEvent& e : run.area.timeline) entered.try_emplace({e.phase, e.subState}, e.frame);
  EXPECT_EQ(holderEntered[5], (entered[{S::kPhaseSea, 2}]));
  EXPECT_EQ(holderEntered[7], (entered[{S::kPhaseSea, S::kSeaBossEntry}]));
  EXPECT_EQ(holderEntered[B::kHolderAside], (entered[{S::kPhasePendulum, 0}]));
  EXPECT_EQ(holderEntered[10], (entered[{S::kPhaseTurn, 0}]));
  EXPECT_GT(holderEntered[11], (entered[{S::kPhaseBossEnd, 0}]));

  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area3_whole_idle.digest"), "");
  EXPECT_EQ(harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), runs + "/area3_timeline.txt"),
            "");
}
#endif

}  // namespace
}  // namespace area3_run_test
