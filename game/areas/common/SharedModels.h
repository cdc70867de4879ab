#pragma once
// The model slots of the classes several areas share (common/enemies/):
// every area that makes one of them fills these slots in its descriptor's
// load rows with the same meshes, by these names.

// The medium enemy (GEnemyM001): areas 1 and 2.
inline constexpr int kModelM001Rock = 139;          // "area01\bg\a01_bgrRock.x"
inline constexpr int kModelM001Gunship = 201;       // "area01\a01_me002.x"
inline constexpr int kModelM001Carrier = 205;       // "area01\enemy_ship\enemyShip01.x"
inline constexpr int kModelM001Platform = 206;      // "area01\me003\me003_body.x"
inline constexpr int kModelM001LeftInner = 207;     // "area01\me003\me003_l1.x"
inline constexpr int kModelM001LeftOuter = 208;     // "area01\me003\me003_l2.x"
inline constexpr int kModelM001RightInner = 209;    // "area01\me003\me003_r1.x"
inline constexpr int kModelM001RightOuter = 210;    // "area01\me003\me003_r2.x"
inline constexpr int kModelM001Disc = 211;          // "area01\a01_me004.x"
inline constexpr int kModelM001SweepGunship = 213;  // "area01\a01_me006.x"

// The small craft (GEnemyS002) and the launched craft (GEnemyP001): area 1
// and the medium enemy's carrier and drone pods.
inline constexpr int kModelS002SmallCraft = 127;  // "area01\a01_se008.x"
inline constexpr int kModelS002Platform = 130;    // "area01\a01_se012.x"
inline constexpr int kModelS002Turret = 131;     // "area01\a01_se011.x"
inline constexpr int kModelP001RingDrone = 132;  // "area01\a01_se013.x"
inline constexpr int kModelP001AllyCraft = 10;   // the shared allied machine of scene 0
