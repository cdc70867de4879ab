// Area 2 on its generated map through its factory. The opening under a
// recorded hand, as a recorded run: a change in how the small enemies, the
// medium craft, the carriers and their craft or the mid-boss fly, fire or
// die, or in the waves themselves, shows as a difference in the digests.
// The whole area is played by Area2RunTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area2/enemies/EnemyFactoryArea02.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/ShipFace.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area2_test {
namespace {

class Area2Run : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::CopyGeneratedFile(folder_.program(), "map/enemy02.dat");
    previous_ = SetDeathSpawns(nullptr);  // the game's own explosions and items
  }
  void TearDown() override { SetDeathSpawns(previous_); }

  testing_support::ScopedProgramFolder folder_;
  DeathSpawns* previous_ = nullptr;
};

TEST_F(Area2Run, OpeningWaves) {
  harness::GameHarness game({.area = 2,
                             .playScene = &MakeArea2Stage,
                             .enemyFactory = &MakeEnemyFactoryArea02,
                             .draw = harness::DrawMode::kDrop});
  ASSERT_EQ(LoadEnemyMap("map\\enemy02.dat"), 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/area2_opening.pad"), 3600, 300);
  EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/area2_opening.digest"), "");
}

}  // namespace
}  // namespace area2_test
