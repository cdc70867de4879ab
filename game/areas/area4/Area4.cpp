/*
 * Describes one area entirely as constant data: tables of models, sprites and music, and a
 * descriptor that gathers them with the functions that make the stage and the enemy factory.
 * Nothing runs here; a reader of the descriptor reaches the tables through its load member and the
 * makers through function pointers. A model row pairs a texture with a mesh for one slot, so one
 * mesh can serve several looks: burnmark.x appears under three slots with three textures. Some
 * rows name files in the folders of areas 1 to 3, so moving those files affects this area too.
 * Path backslashes are doubled because a single one before "a" would be read as an escape.
 */
#include "game/areas/area4/Area4.h"

#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/enemies/EnemyFactoryArea04.h"
#include "game/areas/area4/stage/BGArea004.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {kModelA4GroundUnit, "area04\\a04se01.bmp", "area04\\a04se01.x", 0},
    {kModelA4LaserFlier, "area04\\a04se02.bmp", "area04\\a04se02.x", 0},
    {kModelA4Flier, "area04\\a04se03.bmp", "area04\\a04se03.x", 0},
    {kModelA4WalkerBody, "area04\\a04me01.bmp", "area04\\a04me01_body.x", 0},
    {kModelA4WalkerLegs, "area04\\a04me01.bmp", "area04\\a04me01_leg.x", 0},
    {kModelA4MissileCarrier, "area04\\a04me02.bmp", "area04\\a04me02_body.x", 0},
    {kModelA4MissileHatch, "area04\\a04me02.bmp", "area04\\a04me02_hatch.x", 0},
    {kModelA4BatteryCarrier, "area04\\a04me03.bmp", "area04\\a04me03_body.x", 0},
    {kModelA4LaserBattery, "area04\\a04me03.bmp", "area04\\a04me03_bat.x", 0},
    {kModelA4RisingGunship, "area04\\a04me04.bmp", "area04\\a04me04.x", 0},
    {kModelA4Carrier, "area04\\a04me05.bmp", "area04\\a04me05.x", 0},
    {kModelA4MidBossBody, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbbody.x", 0},
    {kModelA4MidBossLeftArm, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbLarm.x", 0},
    {kModelA4MidBossLeftSegment, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbLMarm.x", 0},
    {kModelA4MidBossRightArm, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbRarm.x", 0},
    {kModelA4MidBossRightSegment, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbRMarm.x", 0},
    {kModelA4BladeBattery, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbBladeBat.x", 0},
    {kModelA4Blade, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbBlade.x", 0},
    {kModelA4Satellite, "area04\\Satellite.bmp", "area04\\mboss04_02\\satellite_main.x", 0},
    {kModelA4SatelliteMirror, "area04\\Satellite.bmp", "area04\\mboss04_02\\Satellite_mirror.x", 0},
    {kModelA4StarDome, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    {kModelA4Earth, "area02\\earth\\earth_boll.png", "area02\\earth\\earth4.x", 0},
    {kModelA4TankBase, "area04\\a04tnk.bmp", "area04\\a04tnk_base.x", 0},
    {kModelA4TankTurret, "area04\\a04tnk.bmp", "area04\\a04tnk_bat.x", 0},
    {kModelA4HeavyTank, "area04\\a04tankm.bmp", "area04\\a04tankm.x", 0},
    {kModelA4BurnMark, "area04\\burnmark.png", "area04\\burnmark.x", 0},
    {kModelA4BurnMarkDark, "area04\\burnmark2.bmp", "area04\\burnmark.x", 0},
    {kModelA4Ripple, "area04\\ripple.bmp", "area04\\burnmark.x", 0},
    {kModelA4SkyDome, "area03\\bg\\a03bg_domesky.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {kModelA4SkyPiece, "area03\\bg\\a03bg_tubesky.png", "area03\\bg\\a03bg_tubesky.x", 0},
    {kModelA4Water, "area03\\bg\\a03bg_water.bmp", "area03\\bg\\a03bg_water.x", 0},
    {kModelA4City, "area04\\bg\\a04bg_city01.bmp", "area04\\bg\\a04bg_city01.x", 0},
    {kModelA4SeaBase, "area04\\bg\\a04bg_Base01OnSea.png", "area04\\bg\\a04bg_Base01OnSea.x", 0},
    {kModelA4Wall, "area04\\bg\\a04bg_wall.bmp", "area04\\bg\\a04bg_wall.x", 0},
    {kModelA4TunnelEntrance, "area04\\bg\\a04bg_Tnl.bmp", "area04\\bg\\a04bg_TnlEnt.x", 0},
    {kModelA4TunnelInside, "area04\\bg\\a04bg_Tnl.bmp", "area04\\bg\\a04bg_TnlInside.x", 0},
    {kModelA4TunnelExit, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_TnlExt.x", 0},
    {kModelA4InnerFloor, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_AreaB01.x", 0},
    {kModelA4InnerGate, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_AreaB02.x", 0},
    {kModelA4InnerDeck, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_AreaB03.x", 0},
    {kModelA4ShaftCover, "area04\\bg\\a04bg_AreaB02.bmp", "area04\\bg\\a04bg_AreaB04Hole.x", 0},
    {kModelA4Cliff, "area03\\bg\\a03bg_cliff.bmp", "area03\\bg\\a03bg_cliff.x", 0},
    {kModelA4Shaft, "area04\\bg\\a04bg_VerticalShaft.bmp", "area04\\bg\\a04bg_VerticalShaft.x", 0},
    {kModelA4DarkDome, "area03\\bg\\a04black.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {kModelA4SeaBaseLights, "area04\\bg\\a04bg_Base01OnSea.png", "area04\\bg\\a04bg_Base02OnSea.x", 0},
    {kModelA4ShaftHatch, "area04\\bg\\a04bg_hatch.bmp", "area04\\bg\\a04bg_hatchH.x", 0},
    {kModelA4ShaftHatchA, "area04\\bg\\a04bg_hatch.bmp", "area04\\bg\\a04bg_hatchA.x", 0},
    {kModelA4ShaftHatchB, "area04\\bg\\a04bg_hatch.bmp", "area04\\bg\\a04bg_hatchB.x", 0},
    {kModelA4BossBody, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_main.x", 0},
    {kModelA4BossArmLeft, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_armL.x", 0},
    {kModelA4BossArmRight, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_armR.x", 0},
    {kModelA4BossFrontTop, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_frontT.x", 0},
    {kModelA4BossFrontBottom, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_frontB.x", 0},
    {kModelA4BossRear, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_rear.x", 0},
    {kModelA4BossTailRoot, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailRoot.x", 0},
    {kModelA4BossTailSegment, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailIndirectly.x", 0},
    {kModelA4BossPincer, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissorsC.x", 0},
    {kModelA4BossPincer1Left, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors1L.x", 0},
    {kModelA4BossPincer1Right, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors1R.x", 0},
    {kModelA4BossPincer2Left, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors2L.x", 0},
    {kModelA4BossPincer2Right, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors2R.x", 0},
    {kModelA4BossBattery, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_hideBatteryC.x", 0},
    {kModelA4BossBatteryLeft, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_hideBatteryL.x", 0},
    {kModelA4BossBatteryRight, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_hideBatteryR.x", 0},
    {kModelA4BossArmLink, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_armIndirectly.x", 0},
    {kModelA4BossArmLeftDark, "area04\\gs_so_mainbk.bmp", "area04\\gs_so\\so_armL.x", 0},
    {kModelA4BossArmRightDark, "area04\\gs_so_mainbk.bmp", "area04\\gs_so\\so_armR.x", 0},
    {kModelA4BossArmLeftGlow, "area04\\gs_so_glow.bmp", "area04\\gs_so\\so_armL.x", 0},
    {kModelA4BossArmRightGlow, "area04\\gs_so_glow.bmp", "area04\\gs_so\\so_armR.x", 0},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kSprites[] = {
    {16, 800, 64, 4, "common\\stTitle04.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle04.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order.
constexpr MusicEntry kMusic[] = {
    {"music\\area04a.sec", 1, 192512, 3988480},
    {"music\\area04b.sec", 1, 722432, 4352000},
    {"music\\area01b.sec", 1, 468480, 3290624},
};

}  // namespace

// The designated initialisers must follow the order in which AreaDescriptor declares its members,
// so a new field goes in at its declared place. The tables have static storage and stay valid for
// the whole program, so load may refer to them without owning them. sunDarkPhases is a bit mask
// with one bit per phase: bits 7 and 11 give 128 + 2048 = 2176. sunRaisedPhase is a plain phase
// number instead; an 8 written into the mask would mean phase 3. The frame budget of 37000 holds
// 18 whole digest intervals of 2000, the last ending at 36000, with 1000 frames left over.
constexpr AreaDescriptor kArea4{
    .number = 4,
    .name = "area 4",
    .key = "area4",
    .makeStage = &MakeArea4Stage,
    .makeFactory = &MakeEnemyFactoryArea04,
    .map = "map\\enemy04.dat",
    .load = {.models = kModels, .sprites = kSprites, .music = kMusic},
    // The key light from high above; the sun shows no flare in phases 7
    // and 11 and swings up over the field in phase 8.
    .looks = {.rippleModel = kModelA4Ripple,
              .keyLight = {-5.0f, -10.0f, -5.0f},
              .sunDarkPhases = (1u << 7) | (1u << 11),
              .sunRaisedPhase = 8},
    .runs = {.recorded = true,
             .frameBudget = 37000,
             .digestEvery = 2000,
             .openingDifficulty = kRunEasy,
             .idleDifficulty = kRunHard},
};
