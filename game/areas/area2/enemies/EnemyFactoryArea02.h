#pragma once
// Area 2's enemy factory: what each id of the enemy map makes, one row an
// id (EnemyFactoryArea02.cpp). Ids 1 to 22 name a class and its variant (16
// makes nothing); ids 50 to 55 make the extra wave's small enemies while
// gExtraWave is exactly 1 (the mid-boss raises it once its first gunship
// has burnt out); every other id, negative ones included, makes nothing.
// Enemies that enter from the top edge take the column as their x (column
// - 15), those from a side edge as their z (15 - column); the mid-boss and
// the armoured carrier place themselves.
#include <span>

#include "game/areas/common/FactoryTable.h"
#include "game/areas/contract/Spawning.h"

class EnemyFactoryArea02 final : public CTableFactory {
 public:
  EnemyFactoryArea02();
};

// The table itself, for its test.
std::span<const FactoryRow> Area02FactoryRows();

EnemyFactory* MakeEnemyFactoryArea02();
