#pragma once
// Area 2's model slots, named where its classes use them and where its
// descriptor's load rows fill them (Area2.cpp, with the mesh and texture of
// each). The slots of area 1's medium enemy that area 2 loads too are in
// game/areas/common/SharedModels.h.

// The stage: the space backdrop, the stratosphere and the fortress.
inline constexpr int kModelA2StarDome = 105;          // "area01\bg\a01_bgDomeStar.x"
inline constexpr int kModelA2Section = 106;           // "area02\zol\zolBase001.x"
inline constexpr int kModelA2HatchLid = 107;          // "area02\zol\zolMissileHatch.x"
inline constexpr int kModelA2HubCore = 108;           // "area02\zol\zolRollBatteryCore.x"
inline constexpr int kModelA2HubLid = 109;            // "area02\zol\zolRollBatteryCoverLid.x"
inline constexpr int kModelA2HubBottom = 110;         // "area02\zol\zolRollBatteryCoverBottom.x"
inline constexpr int kModelA2RollBattery = 111;       // "area02\zol\zolRollBatteryBattery.x"
inline constexpr int kModelA2Earth = 112;             // "area02\earth\earth.x"
inline constexpr int kModelA2SquareBattery = 113;     // "area02\zol\zolSquareBatterty.x"
inline constexpr int kModelA2CoreTop = 114;           // "area02\zol\zolCoreTop.x"
inline constexpr int kModelA2CoreBottom = 115;        // "area02\zol\zolCoreBottom.x"
inline constexpr int kModelA2CoreCover = 116;         // "area02\zol\zolCoreCover.x"
inline constexpr int kModelA2MiniBattery = 117;       // "area02\zol\zolCoreMiniBattery.x"
inline constexpr int kModelA2EarthPlane = 118;        // "area02\earth\earth_plane.x"
inline constexpr int kModelA2Nebula = 119;            // "area01\bg\a01_bgDomeNebula.x"
inline constexpr int kModelA2Dust = 120;              // "area01\bg\a01_stardust.x"
inline constexpr int kModelA2ParkedShip = 125;        // "area02\zol\zolMobBtSp.x"
inline constexpr int kModelA2Stratosphere = 132;      // "area02\earth\stratosphereDome.x"
inline constexpr int kModelA2SquareWreck = 134;       // the square battery with "zolBase001d.bmp"
inline constexpr int kModelA2SerpentHead = 329;       // "area02\a02me03\a02me03_head.x"
inline constexpr int kModelA2SerpentBody = 330;       // "area02\a02me03\a02me03_body.x"
inline constexpr int kModelA2SerpentJoint = 331;      // "area02\a02me03\a02me03_joint.x"
inline constexpr int kModelA2SerpentBodyWreck = 332;  // the body with "a02me03b.bmp"

// The enemies of the map.
inline constexpr int kModelA2Gunship = 121;           // "area02\a02_se006.x"
inline constexpr int kModelA2MediumBody = 122;        // "area02\a02me01\a02me01_body.x"
inline constexpr int kModelA2MediumHatchLeft = 123;   // "area02\a02me01\a02me01_l_hatch.x"
inline constexpr int kModelA2MediumHatchRight = 124;  // "area02\a02me01\a02me01_r_hatch.x"
inline constexpr int kModelA2RollingBattery = 126;    // "area02\a02_rollbat.x"
inline constexpr int kModelA2Craft = 127;             // "area02\a02_seForm01.x", the armoured carrier's hull too
inline constexpr int kModelA2Debris[5] = {128, 129, 130, 131, 133};  // "area02\debris1.x" to "debris5.x"

// The mid-boss.
inline constexpr int kModelA2MidBossBody = 325;       // "area02\a02me02\a02me02_body.x"
inline constexpr int kModelA2MidBossLeftWing = 326;   // "area02\a02me02\a02me02_lwing.x"
inline constexpr int kModelA2MidBossRightWing = 327;  // "area02\a02me02\a02me02_rwing.x"
inline constexpr int kModelA2MidBossBattery = 328;    // "area02\a02me02\a02me02_btry.x"

// The boss.
inline constexpr int kModelA2BossBody = 301;           // "area02\gs_healio\gs_healio_body.x"
inline constexpr int kModelA2BossHatchLeft = 302;      // "gs_healio_hatch_l.x"
inline constexpr int kModelA2BossHatchRight = 303;     // "gs_healio_hatch_r.x"
inline constexpr int kModelA2BossSidePartLeft = 304;   // "gs_healio_indirectly_l.x"
inline constexpr int kModelA2BossSidePartRight = 305;  // "gs_healio_indirectly_r.x"
inline constexpr int kModelA2BossShieldLeft = 306;     // "gs_healio_sheld_l.x"
inline constexpr int kModelA2BossShieldRight = 307;    // "gs_healio_sheld_r.x"
inline constexpr int kModelA2BossBatteryLeft = 308;    // "gs_healio_missile_battery_l.x"
inline constexpr int kModelA2BossBatteryRight = 309;   // "gs_healio_missile_battery_r.x"
inline constexpr int kModelA2BossClaw = 310;           // "gs_healio_Anchor_claw.x"
inline constexpr int kModelA2BossAnchorLink = 311;     // "gs_healio_Anchor_parts.x"
inline constexpr int kModelA2BossEscort = 312;         // "area01\enemy_ship\enemyShip01.x"
inline constexpr int kModelA2BossEscortWreck = 313;    // "gs_healio_bship2.x"
inline constexpr int kModelA2BossZolArmLeft = 314;     // "gs_healio_zol_l.x"
inline constexpr int kModelA2BossZolArmRight = 315;    // "gs_healio_zol_r.x"
inline constexpr int kModelA2BossSecondClaw = 316;     // "gs_healio_2ndclaw.x"
inline constexpr int kModelA2BossBit = 317;            // "gs_bit.x"
