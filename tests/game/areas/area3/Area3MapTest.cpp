// Area 3's waves against its stage's timeline (the probe's figures are in
// the wave file's comment): nothing under the caption, while phase 3 waits
// for the map's mid-boss or as the stage's mid-boss comes; the map's
// mid-boss once, alone in its row, on a row that comes after phase 3 has
// begun; the extra wave's ids only after a cell that can earn it. (That
// the data tree holds these waves and the factory knows their ids
// AreaMapTest.cpp checks.)
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/EnemyMap.h"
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

}  // namespace
}  // namespace area3_map_test
