// Area 3 on its generated map through its factory. The opening under a
// recorded hand, as a recorded run: a change in how the fighters, the
// formations, the station gunships, the heavy gunship or the map's
// mid-boss fly, fire or die, or in the waves themselves, shows as a
// difference in the digests. The whole area is played by Area3RunTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area3/Area3.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area3_recorded_test {
namespace {

class Area3Run : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::CopyGeneratedFile(folder_.program(), "map/enemy03.dat");
    previous_ = SetDeathSpawns(nullptr);  // the game's own explosions and items
  }
  void TearDown() override { SetDeathSpawns(previous_); }

  testing_support::ScopedProgramFolder folder_;
  DeathSpawns* previous_ = nullptr;
};

TEST_F(Area3Run, OpeningWaves) {
  harness::GameHarness game(
      {.area = 3, .playScene = kArea3.makeStage, .enemyFactory = kArea3.makeFactory, .draw = harness::DrawMode::kDrop});
  ASSERT_EQ(LoadEnemyMap(kArea3.map), 1);
  const std::string runs = KORVANTH_RECORDED_RUNS;
  const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/area3_opening.pad"), 3600, 300);
  EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/area3_opening.digest"), "");
}

}  // namespace
}  // namespace area3_recorded_test
