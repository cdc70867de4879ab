// Area 4's bench rows: each puts area 4's enemies, its mid-boss or its boss on the
// field; the script brings them only when the bench plays in area 4's
// place, so the bench in area 1's place runs as before.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_area4_test {

namespace {

using harness::CountObjects;

size_t AreaFourObjects() {
  return CountObjects<GEnemyA04S01>() + CountObjects<GEnemyA04P01>() + CountObjects<GEnemyMB04>() +
         CountObjects<GEnemyA04M01>() + CountObjects<GEnemyA04E01>() + CountObjects<GSBoss04>();
}

class BenchArea4 : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = GetBenchOptions(); }
  void TearDown() override { GetBenchOptions() = previous_; }

 private:
  BenchOptions previous_;
};

TEST_F(BenchArea4, EveryRowPutsItsEnemiesOnTheField) {
  GetBenchOptions().area = 4;
  int rows = 0;
  for (const BenchSpawn& row : GetBenchSpawns()) {
    if (row.name.rfind("area 4: ", 0) != 0) continue;
    SCOPED_TRACE(row.name);
    ++rows;
    EXPECT_EQ(row.area, 4);
    harness::GameHarness game({.area = 4, .playScene = &MakeBenchScene});
    game.Step(1);
    EXPECT_EQ(gCurrentScene, 4);
    row.spawn();
    game.Step(2);
    EXPECT_GT(AreaFourObjects(), 0u);
  }
  EXPECT_EQ(rows, 17);
}

TEST_F(BenchArea4, TheScriptBringsThemOnlyInAreaFoursPlace) {
  GetBenchOptions().only = "area 4: ";
  for (int32_t area : {1, 4}) {
    SCOPED_TRACE("area " + std::to_string(area));
    GetBenchOptions().area = area;
    harness::GameHarness game(
        {.area = area, .playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    game.Step(62);
    EXPECT_EQ(CountObjects<GEnemyA04S01>(), area == 4 ? 4u : 0u);
    game.Step(5000);
    EXPECT_EQ(CountObjects<GEnemyMB04>() > 0, area == 4);
  }
}

}  // namespace

}  // namespace bench_area4_test
