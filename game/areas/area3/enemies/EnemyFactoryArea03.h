#pragma once
// Area 3's enemy factory: what each id of the enemy map makes, one row an
// id (EnemyFactoryArea03.cpp). Ids 1 to 25 make the area's enemies
// (GEnemyA03S01.h) but id 6, the map's mid-boss, which places itself
// wherever its cell lies; ids 50 to 53 make the extra wave's fighters while
// gExtraWave is exactly 1 (a wave controller's whole wave shot down, or the
// battleship's last blast, raise it); every other id makes nothing.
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
