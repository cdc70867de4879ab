#pragma once
// Area 1's enemy factory: what each id of the enemy map makes. Ids 1 to 36
// name a class and its variant; ids 50 to 59 make the extra wave's enemies
// while gExtraWave is 1 (the mid-boss raises it when it is destroyed); every
// other id makes nothing. The new enemy takes the map column as its x
// (column - 15), except the mid-boss, which places itself.
#include <cstdint>

#include "game/areas/AreaContract.h"

enum class Area01Enemy : int32_t {
  kNone,
  kSmall,          // GEnemyS001
  kMedium,         // GEnemyM001
  kSmallCraft,     // GEnemyS002
  kTurretCarrier,  // CEM002
  kMidBoss,        // GEnemyBM01
};

struct Area01EnemyEntry {
  Area01Enemy what = Area01Enemy::kNone;
  int32_t variant = 0;
};

// The entry an id names, given the extra-wave flag.
Area01EnemyEntry FindArea01Enemy(int32_t typeId, bool extraWave);

class EnemyFactoryArea01 final : public EnemyFactory {
 public:
  // Null for an id that makes nothing.
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override;
};

EnemyFactory* MakeEnemyFactoryArea01();
