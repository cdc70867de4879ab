// Area 4's waves against its stage's timeline (the wave file's comment has
// the probe's figures): nothing under the caption, round the mid-boss's
// stop of the map, or from the shaft on; waves over the sea, the city and
// the inner area; one satellite cannon, over the level flight between the
// city and the tunnel, ending before the mid-boss comes; the extra wave's
// ids after the mid-boss. (That the data tree holds these waves and
// the factory knows their ids AreaMapTest.cpp checks.)
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/EnemyMap.h"
#include "tools/assetgen/MapWriter.h"

namespace area4_map_test {
namespace {

struct Stretch {
  const char* what;
  int firstRow, lastRow;  // the first row scrolls in first
};

TEST(Area4Waves, FollowTheStage) {
  constexpr Stretch kEmpty[] = {
      {"the fall and the caption", 1023, 1001},
      {"the tunnel and the mid-boss (the map stops about row 667)", 672, 640},
      {"the shaft and the boss (the map stops about row 484)", 480, 1},
  };
  constexpr Stretch kBusy[] = {
      {"over the sea", 1000, 911},
      {"over the city", 892, 807},
      {"beyond the tunnel", 639, 481},
  };
  constexpr Stretch kExtraWave = {"the extra wave", 600, 530};
  constexpr int kFirstExtraId = 50;
  // The satellite's event lasts about 2000 frames (125 rows) from its cell;
  // the mid-boss comes as the map reaches row 650 (frame 5987).
  constexpr Stretch kSatellite = {"the level flight, before the mid-boss", 806, 650 + 125};
  constexpr int kSatelliteId = 22;

  assetgen::EnemyMapGrid grid;
  std::string error;
  ASSERT_TRUE(assetgen::AreaEnemyMap(4, grid, error)) << error;
  const auto count = [&](const Stretch& s) {
    int n = 0;
    for (int row = s.lastRow; row <= s.firstRow; ++row)
      for (int column = 0; column < kEnemyMapColumns; ++column) n += grid.at(row, column) != 0 ? 1 : 0;
    return n;
  };
  for (const Stretch& s : kEmpty) EXPECT_EQ(count(s), 0) << s.what;
  for (const Stretch& s : kBusy) EXPECT_GT(count(s), 20) << s.what;

  int satellites = 0;
  for (int row = 0; row < kEnemyMapRows; ++row) {
    for (int column = 0; column < kEnemyMapColumns; ++column) {
      const int id = grid.at(row, column);
      if (id == kSatelliteId) {
        ++satellites;
        EXPECT_LE(row, kSatellite.firstRow) << kSatellite.what;
        EXPECT_GE(row, kSatellite.lastRow) << kSatellite.what;
      }
      if (id < kFirstExtraId) continue;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      EXPECT_LE(row, kExtraWave.firstRow);
      EXPECT_GE(row, kExtraWave.lastRow);
    }
  }
  EXPECT_EQ(satellites, 1);
}

}  // namespace
}  // namespace area4_map_test
