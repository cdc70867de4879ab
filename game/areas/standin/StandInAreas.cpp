#include "game/areas/standin/StandInAreas.h"

#include "game/areas/standin/StandInArea.h"

namespace {

// The water ripples' model of area 4 (in its load rows).
constexpr int32_t kModelA4Ripple = 168;  // "area04\burnmark.x" with "area04\ripple.bmp"

// Area 4

// Slot, texture, mesh, colour key.
constexpr ModelLoadEntry kArea4Models[] = {
    {141, "area04\\a04se01.bmp", "area04\\a04se01.x", 0},
    {142, "area04\\a04se02.bmp", "area04\\a04se02.x", 0},
    {143, "area04\\a04se03.bmp", "area04\\a04se03.x", 0},
    {144, "area04\\a04me01.bmp", "area04\\a04me01_body.x", 0},
    {145, "area04\\a04me01.bmp", "area04\\a04me01_leg.x", 0},
    {146, "area04\\a04me02.bmp", "area04\\a04me02_body.x", 0},
    {147, "area04\\a04me02.bmp", "area04\\a04me02_hatch.x", 0},
    {148, "area04\\a04me03.bmp", "area04\\a04me03_body.x", 0},
    {149, "area04\\a04me03.bmp", "area04\\a04me03_bat.x", 0},
    {150, "area04\\a04me04.bmp", "area04\\a04me04.x", 0},
    {151, "area04\\a04me05.bmp", "area04\\a04me05.x", 0},
    {152, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbbody.x", 0},
    {153, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbLarm.x", 0},
    {154, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbLMarm.x", 0},
    {155, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbRarm.x", 0},
    {156, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbRMarm.x", 0},
    {157, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbBladeBat.x", 0},
    {158, "area04\\a04mb.bmp", "area04\\mboss04\\a04mbBlade.x", 0},
    {159, "area04\\Satellite.bmp", "area04\\mboss04_02\\satellite_main.x", 0},
    {160, "area04\\Satellite.bmp", "area04\\mboss04_02\\Satellite_mirror.x", 0},
    {161, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    {162, "area02\\earth\\earth_boll.png", "area02\\earth\\earth4.x", 0},
    {163, "area04\\a04tnk.bmp", "area04\\a04tnk_base.x", 0},
    {164, "area04\\a04tnk.bmp", "area04\\a04tnk_bat.x", 0},
    {165, "area04\\a04tankm.bmp", "area04\\a04tankm.x", 0},
    {166, "area04\\burnmark.png", "area04\\burnmark.x", 0},
    {167, "area04\\burnmark2.bmp", "area04\\burnmark.x", 0},
    {kModelA4Ripple, "area04\\ripple.bmp", "area04\\burnmark.x", 0},
    {106, "area03\\bg\\a03bg_domesky.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {107, "area03\\bg\\a03bg_tubesky.png", "area03\\bg\\a03bg_tubesky.x", 0},
    {108, "area03\\bg\\a03bg_water.bmp", "area03\\bg\\a03bg_water.x", 0},
    {110, "area04\\bg\\a04bg_city01.bmp", "area04\\bg\\a04bg_city01.x", 0},
    {111, "area04\\bg\\a04bg_Base01OnSea.png", "area04\\bg\\a04bg_Base01OnSea.x", 0},
    {112, "area04\\bg\\a04bg_wall.bmp", "area04\\bg\\a04bg_wall.x", 0},
    {113, "area04\\bg\\a04bg_Tnl.bmp", "area04\\bg\\a04bg_TnlEnt.x", 0},
    {114, "area04\\bg\\a04bg_Tnl.bmp", "area04\\bg\\a04bg_TnlInside.x", 0},
    {115, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_TnlExt.x", 0},
    {116, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_AreaB01.x", 0},
    {117, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_AreaB02.x", 0},
    {118, "area04\\bg\\a04bg_AreaB01.bmp", "area04\\bg\\a04bg_AreaB03.x", 0},
    {119, "area04\\bg\\a04bg_AreaB02.bmp", "area04\\bg\\a04bg_AreaB04Hole.x", 0},
    {121, "area03\\bg\\a03bg_cliff.bmp", "area03\\bg\\a03bg_cliff.x", 0},
    {126, "area04\\bg\\a04bg_VerticalShaft.bmp", "area04\\bg\\a04bg_VerticalShaft.x", 0},
    {127, "area03\\bg\\a04black.bmp", "area03\\bg\\a03bg_domesky.x", 0},
    {128, "area04\\bg\\a04bg_Base01OnSea.png", "area04\\bg\\a04bg_Base02OnSea.x", 0},
    {129, "area04\\bg\\a04bg_hatch.bmp", "area04\\bg\\a04bg_hatchH.x", 0},
    {130, "area04\\bg\\a04bg_hatch.bmp", "area04\\bg\\a04bg_hatchA.x", 0},
    {131, "area04\\bg\\a04bg_hatch.bmp", "area04\\bg\\a04bg_hatchB.x", 0},
    {301, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_main.x", 0},
    {302, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_armL.x", 0},
    {303, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_armR.x", 0},
    {304, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_frontT.x", 0},
    {305, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_frontB.x", 0},
    {306, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_rear.x", 0},
    {307, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailRoot.x", 0},
    {308, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailIndirectly.x", 0},
    {309, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissorsC.x", 0},
    {310, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors1L.x", 0},
    {311, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors1R.x", 0},
    {312, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors2L.x", 0},
    {313, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_tailScissors2R.x", 0},
    {314, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_hideBatteryC.x", 0},
    {315, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_hideBatteryL.x", 0},
    {316, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_hideBatteryR.x", 0},
    {317, "area04\\gs_so_main.bmp", "area04\\gs_so\\so_armIndirectly.x", 0},
    {318, "area04\\gs_so_mainbk.bmp", "area04\\gs_so\\so_armL.x", 0},
    {319, "area04\\gs_so_mainbk.bmp", "area04\\gs_so\\so_armR.x", 0},
};

// Slot, cell width, cell height, cell count, file, kind.
constexpr SpriteTextureEntry kArea4Sprites[] = {
    {16, 800, 64, 4, "common\\stTitle04.png", 102},     {17, 128, 600, 1, "common\\stTitleBase.png", 102},
    {18, 256, 256, 1, "common\\bosTitleBase.png", 102}, {19, 512, 64, 4, "common\\bosTitle04.png", 102},
    {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
};

// File, loop flag, loop start, loop end: the track slots in order.
constexpr MusicEntry kArea4Music[] = {
    {"music\\area04a.sec", 1, 192512, 3988480},
    {"music\\area04b.sec", 1, 722432, 4352000},
    {"music\\area01b.sec", 1, 468480, 3290624},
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

constexpr AreaDescriptor kArea4StandIn{
    .number = 4,
    .name = "area 4",
    .key = "area4",
    .makeStage = &MakeAreaStandIn,
    .makeFactory = &MakePlaceholderFactory,
    .map = "map\\enemy04.dat",
    .load = {.models = kArea4Models, .sprites = kArea4Sprites, .music = kArea4Music},
    // The key light from high above; the sun shows no flare in phases 7
    // and 11 and swings up over the field in phase 8.
    .looks = {.rippleModel = kModelA4Ripple,
              .keyLight = {-5.0f, -10.0f, -5.0f},
              .sunDarkPhases = (1u << 7) | (1u << 11),
              .sunRaisedPhase = 8},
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
