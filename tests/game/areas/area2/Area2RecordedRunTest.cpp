// Area 2 on its generated map through its factory. The opening under a
// recorded hand, as a recorded run: a change in how the small enemies, the
// medium craft, the carriers and their craft or the mid-boss fly, fire or
// die, or in the waves themselves, shows as a difference in the digests.
// And the whole stand-in area with a ship that cannot be hit and never
// fires: every wave passes, the mid-boss leaves on time and the area hands
// over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/areas/StandInArea.h"
#include "game/areas/area2/EnemyFactoryArea02.h"
#include "game/areas/area2/GEnemyA02S01.h"
#include "game/areas/area2/GEnemyBM02.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/ShipFace.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area2_test {
namespace {

class Area2Run : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.program() + "map");
    testing_support::WriteBytes(folder_.program() + "map/enemy02.dat",
                                testing_support::ReadBytes(testing_support::GeneratedDataTree() + "map/enemy02.dat"));
    previous_ = SetDeathSpawns(nullptr);  // the game's own explosions and items
  }
  void TearDown() override { SetDeathSpawns(previous_); }

  testing_support::ScopedProgramFolder folder_;
  DeathSpawns* previous_ = nullptr;
};

TEST_F(Area2Run, OpeningWaves) {
  harness::GameHarness game({.area = 2,
                             .playScene = &MakeAreaStandIn,
                             .enemyFactory = &MakeEnemyFactoryArea02,
                             .draw = harness::DrawMode::kDrop});
  ASSERT_EQ(LoadEnemyMap("map\\enemy02.dat"), 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/area2_opening.pad"), 3600, 300);
  EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/area2_opening.digest"), "");
}

TEST_F(Area2Run, TheWholeStandInAreaEnds) {
  harness::GameHarness game({.area = 2,
                             .playScene = &MakeAreaStandIn,
                             .enemyFactory = &MakeEnemyFactoryArea02,
                             .draw = harness::DrawMode::kDrop});
  ASSERT_EQ(LoadEnemyMap("map\\enemy02.dat"), 1);
  // Held as in a scripted sequence: nothing hits it and it clears nothing.
  harness::ShipInPlay(0.0f, -6.0f, 0);
  SetPlayerSequenceHold(1);
  bool midBoss = false;
  int64_t frame = 0;
  while (gSceneRequest != kSceneAfterGame && frame < CStandInAreaCtrl::kArea2Length + 10) {
    game.Step();
    ++frame;
    midBoss = midBoss || harness::CountObjects<GEnemyBM02>() > 0;
    if (frame == CStandInAreaCtrl::kArea2Length - 1) {
      EXPECT_EQ(harness::CountObjects<GEnemyA02S01>(), 0u) << "the last wave has gone";
      EXPECT_EQ(harness::CountObjects<GEnemyBM02>(), 0u);
      EXPECT_EQ(gExtraWave, 0);
    }
  }
  EXPECT_TRUE(midBoss);
  EXPECT_EQ(gSceneRequest, kSceneAfterGame) << "a game of one area ends after it";
  EXPECT_EQ(frame, CStandInAreaCtrl::kArea2Length);
}

}  // namespace
}  // namespace area2_test
