// Area 4 on its generated map through its factory. The opening under a
// recorded hand, as a recorded run: a change in how the fliers, the boats,
// the ring of fliers or the tanks fly, fire or die, in the stage's script,
// or in the waves themselves, shows as a difference in the digests. The
// whole area is played by Area4RunTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area4/Area4.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area4_recorded_test {
namespace {

TEST(Area4Run, OpeningWaves) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), "map/enemy04.dat");
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  {
    harness::GameHarness game({.area = 4,
                               .playScene = kArea4.makeStage,
                               .enemyFactory = kArea4.makeFactory,
                               .draw = harness::DrawMode::kDrop});
    ASSERT_EQ(LoadEnemyMap(kArea4.map), 1);
    const std::string runs = KORVANTH_RECORDED_RUNS;
    const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/area4_opening.pad"), 3600, 300);
    EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/area4_opening.digest"), "");
  }
  SetDeathSpawns(previous);
}

}  // namespace
}  // namespace area4_recorded_test
