#include "game/areas/standin/StandInAreas.h"

#include "game/areas/standin/StandInArea.h"

namespace {

// The water ripples' model of area 3 (in its load rows).
constexpr int32_t kModelA3Ripple = 143;  // "area04\burnmark.x" with "area04\ripple.bmp"

// Area 3

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kArea3Models[] = {
    {121, "area03\\a03se08.bmp", "area03\\a03se08.x", 0},
    {137, "area03\\a03se08R.bmp", "area03\\a03se08.x", 0},
    {122, "area03\\a03me01.bmp", "area03\\a03me01.x", 0},
    {123, "area03\\a03me01r.bmp", "area03\\a03me01.x", 0},
    {124, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_bdy.x", 0},
    {125, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_wng_l.x", 0},
    {126, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_wng_r.x", 0},
    {127, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_sld_l.x", 0},
    {128, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_sld_r.x", 0},
    {129, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_arm_l.x", 0},
    {130, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_arm_r.x", 0},
    {131, "area03\\a03mboss.bmp", "area03\\mboss03\\a03_mb_clw.x", 0},
    {133, "area03\\a03se08cstm.bmp", "area03\\a03se08cstm.x", 0},
    {134, "area03\\a03me03.bmp", "area03\\a03me03.x", 0},
    {138, "area03\\a03me01.bmp", "area03\\a03meFormation.x", 0},
    {139, "area03\\a03me01r.bmp", "area03\\mboss03_02\\a03mb02body.x", 0},
    {140, "area03\\a03me01r.bmp", "area03\\mboss03_02\\a03mb02lwng.x", 0},
    {141, "area03\\a03me01r.bmp", "area03\\mboss03_02\\a03mb02rwng.x", 0},
    {142, "area01\\a01_se008.bmp", "area01\\a01_se008.x", 0},
    {kModelA3Ripple, "area04\\ripple.bmp", "area04\\burnmark.x", 0},
    {135, "area03\\a03_Battleship.bmp", "area03\\a03_BattleshipMain.x", 0},
    {136, "area03\\a03_Battleship.bmp", "area03\\a03_BattleshipBat.x", 0},
    {106, "area03\\bg\\a03bg_domesky.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {107, "area03\\bg\\a03bg_tubesky.png", "area03\\bg\\a03bg_tubesky.x", 0},
    {108, "area03\\bg\\a03bg_groundcloud.bmp", "area03\\bg\\a03bg_groundcloud.x", 0},
    {109, "area03\\bg\\a03bg_cliff.bmp", "area03\\bg\\a03bg_cliff.x", 0},
    {111, "area03\\bg\\a03bg_water.bmp", "area03\\bg\\a03bg_water.x", 0},
    {114, "area03\\bg\\a03bg_ground02.png", "area03\\bg\\a03bg_ground02.x", 0},
    {118, "area02\\earth\\earth.png", "area02\\earth\\earth_plane.x", 0},
    {132, "area02\\earth\\stratosphereDome.bmp", "area02\\earth\\stratosphereDome.x", 0},
    {301, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_body.x", 0},
    {302, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_l1.x", 0},
    {303, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_r1.x", 0},
    {304, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_l2.x", 0},
    {305, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_hat_r2.x", 0},
    {306, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_sbat.x", 0},
    {307, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_lbat_fnd.x", 0},
    {308, "area03\\gs_ilyas\\gs_ilyas_fnd_bat.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_lbat_bdy.x", 0},
    {309, "area01\\a01_se011.bmp", "area01\\a01_se011.x", 0},
    {310, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_mishat_l.x", 0},
    {311, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_mishat_r.x", 0},
    {312, "area03\\gs_ilyas\\gs_ilyas_cat01.bmp", "area03\\gs_ilyas\\gslilyas_caterpillar.x", 0},
    {313, "area03\\gs_ilyas\\gs_ilyas_cat02.bmp", "area03\\gs_ilyas\\gslilyas_caterpillar.x", 0},
    {314, "area03\\gs_ilyas\\gs_ilyas_cat03.bmp", "area03\\gs_ilyas\\gslilyas_caterpillar.x", 0},
    {315, "area03\\gs_ilyas\\gs_ilyas_fnd.bmp", "area03\\gs_ilyas\\gs_ilyas_fnd_body_shadow.x", 0},
    {316, "area03\\gs_ilyas\\a03_catmk.png", "area04\\burnmark.x", 0},
    {321, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_main.x", 0},
    {322, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_lbdy.x", 0},
    {323, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_rbdy.x", 0},
    {324, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_lwng.x", 0},
    {325, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_rwng.x", 0},
    {326, "area03\\gs_ilyas\\gs_ambrosia_main.bmp", "area03\\gs_ambrosia\\gs_ambrosia_btry.x", 0},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kArea3Sprites[] = {
    {16, 800, 64, 4, "common\\stTitle03.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle03.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order.
constexpr MusicEntry kArea3Music[] = {
    {"music\\area03a.sec", 1, 641728, 4294016},
    {"music\\area03b.sec", 1, 537600, 4967936},
};

}  // namespace

constexpr AreaDescriptor kArea3StandIn{
    .number = 3,
    .name = "area 3",
    .key = "area3",
    .makeStage = &MakeAreaStandIn,
    .makeFactory = &MakePlaceholderFactory,
    .map = "map\\enemy03.dat",
    .load = {.models = kArea3Models, .sprites = kArea3Sprites, .music = kArea3Music},
    // The scene moves its ripples itself.
    .looks = {.rippleModel = kModelA3Ripple, .ripplesDrift = false},
};
