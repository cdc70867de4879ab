#pragma once
// Area 2's enemy factory: what each id of the enemy map makes. Ids 1 to 22
// name a class and its variant (16 makes nothing); ids 50 to 55 make the
// extra wave's small enemies while gExtraWave is exactly 1 (the mid-boss
// raises it once its first gunship has burnt out); every other id, negative
// ones included, makes nothing. Enemies that enter from the top edge take
// the column as their x (column - 15), those from a side edge as their z
// (15 - column); the mid-boss and the armoured carrier place themselves.
#include <cstdint>

#include "game/areas/AreaContract.h"

enum class Area02Enemy : int32_t {
  kNone,
  kSmall,        // GEnemyA02S01
  kMedium,       // GEnemyA02M01
  kArea1Medium,  // GEnemyM001, area 1's medium enemy
  kMidBoss,      // GEnemyBM02
};

struct Area02EnemyEntry {
  Area02Enemy what = Area02Enemy::kNone;
  int32_t variant = 0;
};

// The entry an id names, given the extra-wave flag.
Area02EnemyEntry FindArea02Enemy(int32_t typeId, bool extraWave);

class EnemyFactoryArea02 final : public EnemyFactory {
 public:
  // Null for an id that makes nothing.
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override;
};

EnemyFactory* MakeEnemyFactoryArea02();
