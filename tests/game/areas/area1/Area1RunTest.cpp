// Area 1 played whole through the harness, from its first frame to its
// clear, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side (and, once the boss is there, with a
// special attack every fourth move), which destroys the boss; once idle,
// which the boss outlasts through both of its time-outs until it retreats.
// Each must reach the area's end within the frame budget; the digests along the way and at the end, and the idle run's
// stage timeline (the figures area01.waves is placed by), are kept under
// tests/runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/PadBits.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/AreaRun.h"
#include "tests/harness/RegressionRun.h"

namespace {

constexpr int64_t kFrameBudget = 20000;
constexpr int64_t kDigestEvery = 1000;
// The boss arrives at this frame of the idle run (area1_timeline.txt).
constexpr int64_t kBossArrives = 7622;

// How the boss's fight ended, as its body showed it.
enum class BossEnd { kNone, kDestroyed, kRetreated };

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
  BossEnd bossEnd = BossEnd::kNone;
};

PlayedArea PlayArea1(const harness::PadScript& pad) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy01.dat");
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
          for (const GSBoss01* boss : harness::FindObjects<GSBoss01>()) {
            if (boss->kind != GSBoss01::kBodyEnd || run.bossEnd != BossEnd::kNone) continue;
            const int32_t state = boss->workInt[GSBoss01::kState];
            if (state == GSBoss01::kBlowingUp) run.bossEnd = BossEnd::kDestroyed;
            if (state == GSBoss01::kRetreatStart || state == GSBoss01::kRetreating) run.bossEnd = BossEnd::kRetreated;
          }
        });
    run.digests.push_back(game.Digest().Line());
  }
  SetDeathSpawns(previous);
  return run;
}

TEST(Area1Run, AFiringDriftingShipDestroysTheBossAndReachesTheClear) {
  // Fire held throughout; left and right in turn, a second and a half each;
  // from the boss's arrival every fourth move is a special attack instead.
  const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
  const int32_t special = harness::GameHarness::MappedButton("SP_ATK");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kFrameBudget; frame += 90, ++i) {
    const int32_t side = i % 2 == 0 ? kPadLeft : kPadRight;
    pad.At(frame, frame >= kBossArrives && i % 4 == 0 ? special : fire | side);
  }
  const PlayedArea run = PlayArea1(pad);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 1);
  EXPECT_EQ(run.bossEnd, BossEnd::kDestroyed);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area1_whole_fire.digest"), "");
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST(Area1Run, AnIdleShipOutlastsTheBossAndReachesTheClearOnTheMeasuredTimeline) {
  const PlayedArea run = PlayArea1(harness::PadScript{});
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 1);
  EXPECT_EQ(run.bossEnd, BossEnd::kRetreated);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area1_whole_idle.digest"), "");
  EXPECT_EQ(harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), runs + "/area1_timeline.txt"),
            "");
}
#endif

}  // namespace
