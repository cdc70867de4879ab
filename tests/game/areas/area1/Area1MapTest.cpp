// A map made from a wave file by the generator, read back by the game's
// reader and spawned through area 1's factory: the rows arrive on their
// frames, and a pause holds every later row back by its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/areas/area1/enemies/CEM002.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/GameGlobals.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tests/harness/GameHarness.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/WaveFile.h"

namespace area1_test::area1_map_test {
namespace {

using harness::GameHarness;

class Area1Map : public ::testing::Test {
 protected:
  void SetUp() override {
    assetgen::EnemyMapGrid grid;
    std::string error;
    ASSERT_TRUE(
        assetgen::ReadWaves("1023 3 8   # still, at x -12\n"
                            "1022 20 14  # a turret carrier from the top\n"
                            "1020 7 10  # still, at x -8\n",
                            "test.waves", grid, error))
        << error;
    bytes_ = assetgen::EncodeEnemyMap(grid);
    std::filesystem::create_directories(folder_.program() + "map");
    testing_support::WriteBytes(folder_.program() + "map/enemy01.dat", bytes_);
  }

  // Steps until the frame on which the map's enemies number `count`; the
  // frame, or 0 after the limit.
  static int64_t FrameWhenEnemiesReach(GameHarness& game, size_t count, int64_t limit) {
    while (game.Frame() < limit) {
      game.Step();
      if (harness::CountObjects<GEnemyS001>() + harness::CountObjects<CEM002>() >= count) return game.Frame();
    }
    return 0;
  }

