#pragma once
// Wave files: the readable source of an area's enemy map, kept in
// tools/assetgen/maps and built into the generator. One spawn a line:
//
//   row column id  # what and why
//
// Row 1023 scrolls in first, 17 frames after the area starts, and each
// lower row 16 frames after the one above it (later while the game is
// paused or in hit-stop); column c enters at x = c - 15. Blank lines and
// lines that start with '#' are comments. A line that does not spawn
// (row 0 would spawn again every 16 frames for ever; columns 32 to 63 are
// never read; ids outside 1 to 1023 make nothing) or that fills a cell a
// second time is an error, so that a mistyped line never goes unnoticed.
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/MapWriter.h"

namespace assetgen {

struct EmbeddedWaveFile {
  const char* name;  // "area01.waves"
  const char* text;
};

// Every wave file of tools/assetgen/maps (EmbeddedWaves.cpp, written by the build).
const std::vector<EmbeddedWaveFile>& EmbeddedWaveFiles();

// The text of one, or null.
const char* FindWaveFile(std::string_view name);

// Fills the grid from the text; false with "NAME:LINE: what is wrong" in
// error at the first bad line, the grid then as far as it got.
bool ReadWaves(std::string_view text, std::string_view name, EnemyMapGrid& grid, std::string& error);

// The frame, counted from the area's first, on which a row spawns when
// nothing holds the map back.
constexpr int RowSpawnFrame(int row) { return 17 + 16 * (kEnemyMapRows - 1 - row); }

}  // namespace assetgen
