// Area 5's waves against its stage's timeline (the probe's figures are in
// the wave file's comment): nothing under the opening camera, nothing in
// the rows just before the mid-boss, which stops the map for good about
// row 861, and nothing below; the extra wave only after the first heavy
// carrier has come in and held a while. (That the data tree holds these
// waves and the factory knows their ids AreaMapTest.cpp checks.)
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/EnemyMap.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/WaveFile.h"

namespace area5_test {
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

}  // namespace
}  // namespace area5_test
