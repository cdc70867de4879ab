#include "game/areas/area3/enemies/EnemyFactoryArea03.h"

#include "game/areas/area3/midboss/GEnemyMB03.h"

namespace {

constexpr EnemyMaker kMapMidBoss = &MakeGEnemyMB03;

constexpr FactoryRow kRows[] = {
    {6, kMapMidBoss, 0},  // the map's mid-boss, wherever its cell lies
};

}  // namespace

EnemyFactoryArea03::EnemyFactoryArea03() : CTableFactory(kRows) {}

std::span<const FactoryRow> Area03FactoryRows() { return kRows; }

EnemyFactory* MakeEnemyFactoryArea03() { return new EnemyFactoryArea03; }
