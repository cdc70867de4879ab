#pragma once
// The enemy map: ordinary enemies are placed by a grid of 1024 rows by 64
// columns of enemy ids, not by the stage scripts. While an area runs, the
// spawner scrolls through the grid from the last row towards the first, one
// row every 16 frames, and hands each filled cell of columns 0-31 to the
// area's enemy factory.
//
// File layout ("map\enemy01.dat" to "map\enemy05.dat", "map\section1.dat" to
// "map\section3.dat"; little-endian, 131076 bytes):
//   offset 0   int16  not used
//   offset 2   int16  not used
//   offset 4   int16  cells[1024][64], row 0 first, column 0 first in a row
// A cell is 0 when empty, else an enemy id of the area's factory (ids 50 and
// up belong to the extra wave).
#include <cstdint>

class CEnemyGlobal;

inline constexpr int kEnemyMapRows = 1024;
inline constexpr int kEnemyMapColumns = 64;
inline constexpr int kEnemyMapSpawnColumns = 32;  // columns 32-63 never spawn

extern int16_t gEnemyMap[kEnemyMapRows][kEnemyMapColumns];
extern int32_t gEnemyMapScroll;  // accumulator: +512 a frame, a row per 8192
extern int32_t gEnemyMapRow;     // the row spawned last; 1024 before the first
extern int32_t gEnemySpawnerOn;  // switched by the scene switch

// One class per area; makes the enemy a map cell names at x = column - 15,
// z = 15 (or nothing for an id it does not know). The spawner makes one for
// each spawned cell and deletes it after the call; the result is not used.
class EnemyFactory {
 public:
  virtual ~EnemyFactory() = default;
  virtual CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) = 0;
};

// The map file each area's scene reads: its area's descriptor's
// ("map\enemy02.dat"), which the scene makers set at start
// (InstallAreaLoadRows, game/app/SceneMakers.cpp) beside the scene's load
// rows. Ignored for a scene that is not an area's.
void SetAreaMapFile(int32_t scene, const char* fileName);
// The map file loading `scene` reads: its area's, or area 1's for any
// other scene (the tutorial then reads its section's over it); "" until
// set.
const char* SceneMapFile(int32_t scene);
// The map of tutorial section 0-2 ("map\section1.dat" to
// "map\section3.dat"), played with area 1's factory; "" for another.
const char* TutorialMapFile(int32_t section);

// Reads a map file beside the program over the grid. 0 when it cannot be
// opened (after the log line); a short file fills the grid as far as it
// reaches and leaves the rest as it was.
int LoadEnemyMap(const char* fileName);

// Every cell 0, the scroll from the start (row 1024), spawner off.
void ResetEnemyMap();

// The cell, or 0 outside the grid.
int32_t GetEnemyMapCell(int32_t row, int32_t column);

// Once per frame: scrolls the map unless the spawner is off, the game is
// paused or in hit-stop, or map scrolling is off, and spawns each new row.
void UpdateEnemySpawner();
