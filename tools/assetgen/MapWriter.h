#pragma once
// Stand-in enemy maps: the area maps "map\enemy01.dat" to "map\enemy05.dat"
// and the tutorial maps "map\section1.dat" to "map\section3.dat", under the
// names the game loads them by (the areas' descriptors, TutorialMapFile in
// game/scenes/EnemyMap.h), which the manifest reads.
//
// File layout (little-endian, 131076 bytes):
//   offset 0   int16  header word, unused by the game (0)
//   offset 2   int16  header word, unused by the game (0)
//   offset 4   int16  cells[1024][64], row 0 first, column 0 first in a row
// The spawner reads from row 1023 towards row 0, one row every 16 frames, and
// spawns cells 1-1023 of columns 0-31 at x = column - 15. A filled row 0 would
// spawn again every 16 frames forever, so row 0 stays empty, as do columns
// 32-63, which are never spawned.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kEnemyMapRows = 1024;
inline constexpr int kEnemyMapColumns = 64;
inline constexpr int kEnemyMapSpawnColumns = 32;
inline constexpr size_t kEnemyMapFileSize = 4 + kEnemyMapRows * kEnemyMapColumns * 2;

struct EnemyMapGrid {
  std::array<int16_t, kEnemyMapRows * kEnemyMapColumns> cells{};

  int16_t& at(int row, int column) { return cells[static_cast<size_t>(row * kEnemyMapColumns + column)]; }
  int16_t at(int row, int column) const { return cells[static_cast<size_t>(row * kEnemyMapColumns + column)]; }
};

std::vector<uint8_t> EncodeEnemyMap(const EnemyMapGrid& grid);

// For the areas without their own waves yet: a sparse, repeating set of
// small formations of enemy ids 1-4 (never the extra-wave ids from 50 up).
// Each variant (area 1-5, or 10 + tutorial section 1-3) differs; the
// tutorial maps are sparser.
EnemyMapGrid PlaceholderEnemyMap(int variant);

// The map of area 1-5: from the area's wave file (WaveFile.h) where it has
// one, else the placeholder. False, with the reason, for a bad wave file.
bool AreaEnemyMap(int area, EnemyMapGrid& grid, std::string& error);

// The map of tutorial section 1-3, played with area 1's enemy factory:
// from its wave file (section1.waves to section3.waves). False, with the
// reason, for a bad or missing wave file.
bool TutorialEnemyMap(int section, EnemyMapGrid& grid, std::string& error);

// Writes every enemy map the game loads below root; false when one failed.
bool WriteEnemyMaps(const std::string& root);

}  // namespace assetgen
