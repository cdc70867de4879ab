#include "game/areas/standin/StandInAreas.h"

#include "game/areas/standin/StandInArea.h"

namespace {

// The water ripples' models of areas 3 and 4 (in their load rows).
constexpr int32_t kModelA3Ripple = 143;  // "area04\burnmark.x" with "area04\ripple.bmp"
constexpr int32_t kModelA4Ripple = 168;  // the same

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
