#include "game/areas/area5/enemies/EnemyFactoryArea05.h"

#include "game/areas/area5/enemies/GEnemyA05S01.h"

namespace {

using K = GEnemyA05S01;
constexpr EnemyMaker kEnemy = &MakeGEnemyA05S01;
constexpr bool kExtraWave = true;

constexpr FactoryRow kRows[] = {
    {1, kEnemy, K::kFighterTop},     // fighter from the top: a fan at the ship
    {2, kEnemy, K::kFighterLeft},    // fighter from the left; the column gives its z
    {3, kEnemy, K::kFighterRight},   // fighter from the right
    {4, kEnemy, K::kFighterBehind},  // fighter from behind the ship, marked, never firing
    {5, kEnemy, K::kPodCarrier},     // pod carrier: pods and aimed pairs
    {6, kEnemy, K::kHeavyCarrier},   // heavy carrier: its destruction opens the extra wave
    // The extra wave.
    {50, kEnemy, K::kFighterTop, kExtraWave},
    {51, kEnemy, K::kFighterLeft, kExtraWave},
    {52, kEnemy, K::kFighterRight, kExtraWave},
    {53, kEnemy, K::kFighterBehind, kExtraWave},
};

}  // namespace

EnemyFactoryArea05::EnemyFactoryArea05() : CTableFactory(kRows) {}

std::span<const FactoryRow> Area05FactoryRows() { return kRows; }

EnemyFactory* MakeEnemyFactoryArea05() { return new EnemyFactoryArea05; }