  testing_support::ScopedProgramFolder folder_;
  std::vector<uint8_t> bytes_;
};

TEST_F(Area1Map, WrittenReadBackAndSpawnedRowByRow) {
  ASSERT_EQ(bytes_.size(), 131076u);
  GameHarness game({.enemyFactory = &MakeEnemyFactoryArea01});
  ASSERT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
  EXPECT_EQ(GetEnemyMapCell(1023, 3), 8);
  EXPECT_EQ(GetEnemyMapCell(1022, 20), 14);
  EXPECT_EQ(GetEnemyMapCell(1020, 7), 10);
  harness::ShipInPlay(0.0f, -6.0f, 100000);

  EXPECT_EQ(FrameWhenEnemiesReach(game, 1, 100), 17) << "row 1023 on frame 17";
  const auto first = harness::FindObjects<GEnemyS001>();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->variant, 8);
  EXPECT_EQ(first[0]->GetX(), -12.0f);
  EXPECT_EQ(FrameWhenEnemiesReach(game, 2, 100), 33) << "row 1022 16 frames later";
  EXPECT_EQ(harness::CountObjects<CEM002>(), 1u);
  EXPECT_EQ(FrameWhenEnemiesReach(game, 3, 100), 65) << "row 1021 is empty, row 1020 32 frames later";
}

TEST_F(Area1Map, APauseHoldsTheRowsBack) {
  GameHarness game({.enemyFactory = &MakeEnemyFactoryArea01});
  ASSERT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  ASSERT_EQ(FrameWhenEnemiesReach(game, 2, 100), 33);
  // The pause menu from frame 40 for about a second, then resumed.
  gPauseRequest = 1;
  int64_t held = 0;
  const int32_t resume = harness::GameHarness::MappedButton("FIGHTER");
  while (game.Frame() < 200 && harness::CountObjects<GEnemyS001>() < 2) {
    if (game.Frame() == 100) game.HoldPad(resume);
    if (game.Frame() == 101) game.HoldPad(0);
    // The spawner reads the pause at the start of the frame.
    held += gPause != 0 ? 1 : 0;
    game.Step();
  }
  EXPECT_GT(held, 60);
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(game.Frame(), 65 + held) << "row 1020 after every held frame";
}

// Area 1's waves against the stage's timeline (as its probe measured it;
// the wave file's comment has the figures): nothing during the launch or from the boss's arrival on, the
// opening busier than the stretch while the fleet's carriers cross, rocks
// and weavers in the rock field, every rock gone before the mid-boss comes,
// the mid-boss alone in its row with the extra wave after it and within its
// controller's 1501 frames, waves after it, the carrier after that window
// with an extra wave of its own behind it. (That the data tree holds these
// waves and the factory knows their ids AreaMapTest.cpp checks.)
TEST(Area1Waves, FollowTheStage) {
  struct Stretch {
    const char* what;
    int firstRow, lastRow;  // the first row scrolls in first
  };
  constexpr Stretch kOpening = {"the opening", 976, 889};
  constexpr Stretch kCarriers = {"the fleet's carriers", 852, 779};
  constexpr Stretch kRockField = {"the rock field", 775, 723};
  constexpr Stretch kLastWaves = {"the last waves", 628, 548};
  constexpr int kLastLaunchRow = 977;
  constexpr int kBossRow = 548;
  constexpr int kMidBossId = 27, kRockId = 33, kWeaverId = 2, kCarrierId = 29;
  constexpr int kMidBossRows = 1501 / 16;
  // A rock leaves the game 645 frames after its row comes (GEnemyM001's
  // test); rows come 16 frames apart.
  constexpr int kRockRows = (645 + 15) / 16;

  assetgen::EnemyMapGrid grid;
  std::string error;
  ASSERT_TRUE(assetgen::AreaEnemyMap(1, grid, error)) << error;
  const auto count = [&](const Stretch& s, int id) {
    int n = 0;
    for (int row = s.lastRow; row <= s.firstRow; ++row)
      for (int column = 0; column < kEnemyMapColumns; ++column)
        n += grid.at(row, column) != 0 && (id == 0 || grid.at(row, column) == id) ? 1 : 0;
    return n;
  };
  const auto perRow = [&](const Stretch& s) {
    return static_cast<double>(count(s, 0)) / static_cast<double>(s.firstRow - s.lastRow + 1);
  };
  EXPECT_GT(count(kOpening, 0), 30);
  EXPECT_LT(perRow(kCarriers), perRow(kOpening) / 2) << "lighter while the carriers cross";
  EXPECT_GE(count(kRockField, kRockId), 3);
  EXPECT_GE(count(kRockField, kWeaverId), 2);
  EXPECT_GT(count(kLastWaves, 0), 10);

  int midBossRow = -1, carrierRow = -1, lastRockRow = kEnemyMapRows;
  for (int row = 0; row < kEnemyMapRows; ++row) {
    for (int column = 0; column < kEnemyMapColumns; ++column) {
      const int16_t id = grid.at(row, column);
      if (id == kMidBossId) {
        EXPECT_EQ(midBossRow, -1) << "one mid-boss";
        midBossRow = row;
      }
      if (id == kCarrierId) {
        EXPECT_EQ(carrierRow, -1) << "one carrier";
        carrierRow = row;
      }
      if (id == kRockId) lastRockRow = std::min(lastRockRow, row);
    }
  }
  ASSERT_GT(midBossRow, kLastWaves.firstRow);
  EXPECT_GE(lastRockRow - midBossRow, kRockRows) << "a rock still on the field when the mid-boss comes";
  // The carrier clears the extra-wave flag as it comes and the mid-boss's
  // end clears it: its own extra wave follows it, after the window.
  ASSERT_NE(carrierRow, -1);
  EXPECT_LE(carrierRow, midBossRow - kMidBossRows);
  int carrierExtras = 0;
  for (int row = 0; row < kEnemyMapRows; ++row) {
    for (int column = 0; column < kEnemyMapColumns; ++column) {
      const int16_t id = grid.at(row, column);
      if (id == 0) continue;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column) + " id " + std::to_string(id));
      EXPECT_LT(row, kLastLaunchRow);
      EXPECT_GT(row, kBossRow);
      EXPECT_NE(id, 8);
      EXPECT_NE(id, 10);
      if (row == midBossRow) {
        EXPECT_EQ(id, kMidBossId) << "the mid-boss's row holds only it";
      }
      if (id >= 50) {
        const bool midBossWave = row < midBossRow && row > midBossRow - kMidBossRows;
        carrierExtras += row < carrierRow ? 1 : 0;
        EXPECT_TRUE(midBossWave || row < carrierRow) << "an extra wave no one opens";
      }
    }
  }
  EXPECT_GE(carrierExtras, 4);
}

}  // namespace
}  // namespace area1_test::area1_map_test
