// Area 2's bench rows: each puts area 2's enemies on the field through the
// area's factory; the script brings them only when the bench plays in area
// 2's place, so the bench in area 1's place runs as before.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area2/enemies/GEnemyA02M01.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/areas/area2/fortress/GEnemyBM02_02.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_area2_test {

namespace {

using harness::CountObjects;

size_t AreaTwoObjects() {
  return CountObjects<GEnemyA02S01>() + CountObjects<GEnemyA02M01>() + CountObjects<GEnemyA02P01>() +
         CountObjects<GEnemyBM02>() + CountObjects<GEnemyBM02_02>() + CountObjects<GEnemyM001>();
}

class BenchArea2 : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = GetBenchOptions(); }
  void TearDown() override { GetBenchOptions() = previous_; }

 private:
  BenchOptions previous_;
};

TEST_F(BenchArea2, EveryRowPutsItsEnemiesOnTheField) {
  GetBenchOptions().area = 2;
  int rows = 0;
  for (const BenchSpawn& row : GetBenchSpawns()) {
    if (row.name.rfind("area 2: ", 0) != 0) continue;
    SCOPED_TRACE(row.name);
    ++rows;
    EXPECT_EQ(row.area, 2);
    harness::GameHarness game({.area = 2, .playScene = &MakeBenchScene});
    game.Step(1);
    EXPECT_EQ(gCurrentScene, 2);
    row.spawn();
    game.Step(2);
    EXPECT_GT(AreaTwoObjects(), 0u);
  }
  EXPECT_EQ(rows, 17);
}

TEST_F(BenchArea2, TheScriptBringsThemOnlyInAreaTwosPlace) {
  GetBenchOptions().only = "area 2: ";
  for (int32_t area : {1, 2}) {
    SCOPED_TRACE("area " + std::to_string(area));
    GetBenchOptions().area = area;
    harness::GameHarness game({.area = area, .playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop});
    game.Step(62);
    EXPECT_EQ(CountObjects<GEnemyA02S01>(), area == 2 ? 2u : 0u);
    game.Step(3100);
    EXPECT_EQ(CountObjects<GEnemyBM02>() > 0, area == 2);
  }
}

}  // namespace

}  // namespace bench_area2_test
