// Area 4 played whole through the harness, from its first frame to its
// clear, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side in a full game, which goes on to
// area 5; once idle in a game of one area, where the mid-boss and the boss
// must end by themselves. The digests along the way and at the end, and
// the idle run's stage timeline (the figures area04.waves is placed by),
// are kept under tests/runs. The idle run also checks the map's stops and
// goes and the heights the script snaps to.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area4/Area4.h"
#include "game/areas/area4/boss/Boss04StandIn.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/stage/BGArea004.h"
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

namespace area4_run_test {
namespace {

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
  int32_t highestArea = 0;
  bool midBossMade = false;
  bool bossMade = false;
};

PlayedArea PlayArea4(const harness::PadScript& pad, int32_t startArea, const std::function<void()>& watch = {}) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy04.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  PlayedArea run;
  const AreaRuns& figures = kArea4.runs;
  {
    harness::GameHarness game({.area = 4,
                               .playScene = kArea4.makeStage,
                               .enemyFactory = kArea4.makeFactory,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap(kArea4.map), 1);
    gGameState->startArea = startArea;
    gSaveHeader.highestArea = 0;
    game.SetPadScript(pad);
    run.area = harness::RunArea(
        game, figures.frameBudget, [] { return harness::FindObject<CBGArea004>(); },
        [&] {
          if (game.Frame() % figures.digestEvery == 0) run.digests.push_back(game.Digest().Line());
          run.midBossMade = run.midBossMade || harness::CountObjects<GEnemyMB04>(GEnemyMB04::kBody) > 0;
          run.bossMade = run.bossMade || harness::CountObjects<CBoss04StandIn>() > 0;
          if (watch) watch();
        });
    run.digests.push_back(game.Digest().Line());
    run.highestArea = gSaveHeader.highestArea;
  }
  SetDeathSpawns(previous);
  return run;
}

TEST(Area4WholeRun, AFiringDriftingShipPlaysAFullGameOnToArea5) {
  // Fire held throughout; left and right in turn, a second and a half each.
  const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kArea4.runs.frameBudget; frame += 90, ++i)
    pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
  const PlayedArea run = PlayArea4(pad, 0);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_TRUE(run.midBossMade);
  EXPECT_TRUE(run.bossMade);
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 4);
  EXPECT_EQ(run.highestArea, 3);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area4_whole_fire.digest"), "");
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST(Area4WholeRun, AnIdleShipOutlastsTheMidBossAndTheBossOnTheMeasuredTimeline) {
  // The map's stops and goes, by the stage's phase; the scenery's height in
  // the frame each phase begins.
  struct ScrollChange {
    int32_t phase;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };
  std::vector<ScrollChange> scroll;
  uint8_t scrolling = 1;
  std::map<int32_t, float> heightAtPhase;
  const auto watch = [&] {
    const CBGArea004* stage = harness::FindObject<CBGArea004>();
    if (gMapScrollEnabled != scrolling && stage != nullptr) {
      scrolling = gMapScrollEnabled;
      scroll.push_back({gStagePhase, scrolling});
    }
    if (stage != nullptr) heightAtPhase.try_emplace(gStagePhase, stage->Height());
  };
  const PlayedArea run = PlayArea4(harness::PadScript{}, 4, watch);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_TRUE(run.midBossMade);
  EXPECT_TRUE(run.bossMade);
  EXPECT_EQ(run.area.sceneRequested, -1) << "a game of one area ends with the game-over caption";
  EXPECT_EQ(run.highestArea, 0);

  // The mid-boss stops the map and phase 9 lets it go on; the boss stops it
  // for good.
  const std::vector<ScrollChange> expected{{CBGArea004::kMidBossPhase, 0}, {9, 1}, {CBGArea004::kBossPhase, 0}};
  EXPECT_EQ(scroll, expected);
  // The heights the script snaps to, whatever its ramps reached.
  EXPECT_EQ(heightAtPhase[2], -4.0f);
  EXPECT_EQ(heightAtPhase[3], -120.0f);
  EXPECT_EQ(heightAtPhase[5], -10.0f);

  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area4_whole_idle.digest"), "");
  EXPECT_EQ(harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), runs + "/area4_timeline.txt"),
            "");
}
#endif

}  // namespace
}  // namespace area4_run_test
