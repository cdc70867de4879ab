// Area 3's bench rows: each puts area 3's enemies on the field through the
// area's factory; the script brings them only when the bench plays in area
// 3's place.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_area3_test {

namespace {

using harness::CountObjects;

size_t AreaThreeObjects() {
  return CountObjects<GEnemyA03S01>() + CountObjects<GEnemyA03P01>() + CountObjects<GEnemyMB03>() +
         CountObjects<GEnemyMB03_02>();
}

// The bench options are shared state that outlives a test, so they are saved and put back, even
// when an assertion ends the test early.
class BenchArea3 : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = GetBenchOptions(); }
  void TearDown() override { GetBenchOptions() = previous_; }

 private:
  BenchOptions previous_;
};

TEST_F(BenchArea3, EveryRowPutsItsEnemiesOnTheField) {
  GetBenchOptions().area = 3;
  int rows = 0;
  for (const BenchSpawn& row : GetBenchSpawns()) {
    // True for names that do not start with the prefix.
    if (row.name.rfind("area 3: ", 0) != 0) continue;
    SCOPED_TRACE(row.name);
    ++rows;
    EXPECT_EQ(row.area, 3);
    // A new game for each row, so enemies left by one row cannot satisfy the check of the next.
    harness::GameHarness game({.area = 3, .playScene = &MakeBenchScene});
    game.Step(1);
    EXPECT_EQ(gCurrentScene, 3);
    row.spawn();
    game.Step(2);
    EXPECT_GT(AreaThreeObjects(), 0u);
  }
  // Without the exact count, a loop that matched no row would pass.
  EXPECT_EQ(rows, 21);
}

TEST_F(BenchArea3, TheScriptBringsThemOnlyInAreaThreesPlace) {
  GetBenchOptions().only = "area 3: ";
  // Area 1 is the control: with the same rows selected, none of these enemies may appear there.
  for (int32_t area : {1, 3}) {
    SCOPED_TRACE("area " + std::to_string(area));
    GetBenchOptions().area = area;
    harness::GameHarness game({.area = area, .playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop});
    game.Step(62);
    EXPECT_EQ(CountObjects<GEnemyA03S01>(), area == 3 ? 4u : 0u);
    // Runs on to frame 62 + 3100 = 3162, far enough for the diver wave to be on the field in area
    // 3.
    game.Step(3100);
    EXPECT_EQ(CountObjects<GEnemyA03S01>(GEnemyA03S01::kDiverWave) > 0, area == 3);
  }
}

}  // namespace

}  // namespace bench_area3_test
