// Area 1's bosses on the bench: the script brings the mid-boss through the
// area's factory and then the boss, each after the rows before them.
#include <gtest/gtest.h>

#include "game/areas/area1/midboss/GEnemyBM01.h"
#include "game/areas/area1/boss/GSBoss01.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_bosses_test {

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;

size_t Count(int32_t variant) {
  size_t n = 0;
  for (const GEnemyBM01* o : FindObjects<GEnemyBM01>()) n += o->variant == variant ? 1 : 0;
  return n;
}

TEST(BenchBosses, TheScriptBringsTheMidBossThenTheBoss) {
  const BenchOptions previous = GetBenchOptions();
  GetBenchOptions().only = "area 1: the ";
  {
    harness::GameHarness game({.playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop});
    game.Step(1);
    const CBenchCtrl* bench = FindObject<CBenchCtrl>();
    ASSERT_NE(bench, nullptr);
    // The bench's script stands still while the ship is lost and comes back.
    const auto stepUntil = [&](int32_t scriptFrame) {
      for (int i = 0; i < 6000 && bench->frame <= scriptFrame; ++i) game.Step();
    };
    stepUntil(2999);
    EXPECT_EQ(CountObjects<GEnemyBM01>(), 0u);
    stepUntil(3000);
    EXPECT_EQ(Count(GEnemyBM01::kController), 1u);
    EXPECT_EQ(Count(GEnemyBM01::kBody), 1u);
    stepUntil(4599);
    EXPECT_EQ(CountObjects<GSBoss01>(), 0u);
    stepUntil(4600);
    EXPECT_EQ(CountObjects<GSBoss01>(GSBoss01::kController), 1u);
  }
  GetBenchOptions() = previous;
}

}  // namespace

}  // namespace bench_bosses_test
