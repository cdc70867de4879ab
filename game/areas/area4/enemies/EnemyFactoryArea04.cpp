#include "game/areas/area4/enemies/EnemyFactoryArea04.h"

#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"

namespace {

using K = GEnemyA04S01;
using M = GEnemyA04M01;
using E = GEnemyA04E01;
constexpr EnemyMaker kOrdinary = &MakeGEnemyA04S01;
constexpr EnemyMaker kMedium = &MakeGEnemyA04M01;
constexpr EnemyMaker kEvent = &MakeGEnemyA04E01;

constexpr FactoryRow kRows[] = {
    {1, kOrdinary, K::kFlierFromTop},           // steering flier from the top
    {2, kOrdinary, K::kFlierFromLeft},          // steering flier from the left (the column gives its z)
    {3, kOrdinary, K::kFlierFromRight},         // steering flier from the right
    {4, kOrdinary, 4},                          // ground units rising from below, drifting in
    {5, kOrdinary, 5},                          //
    {6, kOrdinary, 6},                          //
    {7, kOrdinary, 7},                          // ground units rising toward the middle
    {8, kOrdinary, 8},                          //
    {9, kOrdinary, 9},                          //
    {10, kOrdinary, 10},                        // ground units rising straight
    {11, kOrdinary, 11},                        //
    {12, kOrdinary, 12},                        //
    {13, kMedium, M::kMissileCarrier},          // the missile carrier
    {14, kMedium, M::kMarker},                  // markers: nothing moves them
    {15, kMedium, M::kMarkerB},                 //
    {16, kMedium, M::kBatteryCarrierLock},      // the battery carrier that holds the extra wave shut
    {17, kMedium, M::kBatteryCarrier},          // battery carriers
    {18, kMedium, M::kBatteryCarrierB},         //
    {19, kMedium, M::kIdleCarrier},             // a battery carrier's body that nothing moves
    {20, kMedium, M::kRisingGunship},           // the rising gunship, from below behind the ship
    {21, kMedium, M::kConvoyCaller},            // the convoy of three heavy tanks; it opens the extra wave
    {22, kEvent, E::kSatellite},                // the satellite cannon, wherever its cell lies
    {23, kOrdinary, K::kRingSpawner},           // the ring of 33 fliers, wherever its cell lies
    {24, kOrdinary, K::kSpinnerFromTop},        // spinning fliers: top, left, right, bottom
    {25, kOrdinary, K::kSpinnerFromLeft},       //
    {26, kOrdinary, K::kSpinnerFromRight},      //
    {27, kOrdinary, K::kSpinnerFromBottom},     //
    {28, kOrdinary, 13},                        // ground units from the left, faster by kind
    {29, kOrdinary, 14},                        //
    {30, kOrdinary, 15},                        //
    {31, kOrdinary, 16},                        // ground units from the right
    {32, kOrdinary, 17},                        //
    {33, kOrdinary, 18},                        //
    {34, kOrdinary, K::kTankFromTop},           // a tank from the top, straight
    {50, kOrdinary, K::kTankFromTop, true},     // the extra wave: tanks from the top ...
    {51, kOrdinary, 25, true},                  //
    {52, kOrdinary, 26, true},                  //
    {53, kOrdinary, K::kTankFromBottom, true},  // ... and from the bottom
    {54, kOrdinary, 28, true},                  //
    {55, kOrdinary, 29, true},                  //
    {57, kOrdinary, K::kLaserFlier, true},      // the laser flier
    {58, kOrdinary, K::kWalker, true},          // the walker
    {59, kOrdinary, K::kFlierFromTop, true},    // steering fliers
    {60, kOrdinary, K::kFlierFromLeft, true},   //
    {61, kOrdinary, K::kFlierFromRight, true},  //
};

}  // namespace

EnemyFactoryArea04::EnemyFactoryArea04() : CTableFactory(kRows) {}

std::span<const FactoryRow> Area04FactoryRows() { return kRows; }

EnemyFactory* MakeEnemyFactoryArea04() { return new EnemyFactoryArea04; }
