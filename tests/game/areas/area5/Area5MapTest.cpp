// Area 5's waves against its stage's timeline (the probe's figures are in
// the wave file's comment): nothing under the opening camera, nothing in
// the rows just before the mid-boss, which stops the map for good about
// row 861, and nothing below; the extra wave only after the first heavy
// carrier has come in and held a while. (That the data tree holds these
// waves and the factory knows their ids AreaMapTest.cpp checks.) The first
// heavy carrier played on that map through the area's factory: its extra
// wave comes only once it is destroyed, and then as the kinds its ids name,
// flying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/enemies/GEnemyA05S01.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/MapSpawns.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/WaveFile.h"

namespace area5_test::area5_map_test {
namespace {

TEST(Area5Waves, FollowTheStage) {
  constexpr int kLastOpeningRow = 1005;     // the opening camera's 300 frames
  constexpr int kFirstRowAfterWaves = 871;  // ten rows before the mid-boss's
  constexpr int kHeavyCarrierId = 6;
  // A heavy carrier is down at the earliest some 300 frames after it came.
  constexpr int kHeavyCarrierRows = 300 / 16;

  assetgen::EnemyMapGrid grid;
  std::string error;
  ASSERT_TRUE(assetgen::AreaEnemyMap(5, grid, error)) << error;
  int firstHeavyRow = -1, spawns = 0;
  for (int row = kEnemyMapRows - 1; row >= 0; --row) {
    for (int column = 0; column < kEnemyMapColumns; ++column) {
      const int16_t id = grid.at(row, column);
      if (id == 0) continue;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column) + " id " + std::to_string(id));
      ++spawns;
      EXPECT_LT(row, kLastOpeningRow);
      EXPECT_GT(row, kFirstRowAfterWaves);
      if (id == kHeavyCarrierId && firstHeavyRow < 0) firstHeavyRow = row;
      if (id >= 50) {
        ASSERT_GE(firstHeavyRow, 0) << "the extra wave before any heavy carrier";
        EXPECT_LE(row, firstHeavyRow - kHeavyCarrierRows);
      }
    }
  }
  EXPECT_GT(spawns, 40);
}

int32_t KindOfEnemy(const CEnemyGlobal* made) {
  const auto* enemy = dynamic_cast<const GEnemyA05S01*>(made);
  return enemy != nullptr ? enemy->kind : -1;
}

// The first heavy carrier (id 6, row 936) on the area's own map and
// factory, left alone or destroyed 60 frames after it came. Destroyed, it
// opens the extra wave: each extra-wave cell after it (rows 912 to 876)
// makes the fighter its id names (50 from the top, 51 from the left, 52
// from the right, 53 from behind), and each flies into the field and on.
// Left alone, those cells make nothing.
TEST(Area5Waves, TheFirstHeavyCarrierDestroyedBringsItsExtraWaveIn) {
  using K = GEnemyA05S01;
  constexpr int32_t kCarrierRow = 936, kLastRow = 876;
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "left alone");
    harness::GameHarness game({.area = 5,
                               .enemyFactory = &area_test::MakeNotingFactory<&MakeEnemyFactoryArea05, &KindOfEnemy>,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    ASSERT_TRUE(area_test::PlayMapFrom(game, 5, kCarrierRow));
    ASSERT_EQ(gEnemyMap[kCarrierRow][15], 6) << "the first heavy carrier";
    const size_t extraCells = area_test::CellsOnMap(50, 53, kCarrierRow, kLastRow);
    ASSERT_EQ(extraCells, 8u);
    game.Step(60);
    K* carrier = harness::FindObject<K>(K::kHeavyCarrier);
    ASSERT_NE(carrier, nullptr);
    if (destroyed) {
      carrier->life = 0;
      game.Step();
      EXPECT_EQ(gExtraWave, 1);
    }

    area_test::SpawnFlights flights(50);
    ASSERT_TRUE(flights.PlayTo(game, kLastRow, 2000));

    ASSERT_NO_FATAL_FAILURE(flights.Expect(destroyed, extraCells, {{50, 0}, {51, 1}, {52, 2}, {53, 3}}));
    gExtraWave = 0;
  }
}

}  // namespace
}  // namespace area5_test::area5_map_test
