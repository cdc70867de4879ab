// Area 5's bench rows: each puts area 5's enemies on the field through the
// area's factory; the script brings them only when the bench plays in area
// 5's place.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area5/enemies/GEnemyA05S01.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_area5_test {

namespace {

using harness::CountObjects;

class BenchArea5 : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = GetBenchOptions(); }
  void TearDown() override {
    GetBenchOptions() = previous_;
    gExtraWave = 0;
  }

 private:
  BenchOptions previous_;
};

TEST_F(BenchArea5, EveryRowPutsItsEnemiesOnTheField) {
  GetBenchOptions().area = 5;
  int rows = 0;
  for (const BenchSpawn& row : GetBenchSpawns()) {
    if (row.name.rfind("area 5: ", 0) != 0) continue;
    SCOPED_TRACE(row.name);
    ++rows;
    EXPECT_EQ(row.area, 5);
    harness::GameHarness game({.area = 5, .playScene = &MakeBenchScene});
    game.Step(1);
    EXPECT_EQ(gCurrentScene, 5);
    row.spawn();
    game.Step(2);
    EXPECT_GT(CountObjects<GEnemyA05S01>() + CountObjects<GEnemyMB05>(), 0u);
  }
  EXPECT_EQ(rows, 8);
}

TEST_F(BenchArea5, TheScriptBringsThemOnlyInAreaFivesPlace) {
  GetBenchOptions().only = "area 5: ";
  for (int32_t area : {1, 5}) {
    SCOPED_TRACE("area " + std::to_string(area));
    GetBenchOptions().area = area;
    harness::GameHarness game({.area = area, .playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop});
    game.Step(62);
    EXPECT_EQ(CountObjects<GEnemyA05S01>(), area == 5 ? 3u : 0u);
    // The heavy carrier's row, by the bench's own count, which stands still
    // whenever the game does.
    for (int i = 0; i < 1200 && harness::FindObject<CBenchCtrl>()->frame <= 1000; ++i) game.Step();
    EXPECT_EQ(CountObjects<GEnemyA05S01>(GEnemyA05S01::kHeavyCarrier) > 0, area == 5);
  }
}

}  // namespace

}  // namespace bench_area5_test
