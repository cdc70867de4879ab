// Area 5 played whole through the harness, from its first frame to the
// final boss's end, on its own map and factory, with a ship that cannot be
// hit: once firing and drifting from side to side in a full game, which
// goes on to the ending; once idle in a game of one area, which ends with
// the game-over caption. The digests along the way and at the end, and the
// idle run's stage timeline (the figures area05.waves is placed by), are
// kept under tests/runs. The idle run also checks the timeline's rules:
// the rise, the turn, the tenth wrap's mid-boss and the map it stops, and
// the one hand-over to the area boss.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area5/boss/Boss05StandIn.h"
#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/lastboss/LastBossStandIn.h"
#include "game/areas/area5/midboss/MidBoss05StandIn.h"
#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/objects/DeathSpawns.h"
#include "game/save/SaveData.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/AreaRun.h"
#include "tests/harness/RegressionRun.h"

namespace area5_run_test {
namespace {

using P = CBGArea005;

constexpr int64_t kFrameBudget = 12000;
constexpr int64_t kDigestEvery = 1000;

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
  int32_t highestArea = 0;
  bool finalBossMade = false;
};

PlayedArea PlayArea5(const harness::PadScript& pad, int32_t startArea, const std::function<void()>& watch = {}) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy05.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  PlayedArea run;
  {
    harness::GameHarness game({.area = 5,
                               .playScene = &MakeArea5Stage,
                               .enemyFactory = &MakeEnemyFactoryArea05,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap("map\\enemy05.dat"), 1);
    gGameState->startArea = startArea;
    gSaveHeader.highestArea = 3;
    game.SetPadScript(pad);
    run.area = harness::RunArea(
        game, kFrameBudget, [] { return harness::FindObject<CBGArea005>(); },
        [&] {
          if (game.Frame() % kDigestEvery == 0) run.digests.push_back(game.Digest().Line());
          run.finalBossMade = run.finalBossMade || harness::CountObjects<CLastBossStandIn>() > 0;
          if (watch) watch();
        });
    run.digests.push_back(game.Digest().Line());
    run.highestArea = gSaveHeader.highestArea;
  }
  SetDeathSpawns(previous);
  return run;
}

TEST(Area5WholeRun, AFiringDriftingShipPlaysAFullGameOnToTheEnding) {
  // Fire held throughout; left and right in turn, a second and a half each.
  const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kFrameBudget; frame += 90, ++i)
    pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
  const PlayedArea run = PlayArea5(pad, 0);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_TRUE(run.finalBossMade);
  EXPECT_EQ(run.area.sceneRequested, kSceneEnding);
  EXPECT_EQ(run.highestArea, 4);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area5_whole_fire.digest"), "");
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST(Area5WholeRun, AnIdleShipOutlastsTheAreaOnTheMeasuredTimeline) {
  // When the mid-boss, the fogs of the hand-over and the bosses are made,
  // and when the map stops and goes.
  int64_t frame = 0, midBossFrame = -1;
  int midBosses = 0, bosses = 0, finalBosses = 0, steelFogs = 0;
  size_t midBossesAlive = 0, bossesAlive = 0, finalBossesAlive = 0, steelFogsAlive = 0;
  std::vector<std::pair<int64_t, uint8_t>> scroll;
  uint8_t scrolling = 1;
  const auto count = [](size_t now, size_t& alive, int& made) {
    if (now > alive) made += static_cast<int>(now - alive);
    alive = now;
  };
  const auto watch = [&] {
    ++frame;
    count(harness::CountObjects<CMidBoss05StandIn>(), midBossesAlive, midBosses);
    if (midBosses > 0 && midBossFrame < 0) midBossFrame = frame;
    count(harness::CountObjects<CBoss05StandIn>(), bossesAlive, bosses);
    count(harness::CountObjects<CLastBossStandIn>(), finalBossesAlive, finalBosses);
    count(harness::FindObjects<CEnemyFog>(kFogToSteelBlue).size(), steelFogsAlive, steelFogs);
    if (gMapScrollEnabled != scrolling) {
      scrolling = gMapScrollEnabled;
      scroll.emplace_back(frame, scrolling);
    }
  };
  const PlayedArea run = PlayArea5(harness::PadScript{}, 5, watch);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, -1) << "a game of one area ends with the game-over caption";
  EXPECT_EQ(run.highestArea, 3);

  std::map<int32_t, int64_t> phaseFrom;
  for (const harness::StageEvent& e : run.area.timeline) phaseFrom.try_emplace(e.phase, e.frame);
  // The rise: 50 at 0.04 a frame, from the master's first frame; the turn:
  // a full circle at a thousandth of a half-turn a frame from the second.
  EXPECT_NEAR(phaseFrom[P::kTurn], 1251, 2);
  EXPECT_NEAR(phaseFrom[P::kTunnel], 2002, 2);
  // The tenth wrap, 614 frames into the tunnel (the master, moving after
  // the controller, sees phase 3 in its frame and scrolls from the next).
  EXPECT_EQ(midBossFrame, phaseFrom[P::kTunnel] + 614);
  EXPECT_EQ(midBosses, 1);
  EXPECT_EQ(steelFogs, 1);
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(finalBosses, 1);
  // The mid-boss moves after the controller: the white-out from the next frame.
  EXPECT_EQ(phaseFrom[P::kWhiteOut], phaseFrom[P::kMidBossDone] + 1);
  EXPECT_EQ(phaseFrom[P::kBossFog], phaseFrom[P::kWhiteOut] + 181);
  EXPECT_EQ(phaseFrom[P::kBoss], phaseFrom[P::kBossFog] + 1);
  EXPECT_EQ(phaseFrom[P::kShaft], phaseFrom[P::kBossBeaten] + 1);
  EXPECT_NEAR(phaseFrom[P::kPitched], phaseFrom[P::kShaft] + 901, 2);
  EXPECT_GT(phaseFrom[P::kPitched + 1], phaseFrom[P::kPitched]) << "the final boss's destruction moves it on";
  // The mid-boss stops the map for the rest of the area.
  const std::vector<std::pair<int64_t, uint8_t>> stops{{midBossFrame, 0}};
  EXPECT_EQ(scroll, stops);

  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area5_whole_idle.digest"), "");
  EXPECT_EQ(harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), runs + "/area5_timeline.txt"),
            "");
}
#endif

}  // namespace
}  // namespace area5_run_test
