#include "game/scenes/EnemyMap.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"

int16_t gEnemyMap[kEnemyMapRows][kEnemyMapColumns] = {};
int32_t gEnemyMapScroll = 0;
int32_t gEnemyMapRow = kEnemyMapRows;
int32_t gEnemySpawnerOn = 0;

namespace {

constexpr int32_t kScrollPerFrame = 512;
constexpr int32_t kScrollPerRow = 8192;

// By area scene; null until the scene makers set them.
const char* gAreaMapFiles[kSceneArea1 + kAreaCount] = {};

constexpr const char* kTutorialMapFiles[] = {"map\\section1.dat", "map\\section2.dat", "map\\section3.dat"};

void SpawnRow(int32_t row) {
  for (int32_t column = 0; column < kEnemyMapSpawnColumns; ++column) {
    const int32_t cell = gEnemyMap[row][column];
    // Signed: a negative cell is passed on like any id.
    if (cell == 0 || cell >= 1024) continue;
    EnemyFactory* factory = CreateEnemyFactory();
    if (factory == nullptr) continue;
    factory->CreateEnemy(cell, column);
    delete factory;
  }
}

}  // namespace

void SetAreaMapFile(int32_t scene, const char* fileName) {
  if (IsAreaScene(scene)) gAreaMapFiles[scene] = fileName;
}

const char* SceneMapFile(int32_t scene) {
  const char* file = gAreaMapFiles[IsAreaScene(scene) ? scene : kSceneArea1];
  return file != nullptr ? file : "";
}

const char* TutorialMapFile(int32_t section) {
  constexpr int32_t kSections = static_cast<int32_t>(std::size(kTutorialMapFiles));
  return section >= 0 && section < kSections ? kTutorialMapFiles[section] : "";
}

int LoadEnemyMap(const char* fileName) {
  std::string path;
  zet::MakeProgramPath(path, fileName);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    zet::WriteLogF("Load Mapdata\tFailed;\t\tFILENAME: %s", fileName);
    return 0;
  }
  unsigned char header[4];
  const size_t headerRead = std::fread(header, 1, sizeof header, file);
  static unsigned char bytes[sizeof gEnemyMap];
  const size_t count = headerRead == sizeof header ? std::fread(bytes, 1, sizeof bytes, file) : 0;
  std::fclose(file);
  // Byte by byte, little-endian, so that a file cut inside a cell still
  // fills what it holds.
  auto* cells = &gEnemyMap[0][0];
  for (size_t i = 0; i < count; ++i) {
    const int shift = (i % 2) * 8;
    const auto old = static_cast<uint16_t>(cells[i / 2]);
    cells[i / 2] = static_cast<int16_t>((old & ~(0xFF << shift)) | (bytes[i] << shift));
  }
  zet::WriteLogF("Load Mapdata\tSuccessful;\tFILENAME: %s", fileName);
  return 1;
}

void ResetEnemyMap() {
  for (auto& row : gEnemyMap)
    for (int16_t& cell : row) cell = 0;
  gEnemyMapScroll = 0;
  gEnemyMapRow = kEnemyMapRows;
  gEnemySpawnerOn = 0;
}

int32_t GetEnemyMapCell(int32_t row, int32_t column) {
  if (row < 0 || row >= kEnemyMapRows || column < 0 || column >= kEnemyMapColumns) return 0;
  return gEnemyMap[row][column];
}

void UpdateEnemySpawner() {
  if (gEnemySpawnerOn == 0 || gPause != 0 || gHitStop > 0) return;
  if (gMapScrollEnabled != 1) return;
  gEnemyMapScroll += kScrollPerFrame;
  if (gEnemyMapScroll > kScrollPerRow) {
    // Row 0 is the end: it is spawned again every 16 frames from then on.
    if (gEnemyMapRow > 0) --gEnemyMapRow;
    gEnemyMapScroll -= kScrollPerRow;
    if (gEnemyMapRow < kEnemyMapRows) SpawnRow(gEnemyMapRow);
  }
}
