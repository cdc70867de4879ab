#pragma once
// Area 1's enemy factory: what each id of the enemy map makes, one row an
// id (EnemyFactoryArea01.cpp). Ids 1 to 36 name a class and its variant;
// ids 50 to 59 make the extra wave's enemies while gExtraWave is 1 (the
// mid-boss raises it when it is destroyed); every other id makes nothing.
// The new enemy takes the map column as its x (column - 15), except the
// mid-boss, which places itself.
#include <span>

#include "game/areas/common/FactoryTable.h"
#include "game/areas/contract/Objects.h"

class EnemyFactoryArea01 final : public CTableFactory {
 public:
  EnemyFactoryArea01();
};

// The table itself, for its test.
std::span<const FactoryRow> Area01FactoryRows();

EnemyFactory* MakeEnemyFactoryArea01();
