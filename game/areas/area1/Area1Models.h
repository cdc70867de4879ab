#pragma once
// Area 1's model slots that its stage, scenery and fleet draw (the scene's
// model table fills them).
inline constexpr int kModelA1StarDome = 105;        // "area01\bg\a01_bgDomeStar.x"
inline constexpr int kModelA1BigRock = 107;         // "area01\a01_bgBigRock001.x"
inline constexpr int kModelA1Nebula = 119;          // "area01\bg\a01_bgDomeNebula.x"
inline constexpr int kModelA1CarrierBody = 121;     // "area01\ally_ship\allyShip02_body.x"
inline constexpr int kModelA1CarrierHatch = 122;    // "allyShip02_hatch.x"
inline constexpr int kModelA1CarrierArm1 = 123;     // "allyShip02_arm01.x"
inline constexpr int kModelA1CarrierArm2 = 124;     // "allyShip02_arm02.x"
inline constexpr int kModelA1CarrierArm3 = 125;     // "allyShip02_arm03.x", also the launch arm
inline constexpr int kModelA1AllyShip = 126;        // "area01\ally_ship\allyShip01.x"
inline constexpr int kModelA1TubeColumn = 133;      // "area01\bg\a01_bgTubeCol.x"
inline constexpr int kModelA1FirstPlanet = 134;     // a sphere with "jupiter_boll.png"
inline constexpr int kModelA1SecondPlanet = 135;    // a sphere with "mars_boll.png"
inline constexpr int kModelA1Dust = 137;            // "area01\bg\a01_stardust.x"
inline constexpr int kModelA1Streak = 140;          // "bg_laser.bmp" on the stardust mesh
inline constexpr int kModelA1EnemyShip = 205;       // "area01\enemy_ship\enemyShip01.x"
inline constexpr int kModelA1EnemyFleetShip = 212;  // "area01\enemy_ship\enemyShipFleet.x"
