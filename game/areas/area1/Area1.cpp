/*
 * Describes area 1 entirely as constant data: tables of models, patterns, sprites and music,
 * gathered into one descriptor that the scene makers read through AllAreas. Model rows pair a slot
 * with a texture and a mesh independently, so files are reused: three interceptor slots share
 * a01_se007.x under different textures, and both planets use the earth mesh from area02. Slot
 * numbers belong to their own table, which is why 101 appears among both the patterns and the
 * sprites. Music rows carry no slot number, so their order decides the track slot and swapping two
 * rows swaps the tracks.
 */
#include "game/areas/area1/Area1.h"

#include "game/areas/area1/Area1Models.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/contract/Objects.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {kModelA1Fighter, "area01\\a01_se002.bmp", "area01\\a01_se002.x", 0},
    {kModelA1Interceptor, "area01\\a01_se007.bmp", "area01\\a01_se007.x", 0},
    {kModelA1InterceptorGreen, "area01\\a01_se007g.bmp", "area01\\a01_se007.x", 0},
    {kModelS002SmallCraft, "area01\\a01_se008.bmp", "area01\\a01_se008.x", 0},
    {kModelA1Craft9, "area01\\a01_se008.bmp", "area01\\a01_se009.x", 0},
    {kModelA1Craft10, "area01\\a01_se008.bmp", "area01\\a01_se010.x", 0},
    {kModelS002Platform, "area01\\a01_se012.bmp", "area01\\a01_se012.x", 0},
    {kModelS002Turret, "area01\\a01_se011.bmp", "area01\\a01_se011.x", 0},
    {kModelP001RingDrone, "area01\\a01_se013.bmp", "area01\\a01_se013.x", 0},
    {kModelA1SideEntrant, "area01\\a01_se005.bmp", "area01\\a01_se005.x", 0},
    {kModelA1InterceptorRed, "area01\\a01_se007r.bmp", "area01\\a01_se007.x", 0},
    {kModelA1StarDome, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    {kModelA1Truss, "area01\\a01_bg002.bmp", "area01\\a01_bg002.x", 1},
    {kModelA1BigRock, "area01\\a01_bgBigRock001.bmp", "area01\\a01_bgBigRock001.x", 0},
    {kModelA1Battleship, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\a01_bgEnemyBattleship001.x", 0},
    {kModelA1Nebula, "area01\\bg\\a01_bgDomeNebula.bmp", "area01\\bg\\a01_bgDomeNebula.x", 0},
    {kModelA1TubeStar, "area01\\bg\\a01_bgTubeStar.bmp", "area01\\bg\\a01_bgTubeStar.x", 0},
    {kModelA1CarrierBody, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_body.x", 0},
    {kModelA1CarrierHatch, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_hatch.x", 0},
    {kModelA1CarrierArm1, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_arm01.x", 0},
    {kModelA1CarrierArm2, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_arm02.x", 0},
    {kModelA1CarrierArm3, "area01\\ally_ship\\allyShip02.bmp", "area01\\ally_ship\\allyShip02_arm03.x", 0},
    {kModelA1AllyShip, "area01\\ally_ship\\allyShip01.bmp", "area01\\ally_ship\\allyShip01.x", 0},
    {kModelA1TubeColumn, "area01\\bg\\a01_bgTubeCol.png", "area01\\bg\\a01_bgTubeCol.x", 0},
    {kModelA1FirstPlanet, "area01\\bg\\jupiter_boll.png", "area02\\earth\\earth.x", 0},
    {kModelA1SecondPlanet, "area01\\bg\\mars_boll.png", "area02\\earth\\earth.x", 0},
    {kModelA1Dust, "area01\\bg\\a01_stardust.bmp", "area01\\bg\\a01_stardust.x", 0},
    {kModelM001Rock, "area01\\bg\\a01_bgrRock.bmp", "area01\\bg\\a01_bgrRock.x", 0},
    {kModelA1Streak, "area01\\bg\\bg_laser.bmp", "area01\\bg\\a01_stardust.x", 0},
    {kModelTutorialGrid, "tutorial\\grid.bmp", "tutorial\\grid.x", 0},
    {kModelA1CarrierHull, "area01\\a01_me001.bmp", "area01\\a01_me001.x", 0},
    {kModelA1CarrierMount, "area01\\a01_me001.bmp", "area01\\a01_me001_001.x", 0},
    {kModelA1CarrierGun, "area01\\a01_me001.bmp", "area01\\a01_me001_001_001.x", 0},
    {kModelM001Gunship, "area01\\a01_me002.bmp", "area01\\a01_me002.x", 0},
    {kModelM001Carrier, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\enemy_ship\\enemyShip01.x", 0},
    {kModelM001Platform, "area01\\a01_me003.bmp", "area01\\me003\\me003_body.x", 0},
    {kModelM001LeftInner, "area01\\a01_me003.bmp", "area01\\me003\\me003_l1.x", 0},
    {kModelM001LeftOuter, "area01\\a01_me003.bmp", "area01\\me003\\me003_l2.x", 0},
    {kModelM001RightInner, "area01\\a01_me003.bmp", "area01\\me003\\me003_r1.x", 0},
    {kModelM001RightOuter, "area01\\a01_me003.bmp", "area01\\me003\\me003_r2.x", 0},
    {kModelM001Disc, "area01\\a01_me004.bmp", "area01\\a01_me004.x", 0},
    {kModelA1EnemyFleetShip, "area01\\enemy_ship\\a01_bgEnemyBattleship001.bmp", "area01\\enemy_ship\\enemyShipFleet.x",
     0},
    {kModelM001SweepGunship, "area01\\a01_me006.bmp", "area01\\a01_me006.x", 0},
    {kModelA1MidBossBody, "area01\\mboss01\\m_Boss01.bmp", "area01\\mboss01\\m_boss01Body.x", 0},
    {kModelA1MidBossLeftPod, "area01\\mboss01\\m_Boss01.bmp", "area01\\mboss01\\m_boss01RArm.x", 0},
    {kModelA1MidBossRightPod, "area01\\mboss01\\m_Boss01.bmp", "area01\\mboss01\\m_boss01LArm.x", 0},
    {kModelA1BossBody, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body.x", 0},
    {kModelA1BossCentre, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_CenterFrame.x", 0},
    {kModelA1BossHatchTop, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_hatchFrontTop.x",
     0},
    {kModelA1BossHatchUnder, "area01\\gs_icerya\\gs_Icerya01.bmp",
     "area01\\gs_icerya\\gs_Icerya_Body_hatchFrontUnder.x", 0},
    {kModelA1BossFlapLeft, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_LhatchTop.x", 0},
    {kModelA1BossFlapRight, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Body_RhatchTop.x", 0},
    {kModelA1BossArmLeft, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_L.x", 0},
    {kModelA1BossArmRight, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_R.x", 0},
    {kModelA1BossMuzzleLeft, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_Hatch_L.x", 0},
    {kModelA1BossMuzzleRight, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Arm_Hatch_R.x", 0},
    {kModelA1BossBlockLeft, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Sheld_L.x", 0},
    {kModelA1BossBlockRight, "area01\\gs_icerya\\gs_Icerya01.bmp", "area01\\gs_icerya\\gs_Icerya_Sheld_R.x", 0},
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

// The extern declaration in Area1.h gives this constant external linkage; without it a
// namespace-scope constexpr would be private to its source file and AreaList.cpp could not take
// its address. InstallAreaLoadRows passes on the load tables and the map under the area's Scene(),
// InstallAreaLooks the looks, and GameSceneMakers the two maker functions. FindArea looks the area
// up by .number, so it must stay unique among the areas. Designated initialisers have to follow
// the order in which AreaDescriptor declares its members, so a new field goes in at its declared
// place, and a field left out takes its default.
constexpr AreaDescriptor kArea1{
    .number = 1,
    .name = "area 1",
    .key = "area1",
    .makeStage = &MakeArea1Stage,
    .makeFactory = &MakeEnemyFactoryArea01,
    .map = "map\\enemy01.dat",
    .load = {.models = kModels, .patterns = kPatterns, .sprites = kSprites, .music = kMusic},
    // The launch carries the ship out of the carrier with its engines cold.
    .looks = {.shipStartsCold = true},
    .runs = {.recorded = true,
             .harnessArea = 0,
             .fireStartArea = -1,
             .frameBudget = 20000,
             .digestEvery = 1000,
             .specialAttackFrom = 7622,
             .openingDifficulty = kRunEasy,
             .idleDifficulty = kRunHard},
};
