// Area 1 played whole through the harness, from its first frame to its
// clear, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side (bringing the carrier down with the
// armoured form's rifle, which lets the carrier's extra wave in, and, once
// the boss is there, with a special attack every fourth move), which
// destroys the boss; once idle, which the boss outlasts through both of its
// time-outs until it retreats.
// Each must reach the area's end within the frame budget; the digests along the way and at the end, and the idle run's
// stage timeline (the figures area01.waves is placed by), are kept under
// tests/runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/common/enemies/GEnemyM001.h"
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
// The map's carrier rises from frame 6369 and hangs from about 6580 to
// 6820. The firing ship goes to the left edge (it gets there within 120
// frames), back to the middle under the carrier, takes the armoured form
// and fires the rifle at it.
constexpr int64_t kToTheEdge = 6250, kToTheMiddle = kToTheEdge + 120, kUnderTheCarrier = kToTheMiddle + 59;
constexpr int64_t kRifle = 6560, kCarrierGone = 6700;
// Then to the right edge and back to where the drift had taken the ship
// (6.7), for the rest of the run to drift as it did.
constexpr int64_t kBackToTheDrift = kCarrierGone + 70, kInTheDrift = kBackToTheDrift + 17, kDriftAgain = 6841;
constexpr int32_t kCarrierId = 29, kFirstExtraWaveId = 50;

// How the boss's fight ended, as its body showed it.
enum class BossEnd { kNone, kDestroyed, kRetreated };

struct PlayedArea {
  harness::AreaRun area;
  std::vector<std::string> digests;
  BossEnd bossEnd = BossEnd::kNone;
  int64_t carrierWrecked = 0;            // the frame the carrier turned into its wreck
  std::vector<int64_t> extraWaveFrames;  // one for each extra-wave enemy made
  int carrierExtraCells = 0;             // the map's extra-wave cells behind the carrier
};

// Area 1's factory, noting every extra-wave enemy it makes.
int gExtraWaveMade = 0;

class NotingFactory final : public EnemyFactory {
 public:
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override {
    CEnemyGlobal* made = area1_.CreateEnemy(typeId, column);
    if (made != nullptr && typeId >= kFirstExtraWaveId) ++gExtraWaveMade;
    return made;
  }

 private:
  EnemyFactoryArea01 area1_;
};

EnemyFactory* MakeNotingFactory() { return new NotingFactory; }

int ExtraWaveCellsBehindTheCarrier() {
  int carrierRow = -1, cells = 0;
  for (int32_t row = kEnemyMapRows - 1; row >= 0; --row) {
    for (int32_t column = 0; column < kEnemyMapColumns; ++column) {
      const int32_t id = GetEnemyMapCell(row, column);
      if (id == kCarrierId) carrierRow = row;
      cells += carrierRow != -1 && row < carrierRow && id >= kFirstExtraWaveId ? 1 : 0;
    }
  }
  return cells;
}

PlayedArea PlayArea1(const harness::PadScript& pad) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy01.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  PlayedArea run;
  gExtraWaveMade = 0;
  {
    harness::GameHarness game({.area = 0,
                               .playScene = &MakeArea1Stage,
                               .enemyFactory = &MakeNotingFactory,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
    run.carrierExtraCells = ExtraWaveCellsBehindTheCarrier();
    game.SetPadScript(pad);
    run.area = harness::RunArea(
        game, kFrameBudget, [] { return harness::FindObject<CBGArea001>(); },
        [&] {
          if (game.Frame() % kDigestEvery == 0) run.digests.push_back(game.Digest().Line());
          for (; gExtraWaveMade > 0; --gExtraWaveMade) run.extraWaveFrames.push_back(game.Frame());
          if (run.carrierWrecked == 0 && harness::CountObjects<GEnemyM001>(GEnemyM001::kCarrierWreck) > 0)
            run.carrierWrecked = game.Frame();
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
  const int32_t armer = harness::GameHarness::MappedButton("ARMER");
  harness::PadScript pad;
  for (int64_t frame = 1, i = 0; frame < kFrameBudget; frame += 90, ++i) {
    if (frame >= kToTheEdge && frame < kDriftAgain) continue;
    const int32_t side = i % 2 == 0 ? kPadLeft : kPadRight;
    pad.At(frame, frame >= kBossArrives && i % 4 == 0 ? special : fire | side);
  }
  pad.At(kToTheEdge, fire | kPadLeft);
  pad.At(kToTheMiddle, fire | kPadRight);
  pad.At(kUnderTheCarrier, armer);
  pad.At(kRifle, armer | special);
  pad.At(kCarrierGone, fire | kPadRight);
  pad.At(kBackToTheDrift, fire | kPadLeft);
  pad.At(kInTheDrift, fire);
  const PlayedArea run = PlayArea1(pad);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 1);
  EXPECT_EQ(run.bossEnd, BossEnd::kDestroyed);
  // The carrier's wreck opens the extra wave: every cell of it behind the
  // carrier makes its enemy.
  ASSERT_GT(run.carrierWrecked, 0) << "the carrier was not brought down";
  EXPECT_GT(run.carrierExtraCells, 0);
  EXPECT_EQ(std::count_if(run.extraWaveFrames.begin(), run.extraWaveFrames.end(),
                          [&](int64_t frame) { return frame > run.carrierWrecked; }),
            run.carrierExtraCells);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area1_whole_fire.digest"), "");
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST(Area1Run, AnIdleShipOutlastsTheBossAndReachesTheClearOnTheMeasuredTimeline) {
  const PlayedArea run = PlayArea1(harness::PadScript{});
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  EXPECT_EQ(run.area.sceneRequested, kSceneArea1 + 1);
  EXPECT_EQ(run.bossEnd, BossEnd::kRetreated);
  // Nothing destroyed, no extra wave.
  EXPECT_EQ(run.carrierWrecked, 0);
  EXPECT_TRUE(run.extraWaveFrames.empty());
  const std::string runs = KORVANTH_RECORDED_RUNS;
  EXPECT_EQ(harness::CompareWithDigestFile(run.digests, runs + "/area1_whole_idle.digest"), "");
  EXPECT_EQ(harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), runs + "/area1_timeline.txt"),
            "");
}
#endif

}  // namespace
