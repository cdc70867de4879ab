#pragma once
// An area's real map (the generator's, from the area's wave file) spawned
// through the area's real factory, with every spawn noted: the id, its
// place on the map and what it made. For tests that play a stretch of the
// map, such as an extra wave and what earns it.
//
//   GameHarness game({.area = 3, .enemyFactory = &area_test::MakeNotingFactory<&MakeEnemyFactoryArea03, &KindOf>});
//   ASSERT_TRUE(area_test::PlayMapFrom(game, 3, 920));  // row 920 has just spawned
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/ObjectRef.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tools/assetgen/MapWriter.h"

namespace area_test {

struct Spawn {
  int32_t id, row, column;
  ObjectRef<> made;  // what the id made, while it lives
  bool madeSomething;
  int32_t kind;  // what it made, as the kind reader saw it on its making (-1: none, or not the class read)
};

// A kind reader: the made object's kind if it is of the class the test reads.
using KindReader = int32_t (*)(const CEnemyGlobal* made);

// The spawns noted since the last Clear, in the order the spawner made them.
inline std::vector<Spawn>& Spawns() {
  static std::vector<Spawn> spawns;
  return spawns;
}

// The area's own factory, noting each call. The spawner makes one for each
// cell it spawns.
template <EnemyFactory* (*MakeAreaFactory)(), KindReader ReadKind>
class NotingFactory final : public EnemyFactory {
 public:
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override {
    CEnemyGlobal* made = area_->CreateEnemy(typeId, column);
    Spawns().push_back(
        {typeId, gEnemyMapRow, column, ObjectRef<>(made), made != nullptr, made != nullptr ? ReadKind(made) : -1});
    return made;
  }

 private:
  std::unique_ptr<EnemyFactory> area_{MakeAreaFactory()};
};
template <EnemyFactory* (*MakeAreaFactory)(), KindReader ReadKind>
EnemyFactory* MakeNotingFactory() {
  return new NotingFactory<MakeAreaFactory, ReadKind>;
}

// The generated map of the area over the game's grid; no spawns noted yet.
inline testing::AssertionResult LoadGeneratedMap(int area) {
  assetgen::EnemyMapGrid grid;
  std::string error;
  if (!assetgen::AreaEnemyMap(area, grid, error)) return testing::AssertionFailure() << error;
  for (int row = 0; row < kEnemyMapRows; ++row)
    for (int column = 0; column < kEnemyMapColumns; ++column) gEnemyMap[row][column] = grid.at(row, column);
  Spawns().clear();
  return testing::AssertionSuccess();
}

// The spawner goes on from `row`: it is the next row spawned.
inline void ScrollMapTo(int32_t row) {
  gEnemyMapRow = row + 1;
  gEnemyMapScroll = 0;
  gMapScrollEnabled = 1;
}

// The game on area N's generated map with the extra wave shut, played on
// to the frame the spawner makes `row`.
inline testing::AssertionResult PlayMapFrom(harness::GameHarness& game, int area, int32_t row) {
  if (auto loaded = LoadGeneratedMap(area); !loaded) return loaded;
  gExtraWave = 0;
  ScrollMapTo(row);
  return harness::StepUntil(
      game, [row] { return gEnemyMapRow == row; }, 40);
}

// The cells of the map with ids from `first` to `last` in rows `from` down
// to `to`.
inline size_t CellsOnMap(int32_t first, int32_t last, int32_t from, int32_t to) {
  size_t cells = 0;
  for (int32_t row = to; row <= from; ++row)
    for (int32_t column = 0; column < kEnemyMapSpawnColumns; ++column)
      cells += gEnemyMap[row][column] >= first && gEnemyMap[row][column] <= last ? 1 : 0;
  return cells;
}

// Follows what the spawns of the ids from `firstId` up made, frame by
// frame: whether each came into the play field, and how far it flew from
// where it was first seen.
class SpawnFlights {
 public:
  explicit SpawnFlights(int32_t firstId) : firstId_(firstId) {}

  // After every frame.
  void Follow() {
    size_t i = 0;
    for (const Spawn& s : Spawns()) {
      if (s.id < firstId_) continue;
      if (flights_.size() <= i) flights_.push_back({s.made ? s.made->GetPosition() : plat::Vector3{}});
      Flight& f = flights_[i++];
      if (const CEnemyGlobal* e = s.made.Live()) {
        const plat::Vector3 at = e->GetPosition();
        f.inField = f.inField || (std::fabs(at.x) < 11.5f && std::fabs(at.z) < 8.5f);
        f.farthest = std::max(f.farthest, std::hypot(at.x - f.from.x, at.z - f.from.z));
      }
    }
  }

  // Plays on, following, until the spawner has made `lastRow` (at most
  // `budget` frames), and 200 frames more for what it made to fly;
  // `beforeFrame` runs before each frame.
  testing::AssertionResult PlayTo(harness::GameHarness& game, int32_t lastRow, int64_t budget,
                                  const std::function<void()>& beforeFrame = nullptr) {
    for (int64_t frame = 0; frame < budget && gEnemyMapRow > lastRow; ++frame) {
      if (beforeFrame) beforeFrame();
      game.Step();
      Follow();
    }
    if (gEnemyMapRow != lastRow) return testing::AssertionFailure() << "the map stands at row " << gEnemyMapRow;
    for (int frame = 0; frame < 200; ++frame) {
      game.Step();
      Follow();
    }
    return testing::AssertionSuccess();
  }

  // Each followed spawn made something exactly when `made`; then the kind
  // `kinds` gives its id, and it flew into the field and more than 5 units
  // on. `cells`: how many the map holds, each spawned once.
  void Expect(bool made, size_t cells, const std::map<int32_t, int32_t>& kinds) const {
    size_t i = 0;
    for (const Spawn& s : Spawns()) {
      if (s.id < firstId_) continue;
      SCOPED_TRACE("id " + std::to_string(s.id) + " at row " + std::to_string(s.row) + " column " +
                   std::to_string(s.column));
      ASSERT_LT(i, flights_.size()) << "followed from its frame";
      const Flight& f = flights_[i++];
      EXPECT_EQ(s.madeSomething, made);
      if (!made) continue;
      ASSERT_EQ(kinds.count(s.id), 1u);
      EXPECT_EQ(s.kind, kinds.at(s.id));
      EXPECT_TRUE(f.inField) << "it flew into the field";
      EXPECT_GT(f.farthest, 5.0f) << "and on";
    }
    EXPECT_EQ(i, cells) << "the spawner passes every cell once";
  }

 private:
  struct Flight {
    plat::Vector3 from;
    bool inField = false;
    float farthest = 0.0f;
  };
  int32_t firstId_;
  std::vector<Flight> flights_;
};

}  // namespace area_test
