#include "game/areas/area3/enemies/EnemyFactoryArea03.h"

#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"

namespace {

using K = GEnemyA03S01;

constexpr EnemyMaker kEnemy = &MakeGEnemyA03S01;
constexpr EnemyMaker kEnemyAtColumnZero = &MakeGEnemyA03S01AtColumnZero;
constexpr EnemyMaker kMapMidBoss = &MakeGEnemyMB03;
constexpr bool kExtraWave = true;

constexpr FactoryRow kRows[] = {
    {1, kEnemy, K::kFormationRising},          // a gunship and six fighters up from below
    {2, kEnemy, K::kFormationToLeft},          // the same, sliding to the left
    {3, kEnemy, K::kFormationToRight},         // the same, sliding to the right
    {4, kEnemy, K::kFighterFromAbove},         // small fighter diving in to z 6
    {5, kEnemy, K::kFighterFromAboveFar},      // small fighter diving in to z 9
    {6, kMapMidBoss, 0},                       // the map's mid-boss, wherever its cell lies
    {7, kEnemyAtColumnZero, K::kDiverWave},    // five station gunships firing down the field
    {8, kEnemyAtColumnZero, K::kClimberWave},  // five firing up it
    {9, kEnemyAtColumnZero, K::kCrosserWave},  // five firing across it
    {10, kEnemy, K::kCirclerWave},             // eight circling the middle
    {11, kEnemy, K::kSwervingFighter},         // swerving fighter
    {12, kEnemy, K::kSwervingFighterFast},     // swerving fighter, a little faster
    {13, kEnemy, K::kBattleshipFromLeft},      // the battleship from the left (places itself)
    {14, kEnemy, K::kBattleshipFromRight},     // the battleship from the right
    {15, kEnemy, K::kHeavyGunship},            // the heavy gunship
    {16, kEnemy, K::kSideRaiderFromLeft},      // side raider from the left; the column gives its z
    {17, kEnemy, K::kSideRaiderFromRight},     // side raider from the right
    {18, kEnemy, K::kSideRaiderLowFromLeft},   // side raider from the left, from below the field
    {19, kEnemy, K::kSideRaiderLowFromRight},  // side raider from the right, from below
    {20, kEnemy, K::kRedFighter},              // red fighter: missiles and two fans
    {21, kEnemy, K::kFighter},                 // fighter: one aimed pair
    {22, kEnemy, K::kCrossingGunshipToRight},  // gunship crossing to the right; the column gives its z
    {23, kEnemy, K::kCrossingGunshipToLeft},   // gunship crossing to the left
    {24, kEnemy, K::kFighterFromBelow},        // small fighter climbing in to z 3
    {25, kEnemy, K::kFighterFromBelowNear},    // small fighter climbing in to z 0
    // The extra wave.
    {50, kEnemy, K::kSwervingFighter, kExtraWave},   // swerving fighter
    {51, kEnemy, K::kFighterFromAbove, kExtraWave},  // small fighter diving in to z 6
    {52, kEnemy, K::kFighterFromAboveFar, kExtraWave},
    {53, kEnemy, K::kSwervingFighterFast, kExtraWave},
};

}  // namespace

EnemyFactoryArea03::EnemyFactoryArea03() : CTableFactory(kRows) {}

std::span<const FactoryRow> Area03FactoryRows() { return kRows; }

EnemyFactory* MakeEnemyFactoryArea03() { return new EnemyFactoryArea03; }
