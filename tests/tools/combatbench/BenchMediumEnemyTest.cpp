// The medium enemy's bench rows: each puts the kind its name gives on the
// field, and the script reaches every scripted one.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/common/enemies/GEnemyM001.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_medium_enemy_test {

namespace {

using harness::CountObjects;

// The kind in a row's name, "(kind 13)".
int32_t KindInName(const std::string& name) {
  // The last "(kind " counts, and the 6 skips its length; stoi stops at the closing bracket, so
  // "(kind 13)" gives 13.
  const size_t at = name.rfind("(kind ");
  return at == std::string::npos ? -1 : std::stoi(name.substr(at + 6));
}

TEST(BenchMediumEnemy, EveryRowMakesTheKindItNames) {
  int rows = 0;
  for (const BenchSpawn& row : GetBenchSpawns()) {
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    if (row.name.rfind("medium: ", 0) != 0) continue;
    SCOPED_TRACE(row.name);
    ++rows;
    harness::GameHarness game({.playScene = &MakeBenchScene});
    game.Step(1);
    row.spawn();
    // Counted before another frame runs; with the next count it shows that the one enemy made is
    // of the named kind.
    EXPECT_EQ(CountObjects<GEnemyM001>(), 1u);
    EXPECT_EQ(CountObjects<GEnemyM001>(KindInName(row.name)), 1u);
    game.Step(2);
  }
  // Without this count the test would pass if no row's name matched the prefix.
  EXPECT_EQ(rows, 14);
}

TEST(BenchMediumEnemy, TheScriptBringsThemOnAfterTheRecordedRuns) {
  const BenchOptions previous = GetBenchOptions();
  GetBenchOptions().only = "medium: ";
  {
    harness::GameHarness game({.playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop});
    game.Step(999);
    EXPECT_EQ(CountObjects<GEnemyM001>(), 0u);
    // Steps add up: 999 and 2 make 1001 frames, and the next 1000 make 2001.
    game.Step(2);
    EXPECT_EQ(CountObjects<GEnemyM001>(GEnemyM001::kGunshipLoop), 1u);
    game.Step(1000);
    EXPECT_EQ(CountObjects<GEnemyM001>(GEnemyM001::kCarrier), 1u);
    EXPECT_EQ(CountObjects<CBenchBoxOutlines>(), 0u) << "the outlined carrier is for the menu";
  }
  // Restored after the inner block has destroyed the game; a failed EXPECT doesn't leave the test
  // early.
  GetBenchOptions() = previous;
}

}  // namespace

}  // namespace bench_medium_enemy_test
