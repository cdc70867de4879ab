#pragma once
// The ship's fixed tables: headings and speeds of the stick, the shot ways of
// each power level, the launchers of the homing lasers and missiles, and the
// scoring steps.
#include <cstdint>

// The four direction bits of a pad word (PadBits.h).
inline constexpr int32_t kPadDirections = 15;

// Heading (half-turns) by the direction bits: right 0.5, left 1.5, down 1,
// up 0 and the diagonals between. Opposite directions together read 0, up.
inline constexpr float PlayerMoveAngleTable[16] = {0.0f, 0.5f,  1.5f,  0.0f, 1.0f, 0.75f, 1.25f, 0.0f,
                                                   0.0f, 0.25f, 1.75f, 0.0f, 0.0f, 0.0f,  0.0f,  0.0f};

// Speed by form: fighter, turning into the armer, armer, turning back.
inline constexpr float PlayerMoveSpeedTable[4] = {0.16f, 0.1f, 0.1f, 0.07f};

// Which of the five shot ways a volley fires, by power level.
inline constexpr uint8_t PlayerShotWayTable[8][8] = {
    {0, 1, 0, 1, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0},
    {1, 1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0},
};
inline constexpr int kShotWays = 5;

// Most live normal shots before a volley is held back, by power level.
inline constexpr int32_t PlayerShotLimitTable[8] = {20, 20, 20, 20, 20, 20, 20, 20};

// Where a homing laser or missile leaves the ship and the heading it starts
// on (half-turns), by launcher.
inline constexpr float PlayerLaunchAngleTable[4] = {1.15f, 0.85f, 1.05f, 0.95f};
inline constexpr float PlayerLaunchHeadingTable[4] = {1.3f, 0.7f, 1.1f, 0.9f};
inline constexpr int32_t kHomingLaunchers = 4;
inline constexpr int32_t kMissileLaunchers = 2;

// A homing laser or missile costs this much gauge; the rifle charges only
// from this much on and drains the other while it is up.
inline constexpr int32_t kLaunchCost = 500;
inline constexpr int32_t kRifleChargeGauge = 800;
inline constexpr int32_t kRifleDrain = 100;
inline constexpr int32_t kRifleLevelMax = 8;

// Chain bonus by chain step 1 to 8.
inline constexpr int32_t ChainBonusTable[9] = {0, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};

// Scores of the extra ships, in units of 10000 points.
inline constexpr int32_t ExtendScoreTable[6] = {300, 800, 1300, 1800, 2300, 2800};
inline constexpr int32_t kExtendsMax = 6;

// Gauge growth per frame of play by difficulty: easy, normal, hard.
inline constexpr int32_t GaugeGrowthTable[3] = {10, 8, 6};
