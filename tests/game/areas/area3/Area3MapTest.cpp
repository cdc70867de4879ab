// Area 3's waves against its stage's timeline (the probe's figures are in
// the wave file's comment): nothing under the caption, while phase 3 waits
// for the map's mid-boss or as the stage's mid-boss comes; the map's
// mid-boss once, alone in its row, on a row that comes after phase 3 has
// begun; the extra wave's ids only after a cell that can earn it. (That
// the data tree holds these waves and the factory knows their ids
// AreaMapTest.cpp checks.) The first station wave played on that map through
// the area's factory: its extra wave comes only once it is shot down whole,
// and then as the kinds its ids name, flying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/MapSpawns.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/WaveFile.h"

namespace area3_map_test {
namespace {

constexpr int kMapMidBossId = 6;

// Row 1023 comes on frame 17, each lower row 16 frames later, until the map
// first stops.
constexpr int RowAt(int frame) { return 1023 - (frame - 17 + 15) / 16; }

bool EarnsTheExtraWave(int id) { return (id >= 7 && id <= 10) || id == 13 || id == 14; }

TEST(Area3Waves, FollowTheStage) {
  struct Stretch {
    const char* what;
    int firstRow, lastRow;  // the first row scrolls in first
  };
  constexpr int kPhase3Frame = 2674;
  constexpr Stretch kEmpty[] = {
      {"the caption", 1023, 1012},
      {"phase 3's wait for the map's mid-boss", 871, 853},
      {"before the stage's mid-boss (the map stops for good about row 571)", 611, 1},
  };

  assetgen::EnemyMapGrid grid;
  std::string error;
  ASSERT_TRUE(assetgen::AreaEnemyMap(3, grid, error)) << error;
  const auto count = [&](const Stretch& s) {
    int n = 0;
    for (int row = s.lastRow; row <= s.firstRow; ++row)
      for (int column = 0; column < kEnemyMapColumns; ++column) n += grid.at(row, column) != 0 ? 1 : 0;
    return n;
  };
  for (const Stretch& s : kEmpty) EXPECT_EQ(count(s), 0) << s.what;

  int midBossRow = -1, extras = 0;
  bool earned = false;
  for (int row = kEnemyMapRows - 1; row >= 0; --row) {
    for (int column = 0; column < kEnemyMapColumns; ++column) {
      const int16_t id = grid.at(row, column);
      if (id == 0) continue;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column) + " id " + std::to_string(id));
      EXPECT_LT(column, kEnemyMapSpawnColumns);
      if (id == kMapMidBossId) {
        EXPECT_EQ(midBossRow, -1) << "one map mid-boss";
        midBossRow = row;
      }
      if (id >= 50) {
        ++extras;
        EXPECT_TRUE(earned) << "an extra wave with nothing before it to earn it";
      }
      if (EarnsTheExtraWave(id)) earned = true;
    }
  }
  ASSERT_NE(midBossRow, -1);
  EXPECT_LE(midBossRow, RowAt(kPhase3Frame)) << "the stage must be waiting when it comes";
  for (int column = 0; column < kEnemyMapColumns; ++column) {
    const int16_t id = grid.at(midBossRow, column);
    EXPECT_TRUE(id == 0 || id == kMapMidBossId) << "alone in its row";
  }
  EXPECT_GT(extras, 10);
}

int32_t KindOfEnemy(const CEnemyGlobal* made) {
  const auto* enemy = dynamic_cast<const GEnemyA03S01*>(made);
  return enemy != nullptr ? enemy->kind : -1;
}

// The first station wave (id 7, row 920) on the area's own map and
// factory, left alone or shot down whole as its gunships come out. Shot
// down, it opens the extra wave: each extra-wave cell up to the next
// station wave makes the kind its id names (50 a swerving fighter, 51 and
// 52 small fighters diving in to z 6 and 9, 53 a faster swerving fighter),
// and each of them flies into the field. Left alone, those cells make
// nothing. The map's mid-boss (row 852) stops the map until the stage moves
// it on; with no stage here the map goes on from row 846.
TEST(Area3Waves, TheFirstStationWaveShotDownBringsItsExtraWaveIn) {
  using L = GEnemyA03P01;
  constexpr int32_t kWaveRow = 920, kMidBossRow = 852, kLastRow = 843;
  for (const bool shotDown : {false, true}) {
    SCOPED_TRACE(shotDown ? "shot down" : "left alone");
    harness::GameHarness game({.area = 3,
                               .enemyFactory = &area_test::MakeNotingFactory<&MakeEnemyFactoryArea03, &KindOfEnemy>,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    ASSERT_TRUE(area_test::PlayMapFrom(game, 3, kWaveRow));
    ASSERT_EQ(gEnemyMap[kWaveRow][15], 7) << "the first station wave";
    const size_t extraCells = area_test::CellsOnMap(50, 53, kWaveRow, kLastRow);
    ASSERT_EQ(extraCells, 7u);
    game.Step(60);  // its five gunships out
    const std::vector<L*> gunships = harness::FindObjects<L>(L::kDiver);
    ASSERT_EQ(gunships.size(), 5u);
    if (shotDown) {
      for (L* g : gunships) g->life = 0;
      game.Step(2);
      EXPECT_EQ(gExtraWave, 1);
    }

    // On to the last extra cell and beyond, noting where each enemy of the
    // extra wave goes.
    area_test::SpawnFlights flights(50);
    ASSERT_TRUE(flights.PlayTo(game, kLastRow, 4000, [] {
      if (gEnemyMapRow == kMidBossRow + 1) area_test::ScrollMapTo(kMidBossRow - 6);
    }));

    ASSERT_NO_FATAL_FAILURE(flights.Expect(shotDown, extraCells, {{50, 10}, {51, 3}, {52, 5}, {53, 11}}));
    gExtraWave = 0;
  }
}

}  // namespace
}  // namespace area3_map_test
