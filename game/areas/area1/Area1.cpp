#include "game/areas/area1/Area1.h"

#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {102, "area01\\a01_se002.bmp", "area01\\a01_se002.x", 0},
    {104, "area01\\a01_se007.bmp", "area01\\a01_se007.x", 0},
    {103, "area01\\a01_se007g.bmp", "area01\\a01_se007.x", 0},
    {127, "area01\\a01_se008.bmp", "area01\\a01_se008.x", 0},
    {128, "area01\\a01_se008.bmp", "area01\\a01_se009.x", 0},
    {129, "area01\\a01_se008.bmp", "area01\\a01_se010.x", 0},
    {131, "area01\\a01_se011.bmp", "area01\\a01_se011.x", 0},
    {132, "area01\\a01_se013.bmp", "area01\\a01_se013.x", 0},
    {136, "area01\\a01_se005.bmp", "area01\\a01_se005.x", 0},
    {138, "area01\\a01_se007r.bmp", "area01\\a01_se007.x", 0},
    {105, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    {106, "area01\\a01_bg002.bmp", "area01\\a01_bg002.x", 1},
    {107, "area01\\a01_bgBigRock001.bmp", "area01\\a01_bgBigRock001.x", 0},
    {109, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\a01_bgEnemyBattleship001.x", 0},
    {119, "area01\\bg\\a01_bgDomeNebula.bmp", "area01\\bg\\a01_bgDomeNebula.x", 0},
    {120, "area01\\bg\\a01_bgTubeStar.bmp", "area01\\bg\\a01_bgTubeStar.x", 0},
    {121, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_body.x", 0},
    {122, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_hatch.x", 0},
    {123, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_arm01.x", 0},
    {124, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_arm02.x", 0},
    {125, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_arm03.x", 0},
    {126, "area01\\ally_ship\\allyShip01.bmp", "area01\\ally_ship\\allyShip01.x", 0},
    {133, "area01\\bg\\a01_bgTubeCol.png", "area01\\bg\\a01_bgTubeCol.x", 0},
    {134, "area01\\bg\\jupiter_boll.png", "area02\\earth\\earth.x", 0},
    {135, "area01\\bg\\mars_boll.png", "area02\\earth\\earth.x", 0},
    {137, "area01\\bg\\a01_stardust.bmp", "area01\\bg\\a01_stardust.x", 0},
    {139, "area01\\bg\\a01_bgrRock.bmp", "area01\\bg\\a01_bgrRock.x", 0},
    {140, "area01\\bg\\bg_laser.bmp", "area01\\bg\\a01_stardust.x", 0},
    {141, "tutorial\\grid.bmp", "tutorial\\grid.x", 0},
    {202, "area01\\a01_me001.bmp", "area01\\a01_me001.x", 0},
    {203, "area01\\a01_me001.bmp", "area01\\a01_me001_001.x", 0},
    {204, "area01\\a01_me001.bmp", "area01\\a01_me001_001_001.x", 0},
    {201, "area01\\a01_me002.bmp", "area01\\a01_me002.x", 0},
    {205, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\enemy_ship\\enemyShip01.x", 0},
    {206, "area01\\a01_me003.bmp", "area01\\me003\\me003_body.x", 0},
    {207, "area01\\a01_me003.bmp", "area01\\me003\\me003_l1.x", 0},
    {208, "area01\\a01_me003.bmp", "area01\\me003\\me003_l2.x", 0},
    {209, "area01\\a01_me003.bmp", "area01\\me003\\me003_r1.x", 0},
    {210, "area01\\a01_me003.bmp", "area01\\me003\\me003_r2.x", 0},
    {211, "area01\\a01_me004.bmp", "area01\\a01_me004.x", 0},
    {212, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\enemy_ship\\enemyShipFleet.x", 0},
    {213, "area01\\a01_me006.bmp", "area01\\a01_me006.x", 0},
    {315, "area01\\mboss01\\m_Boss01.bmp", "area01\\mboss01\\m_boss01Body.x", 0},
    {316, "area01\\mboss01\\m_Boss01.bmp", "area01\\mboss01\\m_boss01RArm.x", 0},
    {317, "area01\\mboss01\\m_Boss01.bmp", "area01\\mboss01\\m_boss01LArm.x", 0},
    {301, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body.x", 0},
    {302, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_CenterFrame.x", 0},
    {303, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_hatchFrontTop.x", 0},
    {304, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_hatchFrontUnder.x", 0},
    {305, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_LhatchTop.x", 0},
    {306, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_RhatchTop.x", 0},
    {307, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_L.x", 0},
    {308, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_R.x", 0},
    {309, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_Hatch_L.x", 0},
    {310, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_Hatch_R.x", 0},
    {311, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Sheld_L.x", 0},
    {312, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Sheld_R.x", 0},
};

// Slot, cell width, cell height, step x, step y, cell count, file, kind.
constexpr PatternTextureEntry kPatterns[] = {
    {101, 32, 32, 0, 0, 16, "area01\\bg\\a01_bgExplode01.bmp", 2},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kSprites[] = {
    {16, 800, 64, 4, "common\\stTitle01.png", 102},     {17, 128, 608, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle01.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},   {101, 1024, 32, 32, "tutorial\\session1.png", 102},
    {102, 1024, 32, 32, "tutorial\\session2.png", 102}, {103, 1024, 32, 32, "tutorial\\session3.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order.
constexpr MusicEntry kMusic[] = {
    {"music\\area01a.sec", 1, 528384, 4398592},
    {"music\\area01b.sec", 1, 468480, 3290624},
};

}  // namespace

constexpr AreaDescriptor kArea1{
    .number = 1,
    .name = "area 1",
    .key = "area1",
    .makeStage = &MakeArea1Stage,
    .makeFactory = &MakeEnemyFactoryArea01,
    .map = "map\\enemy01.dat",
    .load = {.models = kModels, .patterns = kPatterns, .sprites = kSprites, .music = kMusic},
    .runs =
        {.harnessArea = 0, .fireStartArea = -1, .frameBudget = 20000, .digestEvery = 1000, .specialAttackFrom = 7622},
};
