#pragma once
// Area 4's enemy factory: what each id of the enemy map makes. Ids 1 to 34
// name an ordinary or a medium enemy (13 to 21) and its kind, or the
// satellite cannon (22); ids 50 to 61 the extra wave's, made only while
// gExtraWave is exactly 1 (56 makes nothing); every other id, negative ones
// included, makes nothing. Enemies take the column as their x from the top
// or bottom edge (column - 15), as their z from a side edge (15 - column);
// the ring spawner, the convoy caller and the satellite place themselves.
#include "game/areas/common/FactoryTable.h"

class EnemyFactoryArea04 final : public CTableFactory {
 public:
  EnemyFactoryArea04();
};

// The table itself, for its test.
std::span<const FactoryRow> Area04FactoryRows();

EnemyFactory* MakeEnemyFactoryArea04();
