#pragma once
// Area 5's model and pattern slots, named where its classes use them and
// where its descriptor's load rows fill them (Area5.cpp, with the mesh and
// texture of each). The robot mid-boss, the area boss and the final boss
// have their slots here already, as the scene loads them.

// The stage: the black sky, the hall the area opens in, the tunnel and the
// shaft of the final fight.
inline constexpr int kModelA5SkyDome = 106;    // "area03\bg\a03bg_domesky.x" with "a04black.bmp"
inline constexpr int kModelA5InnerDome = 107;  // "area05\bg\a05_dome_01.x"
inline constexpr int kModelA5Tunnel = 108;     // "area05\bg\a05_pipe01.x"
inline constexpr int kModelA5Shaft = 110;      // "area05\bg\a05_pipe03.x"
inline constexpr int kModelA5Whirlpool = 121;  // "area05\blackWhirlpool.x", the final boss's entrance

// The enemies of the map.
inline constexpr int kModelA5Fighter = 141;       // "area04\a04se02.x" with "area05\a05se02.bmp"
inline constexpr int kModelA5PodCarrier = 142;    // "area01\a01_me006.x" with its own texture
inline constexpr int kModelA5HeavyCarrier = 143;  // "area01\a01_me006.x" with "area05\a05_me006.bmp"

// The robot mid-boss ("area05\gs_oh\").
inline constexpr int kModelA5RobotBody = 301;         // "oh_body.x"
inline constexpr int kModelA5RobotWaist = 302;        // "oh_waist.x"
inline constexpr int kModelA5RobotArmLeft = 303;      // "oh_arm_l.x"
inline constexpr int kModelA5RobotArmRight = 304;     // "oh_arm_r.x"
inline constexpr int kModelA5RobotShieldLeft = 305;   // "oh_shield_l.x"
inline constexpr int kModelA5RobotShieldRight = 306;  // "oh_shield_r.x"
inline constexpr int kModelA5RobotLegLeft = 307;      // "oh_leg_l.x"
inline constexpr int kModelA5RobotLegRight = 308;     // "oh_leg_r.x"
inline constexpr int kModelA5RobotShinLeft = 309;     // "oh_leg_l2.x"
inline constexpr int kModelA5RobotShinRight = 310;    // "oh_leg_r2.x"

// The area boss ("area05\gs_kvr\").
inline constexpr int kModelA5BossBody = 351;          // "kv_main.x"
inline constexpr int kModelA5BossHead = 352;          // "kv_head.x"
inline constexpr int kModelA5BossCore = 353;          // "kv_core.x"
inline constexpr int kModelA5BossLeg = 354;           // "kv_leg.x"
inline constexpr int kModelA5BossPipe = 355;          // "kv_Pipe1.x"
inline constexpr int kModelA5BossPipeFolded = 356;    // "kv_Pipe2.x"
inline constexpr int kModelA5BossBit = 357;           // "kv_bit.x"
inline constexpr int kModelA5BossShield = 358;        // "kv_headShield.x"
inline constexpr int kModelA5BossShieldBroken = 359;  // "kv_headShieldbk.x"

// The final boss ("area05\gs_as\").
inline constexpr int kModelA5LastBossBody = 401;          // "as_main.x"
inline constexpr int kModelA5LastBossHalfLeft = 402;      // "as_body_l.x"
inline constexpr int kModelA5LastBossHalfRight = 403;     // "as_body_r.x"
inline constexpr int kModelA5LastBossArm1Left = 404;      // "as_arm1_l.x"
inline constexpr int kModelA5LastBossArm2Left = 405;      // "as_arm2_l.x"
inline constexpr int kModelA5LastBossArm3Left = 406;      // "as_arm3_l.x"
inline constexpr int kModelA5LastBossArm1Right = 407;     // "as_arm1_r.x"
inline constexpr int kModelA5LastBossArm2Right = 408;     // "as_arm2_r.x"
inline constexpr int kModelA5LastBossArm3Right = 409;     // "as_arm3_r.x"
inline constexpr int kModelA5LastBossHandLeft = 410;      // "as_hnd_l.x"
inline constexpr int kModelA5LastBossHandRight = 411;     // "as_hnd_r.x"
inline constexpr int kModelA5LastBossBannerTop = 412;     // "as_bnr_t.x"
inline constexpr int kModelA5LastBossBannerBottom = 413;  // "as_bnr_b.x"
inline constexpr int kModelA5LastBossFront = 415;         // "as_front.x"
inline constexpr int kModelA5LastBossBit = 416;           // "as_bit.x"
inline constexpr int kModelA5LastBossWingLeft = 417;      // "as_wingl.x"
inline constexpr int kModelA5LastBossWingRight = 418;     // "as_wingr.x"
inline constexpr int kModelA5LastBossNewWingLeft = 419;   // "as_wingl.x" with "gs_asw2.bmp"
inline constexpr int kModelA5LastBossNewWingRight = 420;  // "as_wingr.x" with "gs_asw2.bmp"

// Pattern textures: the area boss's cage of light panels, lit and changed.
inline constexpr int kPatternA5Panel = 101;         // "area05\gs_as_panel.bmp"
inline constexpr int kPatternA5PanelChanged = 102;  // "area05\gs_as_panel2.bmp"
