#include "game/areas/area1/enemies/EnemyFactoryArea01.h"

#include "game/areas/area1/enemies/CEM002.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/area1/midboss/GEnemyBM01.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/areas/contract/Objects.h"

namespace {

constexpr EnemyMaker kSmall = &MakeGEnemyS001;
constexpr EnemyMaker kMedium = &MakeGEnemyM001;
constexpr EnemyMaker kSmallCraft = &MakeGEnemyS002;
constexpr EnemyMaker kTurretCarrier = &MakeCEM002;
constexpr EnemyMaker kMidBoss = &MakeGEnemyBM01;
constexpr bool kExtraWave = true;

// Ids 13, 18, 20 and 21 make nothing.
constexpr FactoryRow kRows[] = {
    {1, kSmall, 1},           // diving fighter
    {2, kSmall, 2},           // weaving fighter
    {3, kSmall, 3},           // riser from below, to the upper line
    {4, kSmall, 4},           // riser from below, to the lower line
    {5, kSmall, 5},           // side entrant from the left; the column gives its height
    {6, kSmall, 6},           // side entrant from the right
    {7, kSmall, 7},           // homing interceptor
    {8, kSmall, 8},           // sits above the top edge
    {9, kSmall, 9},           // diving interceptor
    {10, kSmall, 10},         // sits above the top edge
    {11, kMedium, 1},         // gunship from below the plane
    {12, kMedium, 2},         // gunship from above the plane
    {14, kTurretCarrier, 2},  // turret carrier from the top
    {15, kTurretCarrier, 0},  // turret carrier from the left; the column gives its height
    {16, kTurretCarrier, 1},  // turret carrier from the right
    {17, kMedium, 4},         // armed platform
    {19, kSmallCraft, 4},     // unarmed platform with a twin gun
    {22, kSmallCraft, 1},     // tumbling craft, straight down
    {23, kMedium, 9},         // armoured platform
    {24, kMedium, 11},        // drone pod that releases craft
    {25, kSmallCraft, 7},     // tumbling craft, towards the ship's x
    {26, kSmallCraft, 8},     // tumbling craft, away from the ship's x
    {27, kMidBoss, 0},        // the mid-boss, wherever its cell lies
    {28, kMedium, 12},        // drone pod
    {29, kMedium, 13},        // carrier with docked craft
    {30, kSmall, 11},         // hovering gunship, line 2, sturdy
    {31, kSmall, 12},         // hovering gunship, line 4
    {32, kSmall, 13},         // hovering gunship, line 6
    {33, kMedium, 17},        // rock
    {34, kMedium, 18},        // gunship that dives and fires up the field
    {35, kMedium, 19},        // gunship that sweeps across
    {36, kSmall, 14},         // launcher of allied craft
    // The extra wave.
    {50, kMedium, 2, kExtraWave},         // gunship from above the plane
    {51, kSmall, 3, kExtraWave},          // riser, upper line
    {52, kSmall, 4, kExtraWave},          // riser, lower line
    {53, kMedium, 4, kExtraWave},         // armed platform
    {54, kSmall, 7, kExtraWave},          // homing interceptor
    {55, kSmall, 2, kExtraWave},          // weaving fighter
    {56, kTurretCarrier, 2, kExtraWave},  // turret carrier from the top
    {57, kSmall, 5, kExtraWave},          // side entrant from the left
    {58, kSmall, 6, kExtraWave},          // side entrant from the right
    {59, kMedium, 19, kExtraWave},        // gunship that sweeps across
};

}  // namespace

EnemyFactoryArea01::EnemyFactoryArea01() : CTableFactory(kRows) {}

std::span<const FactoryRow> Area01FactoryRows() { return kRows; }

EnemyFactory* MakeEnemyFactoryArea01() { return new EnemyFactoryArea01; }
