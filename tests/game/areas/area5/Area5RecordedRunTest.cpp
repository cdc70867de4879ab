// Area 5 on its generated map through its factory. The opening under a
// recorded hand, as a recorded run: a change in how the fighters and the
// carriers fly, fire or die, in the extra wave, in the stage's rise and
// turn, or in the waves themselves, shows as a difference in the digests.
// The whole area is played by Area5RunTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area5_test {
namespace {

class Area5Run : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::CopyGeneratedFile(folder_.program(), "map/enemy05.dat");
    previous_ = SetDeathSpawns(nullptr);  // the game's own explosions and items
  }
  void TearDown() override { SetDeathSpawns(previous_); }

  testing_support::ScopedProgramFolder folder_;
  DeathSpawns* previous_ = nullptr;
};

TEST_F(Area5Run, OpeningWaves) {
  harness::GameHarness game({.area = 5,
                             .playScene = &MakeArea5Stage,
                             .enemyFactory = &MakeEnemyFactoryArea05,
                             .draw = harness::DrawMode::kDrop});
  ASSERT_EQ(LoadEnemyMap("map\\enemy05.dat"), 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/area5_opening.pad"), 3600, 300);
  EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/area5_opening.digest"), "");
}

}  // namespace
}  // namespace area5_test
