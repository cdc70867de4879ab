#pragma once
// Area 1's model slots, named where its classes use them and where its
// descriptor's load rows fill them (Area1.cpp, with the mesh and texture of
// each). The slots of the classes several areas share (the medium enemy,
// the small and launched craft) are in game/areas/common/SharedModels.h.
#include "game/areas/common/SharedModels.h"

// The stage: its scenery and the background fleet.
inline constexpr int kModelA1StarDome = 105;                 // "area01\bg\a01_bgDomeStar.x"
inline constexpr int kModelA1Truss = 106;                    // "area01\a01_bg002.x", colour-keyed
inline constexpr int kModelA1BigRock = 107;                  // "area01\a01_bgBigRock001.x"
inline constexpr int kModelA1Battleship = 109;               // "area01\a01_bgEnemyBattleship001.x"
inline constexpr int kModelA1Nebula = 119;                   // "area01\bg\a01_bgDomeNebula.x"
inline constexpr int kModelA1TubeStar = 120;                 // "area01\bg\a01_bgTubeStar.x"
inline constexpr int kModelA1CarrierBody = 121;              // "area01\ally_ship\allyShip02_body.x"
inline constexpr int kModelA1CarrierHatch = 122;             // "allyShip02_hatch.x"
inline constexpr int kModelA1CarrierArm1 = 123;              // "allyShip02_arm01.x"
inline constexpr int kModelA1CarrierArm2 = 124;              // "allyShip02_arm02.x"
inline constexpr int kModelA1CarrierArm3 = 125;              // "allyShip02_arm03.x", also the launch arm
inline constexpr int kModelA1AllyShip = 126;                 // "area01\ally_ship\allyShip01.x"
inline constexpr int kModelA1TubeColumn = 133;               // "area01\bg\a01_bgTubeCol.x"
inline constexpr int kModelA1FirstPlanet = 134;              // a sphere with "jupiter_boll.png"
inline constexpr int kModelA1SecondPlanet = 135;             // a sphere with "mars_boll.png"
inline constexpr int kModelA1Dust = 137;                     // "area01\bg\a01_stardust.x"
inline constexpr int kModelA1Streak = 140;                   // "bg_laser.bmp" on the stardust mesh
inline constexpr int kModelA1EnemyShip = kModelM001Carrier;  // "area01\enemy_ship\enemyShip01.x"
inline constexpr int kModelA1EnemyFleetShip = 212;           // "area01\enemy_ship\enemyShipFleet.x"

// The small enemies and the turret carrier.
inline constexpr int kModelA1Fighter = 102;           // "area01\a01_se002.x"
inline constexpr int kModelA1InterceptorGreen = 103;  // "a01_se007.x" in green
inline constexpr int kModelA1Interceptor = 104;       // "area01\a01_se007.x"
inline constexpr int kModelA1Craft9 = 128;            // "area01\a01_se009.x"
inline constexpr int kModelA1Craft10 = 129;           // "area01\a01_se010.x"
inline constexpr int kModelA1SideEntrant = 136;       // "area01\a01_se005.x"
inline constexpr int kModelA1InterceptorRed = 138;    // "a01_se007.x" in red, the sturdy gunship
inline constexpr int kModelA1CarrierHull = 202;       // "area01\a01_me001.x"
inline constexpr int kModelA1CarrierMount = 203;      // "area01\a01_me001_001.x"
inline constexpr int kModelA1CarrierGun = 204;        // "area01\a01_me001_001_001.x"

// The mid-boss.
inline constexpr int kModelA1MidBossBody = 315;      // "area01\mboss01\m_boss01Body.x"
inline constexpr int kModelA1MidBossLeftPod = 316;   // "m_boss01RArm.x"
inline constexpr int kModelA1MidBossRightPod = 317;  // "m_boss01LArm.x"

// The boss.
inline constexpr int kModelA1BossBody = 301;         // "area01\gs_icerya\gs_Icerya_Body.x"
inline constexpr int kModelA1BossCentre = 302;       // "gs_Icerya_Body_CenterFrame.x"
inline constexpr int kModelA1BossHatchTop = 303;     // "gs_Icerya_Body_hatchFrontTop.x"
inline constexpr int kModelA1BossHatchUnder = 304;   // "gs_Icerya_Body_hatchFrontUnder.x"
inline constexpr int kModelA1BossFlapLeft = 305;     // "gs_Icerya_Body_LhatchTop.x"
inline constexpr int kModelA1BossFlapRight = 306;    // "gs_Icerya_Body_RhatchTop.x"
inline constexpr int kModelA1BossArmLeft = 307;      // "gs_Icerya_Arm_L.x"
inline constexpr int kModelA1BossArmRight = 308;     // "gs_Icerya_Arm_R.x"
inline constexpr int kModelA1BossMuzzleLeft = 309;   // "gs_Icerya_Arm_Hatch_L.x"
inline constexpr int kModelA1BossMuzzleRight = 310;  // "gs_Icerya_Arm_Hatch_R.x"
inline constexpr int kModelA1BossBlockLeft = 311;    // "gs_Icerya_Sheld_L.x"
inline constexpr int kModelA1BossBlockRight = 312;   // "gs_Icerya_Sheld_R.x"
