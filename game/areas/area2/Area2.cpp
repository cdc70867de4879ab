#include "game/areas/area2/Area2.h"

#include "game/areas/area2/BGArea002.h"
#include "game/areas/area2/EnemyFactoryArea02.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {105, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    {106, "area02\\zol\\zolBase001.png", "area02\\zol\\zolBase001.x", 0},
    {107, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolMissileHatch.x", 0},
    {108, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryCore.x", 0},
    {109, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryCoverLid.x", 0},
    {110, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryCoverBottom.x", 0},
    {111, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolRollBatteryBattery.x", 0},
    {112, "area02\\earth\\earth_boll.png", "area02\\earth\\earth.x", 0},
    {113, "area02\\zol\\zolBase001.png", "area02\\zol\\zolSquareBatterty.x", 0},
    {114, "area02\\zol\\zolBase001.png", "area02\\zol\\zolCoreTop.x", 0},
    {115, "area02\\zol\\zolBase001.png", "area02\\zol\\zolCoreBottom.x", 0},
    {116, "area02\\zol\\zolBase001.png", "area02\\zol\\zolCoreCover.x", 0},
    {117, "area02\\zol\\zolBaseBattery001.bmp", "area02\\zol\\zolCoreMiniBattery.x", 0},
    {118, "area02\\earth\\earth.png", "area02\\earth\\earth_plane.x", 0},
    {119, "area01\\bg\\a01_bgDomeNebula.bmp", "area01\\bg\\a01_bgDomeNebula.x", 0},
    {120, "area01\\bg\\a01_stardust.bmp", "area01\\bg\\a01_stardust.x", 0},
    {125, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area02\\zol\\zolMobBtSp.x", 0},
    {134, "area02\\zol\\zolBase001d.bmp", "area02\\zol\\zolSquareBatterty.x", 0},
    {132, "area02\\earth\\stratosphereDome.bmp", "area02\\earth\\stratosphereDome.x", 0},
    {121, "area02\\a02_se006.bmp", "area02\\a02_se006.x", 0},
    {122, "area02\\a02me01.bmp", "area02\\a02me01\\a02me01_body.x", 0},
    {123, "area02\\a02me01.bmp", "area02\\a02me01\\a02me01_l_hatch.x", 0},
    {124, "area02\\a02me01.bmp", "area02\\a02me01\\a02me01_r_hatch.x", 0},
    {126, "area02\\a02_rollbat.bmp", "area02\\a02_rollbat.x", 0},
    {127, "area02\\a02_seForm01.bmp", "area02\\a02_seForm01.x", 0},
    {128, "area02\\debris.bmp", "area02\\debris1.x", 0},
    {129, "area02\\debris.bmp", "area02\\debris2.x", 0},
    {130, "area02\\debris.bmp", "area02\\debris3.x", 0},
    {131, "area02\\debris.bmp", "area02\\debris4.x", 0},
    {133, "area02\\debris.bmp", "area02\\debris5.x", 0},
    {206, "area01\\a01_me003.bmp", "area01\\me003\\me003_body.x", 0},
    {207, "area01\\a01_me003.bmp", "area01\\me003\\me003_l1.x", 0},
    {208, "area01\\a01_me003.bmp", "area01\\me003\\me003_l2.x", 0},
    {209, "area01\\a01_me003.bmp", "area01\\me003\\me003_r1.x", 0},
    {210, "area01\\a01_me003.bmp", "area01\\me003\\me003_r2.x", 0},
    {325, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_body.x", 0},
    {326, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_lwing.x", 0},
    {327, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_rwing.x", 0},
    {328, "area02\\a02me02.bmp", "area02\\a02me02\\a02me02_btry.x", 0},
    {329, "area02\\a02me03.bmp", "area02\\a02me03\\a02me03_head.x", 0},
    {330, "area02\\a02me03.bmp", "area02\\a02me03\\a02me03_body.x", 0},
    {331, "area02\\a02me03.bmp", "area02\\a02me03\\a02me03_joint.x", 0},
    {332, "area02\\a02me03b.bmp", "area02\\a02me03\\a02me03_body.x", 0},
    {301, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_body.x", 0},
    {302, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_hatch_l.x", 0},
    {303, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_hatch_r.x", 0},
    {304, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_indirectly_l.x", 0},
    {305, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_indirectly_r.x", 0},
    {306, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_sheld_l.x", 0},
    {307, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_sheld_r.x", 0},
    {308, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_missile_battery_l.x", 0},
    {309, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_missile_battery_r.x", 0},
    {310, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_Anchor_claw.x", 0},
    {311, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_Anchor_parts.x", 0},
    {312, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\enemy_ship\\enemyShip01.x", 0},
    {313, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area02\\gs_healio\\gs_healio_bship2.x", 0},
    {314, "area02\\zol\\zolBase001.png", "area02\\gs_healio\\gs_healio_zol_l.x", 0},
    {315, "area02\\zol\\zolBase001.png", "area02\\gs_healio\\gs_healio_zol_r.x", 0},
    {316, "area02\\gs_healio\\gs_healio.bmp", "area02\\gs_healio\\gs_healio_2ndclaw.x", 0},
    {317, "area02\\gs_healio\\gs_bit.bmp", "area02\\gs_healio\\gs_bit.x", 0},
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

constexpr AreaDescriptor kArea2{
    .number = 2,
    .name = "area 2",
    .key = "area2",
    .makeStage = &MakeArea2Stage,
    .makeFactory = &MakeEnemyFactoryArea02,
    .map = "map\\enemy02.dat",
    .load = {.models = kModels, .patterns = kPatterns, .sprites = kSprites, .music = kMusic},
    .runs = {.frameBudget = 34000, .digestEvery = 2000},
};
