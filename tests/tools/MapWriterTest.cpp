#include <gtest/gtest.h>

#include <filesystem>

#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/MapWriter.h"

using namespace assetgen;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

int16_t CellAt(const std::vector<uint8_t>& file, int row, int column) {
  const size_t at = 4 + static_cast<size_t>(row * kEnemyMapColumns + column) * 2;
  return static_cast<int16_t>(file[at] | (file[at + 1] << 8));
}

}  // namespace

TEST(EnemyMapFile, HeaderThenRowsOfLittleEndianCells) {
  EnemyMapGrid grid;
  grid.at(1023, 31) = 1023;
  grid.at(1, 0) = -2;
  grid.at(5, 63) = 0x1234;
  const auto bytes = EncodeEnemyMap(grid);
  ASSERT_EQ(bytes.size(), 131076u);
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
  // Row 1 column 0 follows the 64 cells of row 0.
  EXPECT_EQ(bytes[4 + 128], 0xFE);
  EXPECT_EQ(bytes[4 + 129], 0xFF);
  EXPECT_EQ(bytes[4 + (5 * 64 + 63) * 2], 0x34);
  EXPECT_EQ(bytes[4 + (5 * 64 + 63) * 2 + 1], 0x12);
  EXPECT_EQ(CellAt(bytes, 1023, 31), 1023);
}

TEST(EnemyMapFile, PlaceholderWavesStayInTheSpawnedPartOfTheMap) {
  for (int area : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(area);
    const EnemyMapGrid grid = PlaceholderEnemyMap(area);
    int filled = 0;
    for (int row = 0; row < kEnemyMapRows; ++row) {
      for (int column = 0; column < kEnemyMapColumns; ++column) {
        const int16_t cell = grid.at(row, column);
        if (cell == 0) continue;
        ++filled;
        // Row 0 would respawn forever; columns from 32 are never read.
        EXPECT_GT(row, 0);
        EXPECT_LT(column, kEnemyMapSpawnColumns);
        EXPECT_GE(cell, 1);
        EXPECT_LT(cell, 50) << "extra-wave ids only spawn in the extra wave";
      }
    }
    EXPECT_GT(filled, 100);
    // Sparse: well under one enemy per row on average.
    EXPECT_LT(filled, kEnemyMapRows);
    // The first rows to scroll in are quiet.
    for (int column = 0; column < kEnemyMapColumns; ++column) EXPECT_EQ(grid.at(1023, column), 0);
  }
  EXPECT_NE(PlaceholderEnemyMap(1).cells, PlaceholderEnemyMap(2).cells);
}

TEST(EnemyMapFile, TutorialWavesAreAreaOnesSmallAndMediumEnemiesBeforeTheFade) {
  // Sections 1-3 fade out at these frames; a row arrives 16 frames after
  // the one before it.
  const int fade[3] = {5760, 2880, 5040};
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    const EnemyMapGrid grid = TutorialEnemyMap(section);
    int filled = 0;
    for (int row = 0; row < kEnemyMapRows; ++row) {
      for (int column = 0; column < kEnemyMapColumns; ++column) {
        const int16_t cell = grid.at(row, column);
        if (cell == 0) continue;
        ++filled;
        EXPECT_LT(column, kEnemyMapSpawnColumns);
        // Small and medium enemies of area 1; no mid-boss (27), no extra wave.
        EXPECT_TRUE(cell == 1 || cell == 2 || cell == 3 || cell == 4 || cell == 7 || cell == 11 || cell == 12) << cell;
        EXPECT_LT((kEnemyMapRows - 1 - row) * 16, fade[section - 1] - 300) << "row " << row;
      }
    }
    EXPECT_GT(filled, 10);
    EXPECT_LT(TutorialLastWaveFrame(section), fade[section - 1] - 300);
  }
  EXPECT_NE(TutorialEnemyMap(1).cells, TutorialEnemyMap(3).cells);
}

TEST(EnemyMapFile, DataTreeHoldsEveryEnemyMapTheGameLoads) {
  const std::string tree = testing_support::GeneratedDataTree();
  for (const char* name : {"map/enemy01.dat", "map/enemy02.dat", "map/enemy03.dat", "map/enemy04.dat",
                           "map/enemy05.dat", "map/section1.dat", "map/section2.dat", "map/section3.dat"}) {
    SCOPED_TRACE(name);
    const auto bytes = ReadBytes(tree + name);
    ASSERT_EQ(bytes.size(), kEnemyMapFileSize);
    for (int column = 0; column < kEnemyMapColumns; ++column) EXPECT_EQ(CellAt(bytes, 0, column), 0);
  }
  // Same bytes on every run.
  TempDir again;
  ASSERT_TRUE(WriteEnemyMaps(again.str()));
  EXPECT_EQ(ReadBytes(again.file("map/enemy03.dat")), ReadBytes(tree + "map/enemy03.dat"));
}
