#include "tools/assetgen/MapWriter.h"

#include <algorithm>
#include <iterator>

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

enum Formation : int {
  kLine = 0,         // a line across the field
  kVee = 1,          // a V behind a leader in the middle
  kStreamLeft = 2,   // a stream down the left
  kClosingIn = 3,    // two diagonals closing in from the sides
  kStreamRight = 4,  // a stream down the right
  kLongStream = 5,   // eight in a row down the middle: a chain to follow
  kPair = 6,         // two side by side near the middle
  kSingle = 7,       // one in the middle
};

const std::vector<FormationCell>& FormationCells(int kind) {
  static const std::vector<FormationCell> kFormations[] = {
      {{0, 7}, {0, 11}, {0, 15}, {0, 19}, {0, 23}},
      {{0, 15}, {1, 12}, {1, 18}, {2, 9}, {2, 21}},
      {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}},
      {{0, 6}, {0, 24}, {1, 9}, {1, 21}, {2, 12}, {2, 18}},
      {{0, 22}, {1, 22}, {2, 22}, {3, 22}, {4, 22}},
      {{0, 15}, {1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}, {6, 15}, {7, 15}},
      {{0, 13}, {0, 17}},
      {{0, 15}},
  };
  return kFormations[static_cast<size_t>(kind) % std::size(kFormations)];
}

void PlaceFormation(EnemyMapGrid& grid, int kind, int leadRow, int16_t id) {
  for (const FormationCell& c : FormationCells(kind)) {
    const int row = leadRow - c.rowDelay;
    if (row >= 1 && c.column < kEnemyMapSpawnColumns) grid.at(row, c.column) = id;
  }
}

// Area 1's enemy ids (its factory's table) that the tutorial uses.
enum Area1Enemy : int16_t {
  kDivingFighter = 1,
  kDivingFighterB = 2,
  kFromBelow = 3,
  kFromBelowB = 4,
  kWeaver = 7,
  kMedium = 11,
  kMediumB = 12,
};

// One wave of a section: the frame of the section it arrives at (the map
// scrolls a row every 16 frames from the last row), its formation and enemy.
struct TutorialWave {
  int frame;
  int formation;
  int16_t id;
};

// Each section's captions change every 720 frames; the waves follow them.
const std::vector<TutorialWave>& TutorialWaves(int section) {
  static const std::vector<TutorialWave> kWaves[3] = {
      // Section 1, the fighter.
      {{360, kVee, kDivingFighter},    // enemies come from the top
       {760, kLine, kDivingFighterB},  // fire; small enemies fall to a few hits
       {900, kLine, kDivingFighter},
       {1040, kVee, kDivingFighterB},
       {1180, kLine, kDivingFighter},
       {1480, kClosingIn, kWeaver},  // homing lasers: many targets at once
       {1640, kClosingIn, kWeaver},
       {1800, kVee, kWeaver},
       {2200, kLongStream, kDivingFighterB},  // a chain
       {2500, kStreamLeft, kDivingFighter},
       {2620, kStreamRight, kDivingFighter},
       {2900, kVee, kDivingFighter},  // enemy bullets and hits
       {3100, kVee, kDivingFighterB},
       {3300, kLine, kDivingFighterB},
       {3650, kClosingIn, kDivingFighter},  // the score
       {3900, kClosingIn, kDivingFighterB},
       {4340, kSingle, kMedium},  // larger enemies and their items
       {4700, kPair, kMedium},
       {5100, kLine, kDivingFighter}},
      // Section 2, the armoured form.
      {{200, kPair, kFromBelow},  // close in: the armoured form's reach
       {420, kVee, kDivingFighter},
       {800, kClosingIn, kDivingFighter},  // the saber
       {1000, kClosingIn, kDivingFighterB},
       {1200, kPair, kDivingFighterB},
       {1500, kSingle, kMedium},  // the buster rifle
       {1800, kSingle, kMediumB},
       {2200, kLine, kDivingFighter},  // switching forms
       {2400, kPair, kFromBelowB}},
      // Section 3, scoring.
      {{200, kLongStream, kDivingFighterB},  // chains
       {500, kLongStream, kDivingFighter},
       {800, kPair, kDivingFighter},  // the multiplier
       {950, kClosingIn, kDivingFighterB},
       {1100, kClosingIn, kWeaver},
       {1500, kSingle, kMedium},  // the bar, hits, bullet-clearing spheres
       {1800, kPair, kDivingFighter},
       {2200, kStreamLeft, kDivingFighterB},  // bosses and areas
       {2300, kStreamRight, kDivingFighterB},
       {2900, kLine, kDivingFighterB},
       {3100, kVee, kDivingFighter},
       {3700, kSingle, kMediumB},       // rankings and replays
       {4400, kLine, kDivingFighter}},  // good luck
  };
  return kWaves[std::clamp(section, 1, 3) - 1];
}

constexpr int kFramesPerRow = 16;

}  // namespace

std::vector<uint8_t> EncodeEnemyMap(const EnemyMapGrid& grid) {
  std::vector<uint8_t> out;
  out.reserve(kEnemyMapFileSize);
  PutI16(out, 0);
  PutI16(out, 0);
  for (int16_t cell : grid.cells) PutI16(out, cell);
  return out;
}

EnemyMapGrid PlaceholderEnemyMap(int area) {
  EnemyMapGrid grid;
  // About six seconds of calm before the first wave, then one formation every
  // 12 rows (3.2 s).
  int wave = 0;
  for (int lead = kEnemyMapRows - 1 - 24; lead >= 8; lead -= 12, ++wave) {
    const auto id = static_cast<int16_t>(1 + (wave + area) % 4);
    PlaceFormation(grid, (wave + area) % 5, lead, id);
  }
  return grid;
}

EnemyMapGrid TutorialEnemyMap(int section) {
  EnemyMapGrid grid;
  for (const TutorialWave& w : TutorialWaves(section))
    PlaceFormation(grid, w.formation, kEnemyMapRows - 1 - w.frame / kFramesPerRow, w.id);
  return grid;
}

int TutorialLastWaveFrame(int section) {
  int last = 0;
  for (const TutorialWave& w : TutorialWaves(section)) {
    for (const FormationCell& c : FormationCells(w.formation))
      last = std::max(last, (w.frame / kFramesPerRow + c.rowDelay) * kFramesPerRow);
  }
  return last;
}

bool WriteEnemyMaps(const std::string& root) {
  bool ok = true;
  for (const DataFileAsset& d : GameAssetManifest().dataFiles) {
    if (d.kind == DataFileKind::EnemyMap) {
      ok = WriteAsset(root, d.file, EncodeEnemyMap(PlaceholderEnemyMap(d.number))) && ok;
    } else if (d.kind == DataFileKind::TutorialMap) {
      ok = WriteAsset(root, d.file, EncodeEnemyMap(TutorialEnemyMap(d.number))) && ok;
    }
  }
  return ok;
}

}  // namespace assetgen
