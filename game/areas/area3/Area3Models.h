#pragma once
// Area 3's model slots, named for what its classes draw with them (the
// scene's model table, Area3.cpp, fills them), each with its mesh.

// The scenery: skies, clouds, the sea and the ground under them.
inline constexpr int kModelA3DomeSky = 106;           // "area03\bg\a03bg_domesky.x"
inline constexpr int kModelA3TubeSky = 107;           // "area03\bg\a03bg_tubesky.x"
inline constexpr int kModelA3GroundCloud = 108;       // "area03\bg\a03bg_groundcloud.x"
inline constexpr int kModelA3Cliff = 109;             // "area03\bg\a03bg_cliff.x"
inline constexpr int kModelA3Sea = 111;               // "area03\bg\a03bg_water.x"
inline constexpr int kModelA3Ground = 114;            // "area03\bg\a03bg_ground02.x"
inline constexpr int kModelA3EarthPlate = 118;        // "area02\earth\earth_plane.x"
inline constexpr int kModelA3StratosphereDome = 132;  // "area02\earth\stratosphereDome.x"
inline constexpr int kModelA3DistantFormation = 138;  // "area03\a03meFormation.x"

// The enemies of the map and the craft they launch.
inline constexpr int kModelA3Fighter = 121;            // "area03\a03se08.x"
inline constexpr int kModelA3Gunship = 122;            // "area03\a03me01.x"
inline constexpr int kModelA3HeavyGunship = 123;       // "area03\a03me01.x", red
inline constexpr int kModelA3SwervingFighter = 133;    // "area03\a03se08cstm.x"
inline constexpr int kModelA3StationGunship = 134;     // "area03\a03me03.x"
inline constexpr int kModelA3Battleship = 135;         // "area03\a03_BattleshipMain.x"
inline constexpr int kModelA3BattleshipBattery = 136;  // "area03\a03_BattleshipBat.x"
inline constexpr int kModelA3RedFighter = 137;         // "area03\a03se08.x", red
inline constexpr int kModelA3Debris = 142;             // "area01\a01_se008.x"
inline constexpr int kModelA3Ripple = 143;             // "area04\burnmark.x" with the ripple

// The map mid-boss.
inline constexpr int kModelA3MidBossBody = 124;         // "area03\mboss03\a03_mb_bdy.x"
inline constexpr int kModelA3MidBossWingLeft = 125;     // "area03\mboss03\a03_mb_wng_l.x"
inline constexpr int kModelA3MidBossWingRight = 126;    // "area03\mboss03\a03_mb_wng_r.x"
inline constexpr int kModelA3MidBossShieldLeft = 127;   // "area03\mboss03\a03_mb_sld_l.x"
inline constexpr int kModelA3MidBossShieldRight = 128;  // "area03\mboss03\a03_mb_sld_r.x"
inline constexpr int kModelA3MidBossArmLeft = 129;      // "area03\mboss03\a03_mb_arm_l.x"
inline constexpr int kModelA3MidBossArmRight = 130;     // "area03\mboss03\a03_mb_arm_r.x"
inline constexpr int kModelA3MidBossClaw = 131;         // "area03\mboss03\a03_mb_clw.x"

// The stage's mid-boss.
inline constexpr int kModelA3MidBoss2Body = 139;       // "area03\mboss03_02\a03mb02body.x"
inline constexpr int kModelA3MidBoss2WingLeft = 140;   // "area03\mboss03_02\a03mb02lwng.x"
inline constexpr int kModelA3MidBoss2WingRight = 141;  // "area03\mboss03_02\a03mb02rwng.x"

// The boss's ground unit.
inline constexpr int kModelA3GroundBody = 301;          // "area03\gs_ilyas\gs_ilyas_fnd_body.x"
inline constexpr int kModelA3OuterHatchLeft = 302;      // "area03\gs_ilyas\gs_ilyas_hat_l1.x"
inline constexpr int kModelA3OuterHatchRight = 303;     // "area03\gs_ilyas\gs_ilyas_hat_r1.x"
inline constexpr int kModelA3InnerHatchLeft = 304;      // "area03\gs_ilyas\gs_ilyas_hat_l2.x"
inline constexpr int kModelA3InnerHatchRight = 305;     // "area03\gs_ilyas\gs_ilyas_hat_r2.x"
inline constexpr int kModelA3SmallBattery = 306;        // "area03\gs_ilyas\gs_ilyas_fnd_sbat.x"
inline constexpr int kModelA3LargeBatteryBase = 307;    // "area03\gs_ilyas\gs_ilyas_fnd_lbat_fnd.x"
inline constexpr int kModelA3LargeBatteryTurret = 308;  // "area03\gs_ilyas\gs_ilyas_fnd_lbat_bdy.x"
inline constexpr int kModelA3Gun = 309;                 // "area01\a01_se011.x"
inline constexpr int kModelA3MissileHatchLeft = 310;    // "area03\gs_ilyas\gs_ilyas_mishat_l.x"
inline constexpr int kModelA3MissileHatchRight = 311;   // "area03\gs_ilyas\gs_ilyas_mishat_r.x"
inline constexpr int kModelA3Caterpillar = 312;         // "area03\gs_ilyas\gslilyas_caterpillar.x", three frames
inline constexpr int kModelA3CaterpillarFrame2 = 313;
inline constexpr int kModelA3CaterpillarFrame3 = 314;
inline constexpr int kModelA3GroundShadow = 315;  // "area03\gs_ilyas\gs_ilyas_fnd_body_shadow.x"
inline constexpr int kModelA3TrackMark = 316;     // "area04\burnmark.x" with the track mark

// The boss's flying unit.
inline constexpr int kModelA3FlyingBody = 321;       // "area03\gs_ambrosia\gs_ambrosia_main.x"
inline constexpr int kModelA3SideBodyLeft = 322;     // "area03\gs_ambrosia\gs_ambrosia_lbdy.x"
inline constexpr int kModelA3SideBodyRight = 323;    // "area03\gs_ambrosia\gs_ambrosia_rbdy.x"
inline constexpr int kModelA3FlyingWingLeft = 324;   // "area03\gs_ambrosia\gs_ambrosia_lwng.x"
inline constexpr int kModelA3FlyingWingRight = 325;  // "area03\gs_ambrosia\gs_ambrosia_rwng.x"
inline constexpr int kModelA3FlyingBattery = 326;    // "area03\gs_ambrosia\gs_ambrosia_btry.x"
