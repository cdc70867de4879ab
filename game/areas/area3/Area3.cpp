/*
 * Builds the constant descriptor through which the rest of the game gets area 3. Three private
 * tables list the models, sprite textures and music tracks to load, and the descriptor joins them
 * to the map data file, the makers of the stage and the enemy factory, and the settings for
 * ripples and runs. Nothing runs here: the makers are stored as function pointers, and the tables
 * are fixed at compile time. Several slots share a mesh and differ in texture alone, as the red
 * fighter does with the fighter and the three caterpillar frames with one another, so changing
 * such a mesh changes each slot that names it.
 */
#include "game/areas/area3/Area3.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/stage/BGArea003.h"

namespace {

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kModels[] = {
    {kModelA3Fighter, "area03\\a03se08.bmp", "area03\\a03se08.x", 0},
    {kModelA3RedFighter, "area03\\a03se08R.bmp", "area03\\a03se08.x", 0},
    {kModelA3Gunship, "area03\\a03me01.bmp", "area03\\a03me01.x", 0},
    {kModelA3HeavyGunship, "area03\\a03me01r.bmp", "area03\\a03me01.x", 0},
    {kModelA3MidBossBody, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_bdy.x", 0},
    {kModelA3MidBossWingLeft, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_wng_l.x", 0},
    {kModelA3MidBossWingRight, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_wng_r.x", 0},
    {kModelA3MidBossShieldLeft, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_sld_l.x", 0},
    {kModelA3MidBossShieldRight, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_sld_r.x", 0},
    {kModelA3MidBossArmLeft, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_arm_l.x", 0},
    {kModelA3MidBossArmRight, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_arm_r.x", 0},
    {kModelA3MidBossClaw, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_clw.x", 0},
    {kModelA3SwervingFighter, "area03\\a03se08cstm.bmp", "area03\\a03se08cstm.x", 0},
    {kModelA3StationGunship, "area03\\a03me03.bmp", "area03\\a03me03.x", 0},
    {kModelA3DistantFormation, "area03\\a03me01.bmp", "area03\\a03meFormation.x", 0},
    {kModelA3MidBoss2Body, "area03\\a03me01r.bmp", "area03\\mboss03_02\\a03mb02body.x", 0},
    {kModelA3MidBoss2WingLeft, "area03\\a03me01r.bmp", "area03\\mboss03_02\\a03mb02lwng.x", 0},
    {kModelA3MidBoss2WingRight, "area03\\a03me01r.bmp", "area03\\mboss03_02\\a03mb02rwng.x", 0},
    {kModelA3Debris, "area01\\a01_se008.bmp", "area01\\a01_se008.x", 0},
    {kModelA3Ripple, "area04\\ripple.bmp", "area04\\burnmark.x", 0},
    {kModelA3Battleship, "area03\\a03_Battleship.bmp", "area03\\a03_BattleshipMain.x", 0},
    {kModelA3BattleshipBattery, "area03\\a03_Battleship.bmp", "area03\\a03_BattleshipBat.x", 0},
    {kModelA3DomeSky, "area03\\bg\\a03bg_domesky.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {kModelA3TubeSky, "area03\\bg\\a03bg_tubesky.png", "area03\\bg\\a03bg_tubesky.x", 0},
    {kModelA3GroundCloud, "area03\\bg\\a03bg_groundcloud.bmp", "area03\\bg\\a03bg_groundcloud.x", 0},
    {kModelA3Cliff, "area03\\bg\\a03bg_cliff.bmp", "area03\\bg\\a03bg_cliff.x", 0},
    {kModelA3Sea, "area03\\bg\\a03bg_water.bmp", "area03\\bg\\a03bg_water.x", 0},
    {kModelA3Ground, "area03\\bg\\a03bg_ground02.png", "area03\\bg\\a03bg_ground02.x", 0},
    {kModelA3EarthPlate, "area02\\earth\\earth.png", "area02\\earth\\earth_plane.x", 0},
    {kModelA3StratosphereDome, "area02\\earth\\stratosphereDome.bmp", "area02\\earth\\stratosphereDome.x", 0},
    {kModelA3GroundBody, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_body.x", 0},
    {kModelA3OuterHatchLeft, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_l1.x", 0},
    {kModelA3OuterHatchRight, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_r1.x", 0},
    {kModelA3InnerHatchLeft, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_l2.x", 0},
    {kModelA3InnerHatchRight, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_r2.x", 0},
    {kModelA3SmallBattery, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_sbat.x", 0},
    {kModelA3LargeBatteryBase, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_lbat_fnd.x", 0},
    {kModelA3LargeBatteryTurret, "area03\\gs_ilyas\\gs_ilyas_fnd_bat.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_lbat_bdy.x",
     0},
    {kModelA3Gun, "area01\\a01_se011.bmp", "area01\\a01_se011.x", 0},
    {kModelA3MissileHatchLeft, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_mishat_l.x", 0},
    {kModelA3MissileHatchRight, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_mishat_r.x", 0},
    {kModelA3Caterpillar, "area03\\gs_ilyas\\gs_ilyas_cat01.bmp", "area03\\gs_ilyas\\gslilyas_caterpillar.x", 0},
    {kModelA3CaterpillarFrame2, "area03\\gs_ilyas\\gs_ilyas_cat02.bmp", "area03\\gs_ilyas\\gslilyas_caterpillar.x", 0},
    {kModelA3CaterpillarFrame3, "area03\\gs_ilyas\\gs_ilyas_cat03.bmp", "area03\\gs_ilyas\\gslilyas_caterpillar.x", 0},
    {kModelA3GroundShadow, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_body_shadow.x", 0},
    {kModelA3TrackMark, "area03\\gs_ilyas\\a03_catmk.png", "area04\\burnmark.x", 0},
    {kModelA3FlyingBody, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_main.x", 0},
    {kModelA3SideBodyLeft, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_lbdy.x", 0},
    {kModelA3SideBodyRight, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_rbdy.x", 0},
    {kModelA3FlyingWingLeft, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_lwng.x", 0},
    {kModelA3FlyingWingRight, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_rwng.x", 0},
    {kModelA3FlyingBattery, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_btry.x", 0},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kSprites[] = {
    {16, 800, 64, 4, "common\\stTitle03.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle03.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order (the
// area's, then the boss's).
constexpr MusicEntry kMusic[] = {
    {"music\\area03a.sec", 1, 641728, 4294016},
    {"music\\area03b.sec", 1, 537600, 4967936},
};

}  // namespace

// A constexpr object at namespace scope has internal linkage unless it was declared extern before,
// so the include of Area3.h is what lets other sources link to this one. The designated
// initializers must keep the order in which AreaDescriptor declares its members. The tables have
// static storage, so what `.load` takes from them stays valid for the whole program. The digest
// interval does not divide the frame budget: 32400 is 16 times 2000 with 400 left over, so the
// last multiple of 2000 within the budget is 32000.
constexpr AreaDescriptor kArea3{
    .number = 3,
    .name = "area 3",
    .key = "area3",
    .makeStage = &MakeArea3Stage,
    .makeFactory = &MakeEnemyFactoryArea03,
    .map = "map\\enemy03.dat",
    .load = {.models = kModels, .sprites = kSprites, .music = kMusic},
    // The scene moves its ripples itself.
    .looks = {.rippleModel = kModelA3Ripple, .ripplesDrift = false},
    .runs = {.recorded = true,
             .probeOnWaves = true,
             .frameBudget = 32400,
             .digestEvery = 2000,
             .openingDifficulty = kRunHard,
             .idleDifficulty = kRunEasy},
};
