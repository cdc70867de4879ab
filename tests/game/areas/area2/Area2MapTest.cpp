// Area 2's waves against its stage's timeline (estimated from the area's
// script until the stage exists; the wave file's comment has the figures):
// nothing while the fortress arrives, around the two stops of the map or
// from the core on; the mid-boss alone in the first row of the long roll,
// the extra wave inside its window. (That the data tree holds these waves
// and the factory knows their ids AreaMapTest.cpp checks.)
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/EnemyMap.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/WaveFile.h"

namespace area2_test::area2_map_test {
namespace {

TEST(Area2Waves, FollowTheStage) {
  struct Stretch {
    const char* what;
    int firstRow, lastRow;  // the first row scrolls in first
  };
  constexpr Stretch kEmpty[] = {
      {"the caption", 1023, 1011},
      {"the fortress's arrival and its missile rows", 895, 867},
      {"the core's bottom opening (the map stops about row 669)", 681, 658},
      {"the bottom ring (the map stops about row 619)", 633, 606},
      {"the core and the boss", 519, 1},
  };
  constexpr Stretch kDrift = {"the drift in space", 1010, 896};
  constexpr Stretch kBetweenStops = {"between the stops", 657, 634};
  constexpr Stretch kRings = {"the middle and top rings", 605, 520};
  constexpr int kRollRow = 846;  // the first row after the long roll begins
  constexpr int kMidBossId = 11;
  // The controller arrives (about 111 frames), then counts 1680 frames; a
  // gunship is armed at its 180th frame and a wreck takes 97 more.
  constexpr int kFirstExtraRow = (180 + 97 + 15) / 16;
  constexpr int kMidBossRows = (111 + 1680) / 16;

  assetgen::EnemyMapGrid grid;
  std::string error;
  ASSERT_TRUE(assetgen::AreaEnemyMap(2, grid, error)) << error;
  const auto count = [&](const Stretch& s) {
    int n = 0;
    for (int row = s.lastRow; row <= s.firstRow; ++row)
      for (int column = 0; column < kEnemyMapColumns; ++column) n += grid.at(row, column) != 0 ? 1 : 0;
    return n;
  };
  for (const Stretch& s : kEmpty) EXPECT_EQ(count(s), 0) << s.what;
  EXPECT_GT(count(kDrift), 30) << kDrift.what;
  EXPECT_GT(count(kBetweenStops), 4) << kBetweenStops.what;
  EXPECT_GT(count(kRings), 10) << kRings.what;

  int midBossRow = -1;
  for (int row = 0; row < kEnemyMapRows; ++row)
    for (int column = 0; column < kEnemyMapColumns; ++column)
      if (grid.at(row, column) == kMidBossId) {
        EXPECT_EQ(midBossRow, -1) << "one mid-boss";
        midBossRow = row;
      }
  EXPECT_EQ(midBossRow, kRollRow - 1);
  int extras = 0;
  for (int row = 0; row < kEnemyMapRows; ++row) {
    for (int column = 0; column < kEnemyMapColumns; ++column) {
      const int16_t id = grid.at(row, column);
      if (id == 0) continue;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column) + " id " + std::to_string(id));
      if (row == midBossRow) {
        EXPECT_EQ(id, kMidBossId) << "the mid-boss's row holds only it";
      }
      const bool inWindow = row <= midBossRow - kFirstExtraRow && row > midBossRow - kMidBossRows;
      if (id >= 50) {
        ++extras;
        EXPECT_TRUE(inWindow);
      } else if (row < midBossRow) {
        EXPECT_FALSE(inWindow) << "only the extra wave while the mid-boss fights";
      }
    }
  }
  EXPECT_GT(extras, 10);
}

}  // namespace
}  // namespace area2_test::area2_map_test
