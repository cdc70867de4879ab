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

// Area 5

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kArea5Models[] = {
    {106, "area03\\bg\\a04black.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {107, "area05\\bg\\a05_dome_01.bmp", "area05\\bg\\a05_dome_01.x", 0},
    {108, "area05\\bg\\a05_pipe01.bmp", "area05\\bg\\a05_pipe01.x", 0},
    {110, "area05\\bg\\a05_pipe03.bmp", "area05\\bg\\a05_pipe03.x", 0},
    {121, "area05\\blackWhirlpool.png", "area05\\blackWhirlpool.x", 0},
    {141, "area05\\a05se02.bmp", "area04\\a04se02.x", 0},
    {142, "area01\\a01_me006.bmp", "area01\\a01_me006.x", 0},
    {143, "area05\\a05_me006.bmp", "area01\\a01_me006.x", 0},
    {301, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_body.x", 0},
    {302, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_waist.x", 0},
    {303, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_arm_l.x", 0},
    {304, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_arm_r.x", 0},
    {305, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_shield_l.x", 0},
    {306, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_shield_r.x", 0},
    {307, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_l.x", 0},
    {308, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_r.x", 0},
    {309, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_l2.x", 0},
    {310, "area05\\gs_oh.bmp", "area05\\gs_oh\\oh_leg_r2.x", 0},
    {351, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_main.x", 0},
    {352, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_head.x", 0},
    {353, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_core.x", 0},
    {354, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_leg.x", 0},
    {355, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_Pipe1.x", 0},
    {356, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_Pipe2.x", 0},
    {357, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_bit.x", 0},
    {358, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_headShield.x", 0},
    {359, "area05\\gs_kv.bmp", "area05\\gs_kvr\\kv_headShieldbk.x", 0},
    {401, "area05\\gs_as.bmp", "area05\\gs_as\\as_main.x", 0},
    {402, "area05\\gs_as.bmp", "area05\\gs_as\\as_body_l.x", 0},
    {403, "area05\\gs_as.bmp", "area05\\gs_as\\as_body_r.x", 0},
    {404, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm1_l.x", 0},
    {405, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm2_l.x", 0},
    {406, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm3_l.x", 0},
    {407, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm1_r.x", 0},
    {408, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm2_r.x", 0},
    {409, "area05\\gs_as.bmp", "area05\\gs_as\\as_arm3_r.x", 0},
    {410, "area05\\gs_as.bmp", "area05\\gs_as\\as_hnd_l.x", 0},
    {411, "area05\\gs_as.bmp", "area05\\gs_as\\as_hnd_r.x", 0},
    {412, "area05\\gs_as.bmp", "area05\\gs_as\\as_bnr_t.x", 0},
    {413, "area05\\gs_as.bmp", "area05\\gs_as\\as_bnr_b.x", 0},
    {415, "area05\\gs_as.bmp", "area05\\gs_as\\as_front.x", 0},
    {416, "area05\\as_bit.bmp", "area05\\gs_as\\as_bit.x", 0},
    {417, "area05\\gs_asw.bmp", "area05\\gs_as\\as_wingl.x", 0},
    {418, "area05\\gs_asw.bmp", "area05\\gs_as\\as_wingr.x", 0},
    {419, "area05\\gs_asw2.bmp", "area05\\gs_as\\as_wingl.x", 0},
    {420, "area05\\gs_asw2.bmp", "area05\\gs_as\\as_wingr.x", 0},
};

// Slot, cell width, cell height, step x, step y, cell count, file, kind.
constexpr PatternTextureEntry kArea5Patterns[] = {
    {101, 128, 128, 0, 2, 128, "area05\\gs_as_panel.bmp", 2},
    {102, 128, 128, 0, 2, 128, "area05\\gs_as_panel2.bmp", 2},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kArea5Sprites[] = {
    {16, 800, 64, 4, "common\\stTitle05.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle05.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order.
constexpr MusicEntry kArea5Music[] = {
    {"music\\area05a.sec", 1, 2070016, 5553664},
    {"music\\area05b.sec", 1, 457728, 4306432},
    {"music\\area05c.sec", 1, 1272832, 5644800},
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

constexpr AreaDescriptor kArea5StandIn{
    .number = 5,
    .name = "area 5",
    .key = "area5",
    .makeStage = &MakeAreaStandIn,
    .makeFactory = &MakePlaceholderFactory,
    .map = "map\\enemy05.dat",
    .load = {.models = kArea5Models, .patterns = kArea5Patterns, .sprites = kArea5Sprites, .music = kArea5Music},
    // The sun never flares.
    .looks = {.sunDarkPhases = kSunDarkInEveryPhase},
};
