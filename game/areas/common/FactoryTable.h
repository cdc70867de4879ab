#pragma once
// An area's enemy factory as one table of rows: for each id of the enemy
// map, what it makes (the class's make function), the variant it passes,
// and whether the id belongs to the extra wave, which makes its enemies
// only while gExtraWave is exactly 1 (a mid-boss raises it). An id without
// a row makes nothing.
//
//   constexpr FactoryRow kRows[] = {
//       {1, &MakeGEnemyA02S01, 0},         // swerving gunship: a burst of pairs straight down
//       {11, &MakeGEnemyBM02, 0},          // the mid-boss, wherever its cell lies
//       {50, &MakeGEnemyA02S01, 0, true},  // the extra wave's swerving gunship
//   };
//   EnemyFactoryArea02::EnemyFactoryArea02() : CTableFactory(kRows) {}
//
// A make function takes the variant and the map column (most enemies come
// in at x = column - 15, z = 15; a class that places itself ignores the
// column) and returns the new object, or null.
#include <cstdint>
#include <span>

#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

using EnemyMaker = CEnemyGlobal* (*)(int32_t variant, int32_t column);

struct FactoryRow {
  int32_t id = 0;
  EnemyMaker make = nullptr;
  int32_t variant = 0;
  bool extraWaveOnly = false;
};

// The row that makes an id, given whether the extra wave is on; null when
// the id makes nothing.
const FactoryRow* FindFactoryRow(std::span<const FactoryRow> rows, int32_t id, bool extraWave);

// The factory of an area: each area's own class (EnemyFactoryArea01, ...)
// derives from it with its table.
class CTableFactory : public EnemyFactory {
 public:
  explicit CTableFactory(std::span<const FactoryRow> rows) : rows_(rows) {}
  // Null for an id that makes nothing.
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override;
  std::span<const FactoryRow> Rows() const { return rows_; }

 private:
  std::span<const FactoryRow> rows_;
};
