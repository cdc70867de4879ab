/*
 * Gathers what area 5's scene needs into one constant record: the tables of models, patterns,
 * sprites and music to load, the makers of its stage controller and enemy factory, and the path of
 * its enemy map. The model and pattern slots are the constants of Area5Models.h, which the area's
 * classes draw by, so a slot added there needs a row here. A slot stands for a mesh together with
 * a texture, not for a mesh alone: the two carriers share one mesh, and each final boss wing mesh
 * fills two slots with different textures. The sprite rows use bare slot numbers instead.
 */
#include "game/areas/area5/Area5.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/stage/BGArea005.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {kModelA5SkyDome, "area03\\bg\\a04black.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {kModelA5InnerDome, "area05\\bg\\a05_dome_01.bmp", "area05\\bg\\a05_dome_01.x", 0},
    {kModelA5Tunnel, "area05\\bg\\a05_pipe01.bmp", "area05\\bg\\a05_pipe01.x", 0},
    {kModelA5Shaft, "area05\\bg\\a05_pipe03.bmp", "area05\\bg\\a05_pipe03.x", 0},
    {kModelA5Whirlpool, "area05\\blackWhirlpool.png", "area05\\blackWhirlpool.x", 0},
    {kModelA5Fighter, "area05\\a05se02.bmp", "area04\\a04se02.x", 0},
    {kModelA5PodCarrier, "area01\\a01_me006.bmp", "area01\\a01_me006.x", 0},
    {kModelA5HeavyCarrier, "area05\\a05_me006.bmp", "area01\\a01_me006.x", 0},
    {kModelA5RobotBody, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_body.x", 0},
    {kModelA5RobotWaist, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_waist.x", 0},
    {kModelA5RobotArmLeft, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_arm_l.x", 0},
    {kModelA5RobotArmRight, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_arm_r.x", 0},
    {kModelA5RobotShieldLeft, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_shield_l.x", 0},
    {kModelA5RobotShieldRight, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_shield_r.x", 0},
    {kModelA5RobotLegLeft, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_l.x", 0},
    {kModelA5RobotLegRight, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_r.x", 0},
    {kModelA5RobotShinLeft, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_l2.x", 0},
    {kModelA5RobotShinRight, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_r2.x", 0},
    {kModelA5BossBody, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_main.x", 0},
    {kModelA5BossHead, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_head.x", 0},
    {kModelA5BossCore, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_core.x", 0},
    {kModelA5BossLeg, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_leg.x", 0},
    {kModelA5BossPipe, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_Pipe1.x", 0},
    {kModelA5BossPipeFolded, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_Pipe2.x", 0},
    {kModelA5BossBit, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_bit.x", 0},
    {kModelA5BossShield, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_headShield.x", 0},
    {kModelA5BossShieldBroken, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_headShieldbk.x", 0},
    {kModelA5LastBossBody, "area05\\gs_as.bmp", "area05\\gs_as\\as_main.x", 0},
    {kModelA5LastBossHalfLeft, "area05\\gs_as.bmp", "area05\\gs_as\\as_body_l.x", 0},
    {kModelA5LastBossHalfRight, "area05\\gs_as.bmp", "area05\\gs_as\\as_body_r.x", 0},
    {kModelA5LastBossArm1Left, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm1_l.x", 0},
    {kModelA5LastBossArm2Left, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm2_l.x", 0},
    {kModelA5LastBossArm3Left, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm3_l.x", 0},
    {kModelA5LastBossArm1Right, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm1_r.x", 0},
    {kModelA5LastBossArm2Right, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm2_r.x", 0},
    {kModelA5LastBossArm3Right, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm3_r.x", 0},
    {kModelA5LastBossHandLeft, "area05\\gs_as.bmp", "area05\\gs_as\\as_hnd_l.x", 0},
    {kModelA5LastBossHandRight, "area05\\gs_as.bmp", "area05\\gs_as\\as_hnd_r.x", 0},
    {kModelA5LastBossBannerTop, "area05\\gs_as.bmp", "area05\\gs_as\\as_bnr_t.x", 0},
    {kModelA5LastBossBannerBottom, "area05\\gs_as.bmp", "area05\\gs_as\\as_bnr_b.x", 0},
    {kModelA5LastBossFront, "area05\\gs_as.bmp", "area05\\gs_as\\as_front.x", 0},
    {kModelA5LastBossBit, "area05\\as_bit.bmp", "area05\\gs_as\\as_bit.x", 0},
    {kModelA5LastBossWingLeft, "area05\\gs_asw.bmp", "area05\\gs_as\\as_wingl.x", 0},
    {kModelA5LastBossWingRight, "area05\\gs_asw.bmp", "area05\\gs_as\\as_wingr.x", 0},
    {kModelA5LastBossNewWingLeft, "area05\\gs_asw2.bmp", "area05\\gs_as\\as_wingl.x", 0},
    {kModelA5LastBossNewWingRight, "area05\\gs_asw2.bmp", "area05\\gs_as\\as_wingr.x", 0},
};

// Slot, cell width, cell height, step x, step y, cell count, file, kind.
constexpr PatternTextureEntry kPatterns[] = {
    {kPatternA5Panel, 128, 128, 0, 2, 128, "area05\\gs_as_panel.bmp", 2},
    {kPatternA5PanelChanged, 128, 128, 0, 2, 128, "area05\\gs_as_panel2.bmp", 2},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kSprites[] = {
    {16, 800, 64, 4, "common\\stTitle05.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle05.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order (the
// area's, the area boss's, the final boss's).
constexpr MusicEntry kMusic[] = {
    {"music\\area05a.sec", 1, 2070016, 5553664},
    {"music\\area05b.sec", 1, 457728, 4306432},
    {"music\\area05c.sec", 1, 1272832, 5644800},
};

}  // namespace

// A constexpr object at namespace scope would normally be visible in this source file alone. The
// extern declaration in Area5.h gives it external linkage, so that header has to stay included
// above. Being constexpr, the record is complete before any constructor of a global object runs,
// which also requires every table and function address in it to be a constant expression. The
// designated initializers must keep the order in which AreaDescriptor declares its members, and a
// member not named here takes its default. The music rows are found by position, so reordering
// them changes which track plays for the bosses.
constexpr AreaDescriptor kArea5{
    .number = 5,
    .name = "area 5",
    .key = "area5",
    .makeStage = &MakeArea5Stage,
    .makeFactory = &MakeEnemyFactoryArea05,
    .map = "map\\enemy05.dat",
    .load = {.models = kModels, .patterns = kPatterns, .sprites = kSprites, .music = kMusic},
    // The sun never flares.
    .looks = {.sunDarkPhases = kSunDarkInEveryPhase},
    .runs = {.recorded = true,
             .frameBudget = 65600,
             .digestEvery = 1000,
             .openingDifficulty = kRunHard,
             .idleDifficulty = kRunEasy},
};
