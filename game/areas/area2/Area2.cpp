/*
 * Describes the second area as constant data: tables of models, a pattern texture, sprites and
 * music, gathered by one descriptor with the functions that make its stage and enemy factory.
 * Nothing runs here; whoever reads the descriptor does the loading and calls the two functions.
 * Model, pattern and sprite rows name their slot, but music rows have none, so their order decides
 * the track and a new one belongs at the end. Several models draw on area01 files, so changing
 * those changes this area too. Two wrecks reuse the intact mesh with another texture: the square
 * battery swaps zolBase001.png for zolBase001d.bmp.
 */
#include "game/areas/area2/Area2.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/enemies/EnemyFactoryArea02.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/areas/common/SharedModels.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {kModelA2StarDome, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    {kModelA2Section, "area02\\zol\\zolBase001.png", "area02\\zol\\zolBase001.x", 0},
    {kModelA2HatchLid, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolMissileHatch.x", 0},
    {kModelA2HubCore, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryCore.x", 0},
    {kModelA2HubLid, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryCoverLid.x", 0},
    {kModelA2HubBottom, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryCoverBottom.x", 0},
    {kModelA2RollBattery, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryBattery.x", 0},
    {kModelA2Earth, "area02\\earth\\earth_boll.png", "area02\\earth\\earth.x", 0},
    {kModelA2SquareBattery, "area02\\zol\\zolBase001.png", "area02\\zol\\zolSquareBatterty.x", 0},
    {kModelA2CoreTop, "area02\\zol\\zolBase001.png", "area02\\zol\\zolCoreTop.x", 0},
    {kModelA2CoreBottom, "area02\\zol\\zolBase001.png", "area02\\zol\\zolCoreBottom.x", 0},
    {kModelA2CoreCover, "area02\\zol\\zolBase001.png", "area02\\zol\\zolCoreCover.x", 0},
    {kModelA2MiniBattery, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolCoreMiniBattery.x", 0},
    {kModelA2EarthPlane, "area02\\earth\\earth.png", "area02\\earth\\earth_plane.x", 0},
    {kModelA2Nebula, "area01\\bg\\a01_bgDomeNebula.bmp", "area01\\bg\\a01_bgDomeNebula.x", 0},
    {kModelA2Dust, "area01\\bg\\a01_stardust.bmp", "area01\\bg\\a01_stardust.x", 0},
    {kModelA2ParkedShip, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area02\\zol\\zolMobBtSp.x", 0},
    {kModelA2SquareWreck, "area02\\zol\\zolBase001d.bmp", "area02\\zol\\zolSquareBatterty.x", 0},
    {kModelA2Stratosphere, "area02\\earth\\stratosphereDome.bmp", "area02\\earth\\stratosphereDome.x", 0},
    {kModelA2Gunship, "area02\\a02_se006.bmp", "area02\\a02_se006.x", 0},
    {kModelA2MediumBody, "area02\\a02me01.bmp", "area02\\a02me01\\a02me01_body.x", 0},
    {kModelA2MediumHatchLeft, "area02\\a02me01.bmp", "area02\\a02me01\\a02me01_l_hatch.x", 0},
    {kModelA2MediumHatchRight, "area02\\a02me01.bmp", "area02\\a02me01\\a02me01_r_hatch.x", 0},
    {kModelA2RollingBattery, "area02\\a02_rollbat.bmp", "area02\\a02_rollbat.x", 0},
    {kModelA2Craft, "area02\\a02_seForm01.bmp", "area02\\a02_seForm01.x", 0},
    {kModelA2Debris[0], "area02\\debris.bmp", "area02\\debris1.x", 0},
    {kModelA2Debris[1], "area02\\debris.bmp", "area02\\debris2.x", 0},
    {kModelA2Debris[2], "area02\\debris.bmp", "area02\\debris3.x", 0},
    {kModelA2Debris[3], "area02\\debris.bmp", "area02\\debris4.x", 0},
    {kModelA2Debris[4], "area02\\debris.bmp", "area02\\debris5.x", 0},
    {kModelM001Platform, "area01\\a01_me003.bmp", "area01\\me003\\me003_body.x", 0},
    {kModelM001LeftInner, "area01\\a01_me003.bmp", "area01\\me003\\me003_l1.x", 0},
    {kModelM001LeftOuter, "area01\\a01_me003.bmp", "area01\\me003\\me003_l2.x", 0},
    {kModelM001RightInner, "area01\\a01_me003.bmp", "area01\\me003\\me003_r1.x", 0},
    {kModelM001RightOuter, "area01\\a01_me003.bmp", "area01\\me003\\me003_r2.x", 0},
    {kModelA2MidBossBody, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_body.x", 0},
    {kModelA2MidBossLeftWing, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_lwing.x", 0},
    {kModelA2MidBossRightWing, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_rwing.x", 0},
    {kModelA2MidBossBattery, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_btry.x", 0},
    {kModelA2SerpentHead, "area02\\a02me03.bmp", "area02\\a02me03\\a02me03_head.x", 0},
    {kModelA2SerpentBody, "area02\\a02me03.bmp", "area02\\a02me03\\a02me03_body.x", 0},
    {kModelA2SerpentJoint, "area02\\a02me03.bmp", "area02\\a02me03\\a02me03_joint.x", 0},
    {kModelA2SerpentBodyWreck, "area02\\a02me03b.bmp", "area02\\a02me03\\a02me03_body.x", 0},
    {kModelA2BossBody, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_body.x", 0},
    {kModelA2BossHatchLeft, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_hatch_l.x", 0},
    {kModelA2BossHatchRight, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_hatch_r.x", 0},
    {kModelA2BossSidePartLeft, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_indirectly_l.x", 0},
    {kModelA2BossSidePartRight, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_indirectly_r.x", 0},
    {kModelA2BossShieldLeft, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_sheld_l.x", 0},
    {kModelA2BossShieldRight, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_sheld_r.x", 0},
    {kModelA2BossBatteryLeft, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_missile_battery_l.x",
     0},
    {kModelA2BossBatteryRight, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_missile_battery_r.x",
     0},
    {kModelA2BossClaw, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_Anchor_claw.x", 0},
    {kModelA2BossAnchorLink, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_Anchor_parts.x", 0},
    {kModelA2BossEscort, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\enemy_ship\\enemyShip01.x", 0},
    {kModelA2BossEscortWreck, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp",
     "area02\\gs_healio\\gs_healio_bship2.x", 0},
    {kModelA2BossZolArmLeft, "area02\\zol\\zolBase001.png", "area02\\gs_healio\\gs_healio_zol_l.x", 0},
    {kModelA2BossZolArmRight, "area02\\zol\\zolBase001.png", "area02\\gs_healio\\gs_healio_zol_r.x", 0},
    {kModelA2BossSecondClaw, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_2ndclaw.x", 0},
    {kModelA2BossBit, "area02\\gs_healio\\gs_bit.bmp", "area02\\gs_healio\\gs_bit.x", 0},
};

// Slot, cell width, cell height, step x, step y, cell count, file, kind.
constexpr PatternTextureEntry kPatterns[] = {
    {101, 256, 256, 0, 0, 1, "area02\\earth\\moon.png", 2},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kSprites[] = {
    {16, 800, 64, 4, "common\\stTitle02.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle02.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order.
constexpr MusicEntry kMusic[] = {
    {"music\\area02a.sec", 1, 2024448, 6941184},
    {"music\\area02b.sec", 1, 2176512, 4308480},
};

}  // namespace

// Ties the tables above to the area's entry points. Being constexpr, it is complete before any
// dynamic initialisation runs, so whatever it takes in must be a constant expression too; the
// tables have static storage and stay valid for the whole program. Such an object is local to its
// source file unless an earlier declaration makes it extern, so other files can name it only if
// one precedes this definition. Designated initialisers must follow the order in which the struct
// declares its fields, and a field left out takes its default. The frame budget is a whole
// multiple of the digest interval: 34000 / 2000 = 17.
constexpr AreaDescriptor kArea2{
    .number = 2,
    .name = "area 2",
    .key = "area2",
    .makeStage = &MakeArea2Stage,
    .makeFactory = &MakeEnemyFactoryArea02,
    .map = "map\\enemy02.dat",
    .load = {.models = kModels, .patterns = kPatterns, .sprites = kSprites, .music = kMusic},
    .runs = {.recorded = true,
             .frameBudget = 34000,
             .digestEvery = 2000,
             .openingDifficulty = kRunHard,
             .idleDifficulty = kRunEasy},
};
