#include "game/areas/area4/enemies/EnemyFactoryArea04.h"

// The area's enemies join the table as they are built; until then the map
// makes nothing and the stage plays on its own.
EnemyFactoryArea04::EnemyFactoryArea04() : CTableFactory({}) {}

EnemyFactory* MakeEnemyFactoryArea04() { return new EnemyFactoryArea04; }
