#pragma once
// Area 3's enemy factory: what each id of the enemy map makes, one row an
// id (EnemyFactoryArea03.cpp). Id 6 is the map's mid-boss, which places
// itself wherever its cell lies; every other id makes nothing.
#include <span>

#include "game/areas/common/FactoryTable.h"
#include "game/areas/contract/Spawning.h"

class EnemyFactoryArea03 final : public CTableFactory {
 public:
  EnemyFactoryArea03();
};

// The table itself, for its test.
std::span<const FactoryRow> Area03FactoryRows();

EnemyFactory* MakeEnemyFactoryArea03();
