#pragma once
// Area 5's enemy factory: what each id of the enemy map makes, one row an
// id (EnemyFactoryArea05.cpp). Every enemy of the area is a GEnemyA05S01:
// ids 1 to 6 its kinds 0 to 5 (the fighters, the pod carrier, the heavy
// carrier); ids 50 to 53 the fighters again, only while gExtraWave is
// exactly 1 (a destroyed heavy carrier raises it). Every other id makes
// nothing.
#include <span>

#include "game/areas/common/FactoryTable.h"
#include "game/areas/contract/Spawning.h"

class EnemyFactoryArea05 final : public CTableFactory {
 public:
  EnemyFactoryArea05();
};

// The table itself, for its test.
std::span<const FactoryRow> Area05FactoryRows();

EnemyFactory* MakeEnemyFactoryArea05();
