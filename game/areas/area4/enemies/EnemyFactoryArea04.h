#pragma once
// Area 4's enemy factory: what each id of the enemy map makes. Ids not in
// its table make nothing; the extra wave's ids only while gExtraWave is
// exactly 1.
#include "game/areas/common/FactoryTable.h"

class EnemyFactoryArea04 final : public CTableFactory {
 public:
  EnemyFactoryArea04();
};

EnemyFactory* MakeEnemyFactoryArea04();
