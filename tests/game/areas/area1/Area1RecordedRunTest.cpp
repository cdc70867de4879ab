// Area 1's opening minute under a recorded hand, as a recorded run: the
// area's map from the data tree, its factory, the ship through the first
// waves. A change in how the small craft or the turret carriers fly, fire
// or die, or in the waves themselves, shows as a difference in the digests.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area1_test {
namespace {

TEST(Area1RecordedRun, OpeningWaves) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy01.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  {
    harness::GameHarness game({.area = 0,
                               .playScene = &MakeArea1Stage,
                               .enemyFactory = &MakeEnemyFactoryArea01,
                               .draw = harness::DrawMode::kDrop});
    ASSERT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
    const std::string runs = KORVANTH_RECORDED_RUNS;
    const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/area1_opening.pad"), 3600, 300);
    EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/area1_opening.digest"), "");
  }
  SetDeathSpawns(previous);
}

}  // namespace
}  // namespace area1_test
