#include "tools/assetgen/MapWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/DataTree.h"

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

// Areas whose map is written from their wave file.
constexpr int kAreasWithWaves[] = {1};

bool HasWaveFile(int area) {
  for (int a : kAreasWithWaves)
    if (a == area) return true;
  return false;
}

std::string WaveFileOf(int area) { return WaveFolder() + "/area0" + std::to_string(area) + ".waves"; }

bool ReadWaveFile(int area, EnemyMapGrid& grid) {
  const std::string path = WaveFileOf(area);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (ParseWaves(text.str(), grid, error)) return true;
  std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

std::string WaveFolder() { return KORVANTH_WAVE_FOLDER; }

bool ParseWaves(const std::string& text, EnemyMapGrid& grid, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    long row = 0, column = 0, id = 0;
    std::string rest;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (!(fields >> row)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank
      return fail("expected \"row column id\"");
    }
    if (!(fields >> column >> id) || (fields >> rest)) return fail("expected \"row column id\"");
    if (row < 1 || row >= kEnemyMapRows) return fail("row " + std::to_string(row) + " is outside 1 to 1023");
    if (column < 0 || column >= kEnemyMapSpawnColumns) {
      return fail("column " + std::to_string(column) + " is outside 0 to 31");
    }
    if (id < 1 || id > 1023) return fail("id " + std::to_string(id) + " is outside 1 to 1023");
    int16_t& cell = grid.at(static_cast<int>(row), static_cast<int>(column));
    if (cell != 0) return fail("row " + std::to_string(row) + " column " + std::to_string(column) + " is taken");
    cell = static_cast<int16_t>(id);
  }
  return true;
}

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

bool WriteEnemyMaps(const std::string& root) {
  bool ok = true;
  for (const DataFileAsset& d : GameAssetManifest().dataFiles) {
    int variant = 0;
    if (d.kind == DataFileKind::EnemyMap)
      variant = d.number;
    else if (d.kind == DataFileKind::TutorialMap)
      variant = 10 + d.number;
    else
      continue;
    if (d.kind == DataFileKind::EnemyMap && HasWaveFile(d.number)) {
      EnemyMapGrid grid;
      ok = ReadWaveFile(d.number, grid) && WriteAsset(root, d.file, EncodeEnemyMap(grid)) && ok;
      continue;
    }
    ok = WriteAsset(root, d.file, EncodeEnemyMap(PlaceholderEnemyMap(variant))) && ok;
  }
  return ok;
}

}  // namespace assetgen
