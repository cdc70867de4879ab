#include "tools/assetgen/MapWriter.h"

#include <cstdio>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/WaveFile.h"

namespace assetgen {

namespace {

void PutI16(std::vector<uint8_t>& out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<uint8_t>(u & 0xFF));
  out.push_back(static_cast<uint8_t>(u >> 8));
}

// Cells of one formation as (rows after the lead row, column); later rows
// spawn later, since the map scrolls from the last row down.
struct FormationCell {
  int rowDelay;
  int column;
};

void PlaceFormation(EnemyMapGrid& grid, int kind, int leadRow, int16_t id) {
  static const std::vector<FormationCell> kFormations[] = {
      // A line across the field.
      {{0, 7}, {0, 11}, {0, 15}, {0, 19}, {0, 23}},
      // A V behind a leader in the middle.
      {{0, 15}, {1, 12}, {1, 18}, {2, 9}, {2, 21}},
      // A stream down the left.
      {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}},
      // Two diagonals closing in from the sides.
      {{0, 6}, {0, 24}, {1, 9}, {1, 21}, {2, 12}, {2, 18}},
      // A stream down the right.
      {{0, 22}, {1, 22}, {2, 22}, {3, 22}, {4, 22}},
  };
  const auto& formation = kFormations[kind % 5];
  for (const FormationCell& c : formation) {
    const int row = leadRow - c.rowDelay;
    if (row >= 1 && c.column < kEnemyMapSpawnColumns) grid.at(row, c.column) = id;
  }
}

}  // namespace

std::vector<uint8_t> EncodeEnemyMap(const EnemyMapGrid& grid) {
  std::vector<uint8_t> out;
  out.reserve(kEnemyMapFileSize);
  PutI16(out, 0);
  PutI16(out, 0);
  for (int16_t cell : grid.cells) PutI16(out, cell);
  return out;
}

EnemyMapGrid PlaceholderEnemyMap(int variant) {
  EnemyMapGrid grid;
  const bool tutorial = variant > 10;
  // About six seconds of calm before the first wave, then one formation every
  // 12 rows (3.2 s) in the areas and every 24 rows in the tutorial.
  const int spacing = tutorial ? 24 : 12;
  int wave = 0;
  for (int lead = kEnemyMapRows - 1 - 24; lead >= 8; lead -= spacing, ++wave) {
    const auto id = static_cast<int16_t>(1 + (wave + variant) % 4);
    PlaceFormation(grid, wave + variant, lead, id);
  }
  return grid;
}

bool AreaEnemyMap(int area, EnemyMapGrid& grid, std::string& error) {
  char name[32];
  std::snprintf(name, sizeof name, "area%02d.waves", area);
  const char* waves = FindWaveFile(name);
  if (waves == nullptr) {
    grid = PlaceholderEnemyMap(area);
    return true;
  }
  grid = EnemyMapGrid{};
  return ReadWaves(waves, name, grid, error);
}

bool TutorialEnemyMap(int section, EnemyMapGrid& grid, std::string& error) {
  char name[32];
  std::snprintf(name, sizeof name, "section%d.waves", section);
  grid = EnemyMapGrid{};
  const char* waves = FindWaveFile(name);
  if (waves == nullptr) {
    error = std::string(name) + ": no such wave file";
    return false;
  }
  return ReadWaves(waves, name, grid, error);
}

bool WriteEnemyMaps(const std::string& root) {
  bool ok = true;
  for (const DataFileAsset& d : GameAssetManifest().dataFiles) {
    EnemyMapGrid grid;
    std::string error;
    bool read = true;
    if (d.kind == DataFileKind::EnemyMap) {
      read = AreaEnemyMap(d.number, grid, error);
    } else if (d.kind == DataFileKind::TutorialMap) {
      read = TutorialEnemyMap(d.number, grid, error);
    } else {
      continue;
    }
    if (!read) {
      std::fprintf(stderr, "assetgen: %s\n", error.c_str());
      ok = false;
      continue;
    }
    ok = WriteAsset(root, d.file, EncodeEnemyMap(grid)) && ok;
  }
  return ok;
}

}  // namespace assetgen
