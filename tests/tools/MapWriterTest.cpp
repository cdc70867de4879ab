/*
 * Checks enemy maps on their way from text or generator to grid to file. A grid holds 1024 rows of
 * 64 signed 16-bit cells, and 0 means an empty cell. The tests pin the byte layout, the limits on
 * where and when generated waves may appear, the files in the data tree, and the wave text reader
 * with its error messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/WaveFile.h"

namespace map_writer_test {

using namespace assetgen;
// The game's map readers name the same sizes at global scope.
using assetgen::kEnemyMapColumns;
using assetgen::kEnemyMapFileSize;
using assetgen::kEnemyMapRows;
using assetgen::kEnemyMapSpawnColumns;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// Cells follow the 4-byte header row by row, two bytes each: row 1, column 0 lies at 4 + 64 * 2 =
// 132. The low byte comes first, and the cast restores the sign, so FE FF reads as -2. The caller
// must have checked the file's size.
int16_t CellAt(const std::vector<uint8_t>& file, int row, int column) {
  const size_t at = 4 + static_cast<size_t>(row * kEnemyMapColumns + column) * 2;
  return static_cast<int16_t>(file[at] | (file[at + 1] << 8));
}

}  // namespace

TEST(EnemyMapFile, HeaderThenRowsOfLittleEndianCells) {
  EnemyMapGrid grid;
  grid.at(1023, 31) = 1023;
  // As 16 bits -2 is 0xFFFE, so the file holds FE and then FF.
  grid.at(1, 0) = -2;
  // The last column of a row, with two different bytes, shows both a wrong row width and a swapped
  // byte order.
  grid.at(5, 63) = 0x1234;
  const auto bytes = EncodeEnemyMap(grid);
  // The size is 4 + 1024 * 64 * 2 = 131076.
  ASSERT_EQ(bytes.size(), 131076u);
  // The OR is 0 only if all four header bytes are 0.
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
  // Row 1 column 0 follows the 64 cells of row 0.
  EXPECT_EQ(bytes[4 + 128], 0xFE);
  EXPECT_EQ(bytes[4 + 129], 0xFF);
  EXPECT_EQ(bytes[4 + (5 * 64 + 63) * 2], 0x34);
  EXPECT_EQ(bytes[4 + (5 * 64 + 63) * 2 + 1], 0x12);
  EXPECT_EQ(CellAt(bytes, 1023, 31), 1023);
}

TEST(EnemyMapFile, PlaceholderWavesStayInTheSpawnedPartOfTheMap) {
  for (int variant : {1, 2, 3, 4, 5, 11, 12, 13}) {
    SCOPED_TRACE(variant);
    const EnemyMapGrid grid = PlaceholderEnemyMap(variant);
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
  // Compares all cells, so variants 1 and 2 need to differ in just one place.
  EXPECT_NE(PlaceholderEnemyMap(1).cells, PlaceholderEnemyMap(2).cells);
}

TEST(EnemyMapFile, TutorialWavesAreAreaOnesEnemiesInBeforeTheirSectionFades) {
  // Sections 1-3 fade out at these frames; the section's frame is the
  // scene's less 2.
  const int fade[3] = {5760, 2880, 5040};
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    EnemyMapGrid grid;
    std::string error;
    ASSERT_TRUE(TutorialEnemyMap(section, grid, error)) << error;
    int filled = 0;
    for (int row = 0; row < kEnemyMapRows; ++row) {
      for (int column = 0; column < kEnemyMapColumns; ++column) {
        const int16_t cell = grid.at(row, column);
        if (cell == 0) continue;
        ++filled;
        EXPECT_TRUE(cell >= 1 && cell <= 36 && cell != 27) << "area 1's main ids, no mid-boss: " << cell;
        // Subtracting 2 turns the scene's frame into the section's. Every enemy must come in more
        // than 300 frames before the fade: in section 2 that is before frame 2880 - 300 = 2580.
        EXPECT_LT(RowSpawnFrame(row) - 2, fade[section - 1] - 300) << "row " << row;
      }
    }
    EXPECT_GT(filled, 20);
  }
}

TEST(EnemyMapFile, DataTreeHoldsEveryEnemyMapTheGameLoads) {
  const std::string tree = testing_support::GeneratedDataTree();
  for (const char* name : {"map/enemy01.dat", "map/enemy02.dat", "map/enemy03.dat", "map/enemy04.dat",
                           "map/enemy05.dat", "map/section1.dat", "map/section2.dat", "map/section3.dat"}) {
    SCOPED_TRACE(name);
    // The name is joined on directly, so the tree's path has to end with a separator.
    const auto bytes = ReadBytes(tree + name);
    // A missing file reads as empty and stops here, before CellAt indexes into it.
    ASSERT_EQ(bytes.size(), kEnemyMapFileSize);
    for (int column = 0; column < kEnemyMapColumns; ++column) EXPECT_EQ(CellAt(bytes, 0, column), 0);
  }
  // Same bytes on every run.
  TempDir again;
  // The maps are generated a second time into a fresh folder, and one of them is compared with the
  // tree's copy.
  ASSERT_TRUE(WriteEnemyMaps(again.str()));
  EXPECT_EQ(ReadBytes(again.file("map/enemy03.dat")), ReadBytes(tree + "map/enemy03.dat"));
}

TEST(WaveFile, LinesFillTheirCellsAndCommentsAreSkipped) {
  EnemyMapGrid grid;
  std::string error;
  // Covers a comment line, a blank line, a trailing comment, leading spaces, a tab, a carriage
  // return and a last line without a newline.
  const char* text =
      "# a comment line\n"
      "\n"
      "1023 3 1   # a diver\n"
      "  1022\t31 1023\r\n"
      "1 0 50";  // no newline at the end
  ASSERT_TRUE(ReadWaves(text, "test.waves", grid, error)) << error;
  EXPECT_EQ(grid.at(1023, 3), 1);
  EXPECT_EQ(grid.at(1022, 31), 1023);
  EXPECT_EQ(grid.at(1, 0), 50);
  int filled = 0;
  for (int16_t cell : grid.cells) filled += cell != 0 ? 1 : 0;
  // Three filled cells for three wave lines show that the comments and the blank line wrote
  // nothing.
  EXPECT_EQ(filled, 3);
}

TEST(WaveFile, LinesThatWouldNotSpawnAreErrorsWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0 3 1", "t.waves:1: row 0 is outside 1 to 1023"},
      {"1024 3 1", "t.waves:1: row 1024 is outside 1 to 1023"},
      {"# ok\n10 32 1", "t.waves:2: column 32 is outside 0 to 31"},
      {"10 -1 1", "t.waves:1: column -1 is outside 0 to 31"},
      {"10 3 0", "t.waves:1: id 0 is outside 1 to 1023"},
      {"10 3 -4", "t.waves:1: id -4 is outside 1 to 1023"},
      {"10 3 1024", "t.waves:1: id 1024 is outside 1 to 1023"},
      {"10 3", "t.waves:1: expected \"row column id\", then at most a comment"},
      {"10 3 1 4", "t.waves:1: expected \"row column id\", then at most a comment"},
      {"10 x3 1", "t.waves:1: expected \"row column id\", then at most a comment"},
      {"10 3 1\n\n10 3 2", "t.waves:3: row 10 column 3 already holds id 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh grid for each case keeps cells from an earlier text from causing an "already holds"
    // error here.
    EnemyMapGrid grid;
    std::string error;
    EXPECT_FALSE(ReadWaves(c.text, "t.waves", grid, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace map_writer_test
