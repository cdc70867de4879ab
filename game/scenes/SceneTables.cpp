#include "game/scenes/SceneTables.h"

#include "game/objects/SoundEffects.h"

// Every table is in load order. Within a model block, an entry naming the
// same texture file and colour key as an earlier one shares that texture, so
// the order decides which slot owns it.

const ModelLoadEntry ModelLoadTable[kSceneBlockCount][kModelLoadBlockCapacity] = {
    // Scene 0: shared for the whole run
    {
        {0, "player\\player_body_ver2.bmp", "player\\01body.x", 0},
        {1, "player\\player_body_ver2.bmp", "player\\02waist.x", 0},
        {2, "player\\player_body_ver2.bmp", "player\\03l_arm.x", 0},
        {3, "player\\player_body_ver2.bmp", "player\\04r_arm.x", 0},
        {4, "player\\player_body_ver2.bmp", "player\\05l_indirect.x", 0},
        {5, "player\\player_body_ver2.bmp", "player\\06r_indeirect.x", 0},
        {6, "player\\player_body_ver2.bmp", "player\\07l_leg.x", 0},
        {7, "player\\player_body_ver2.bmp", "player\\08r_leg.x", 0},
        {8, "player\\a_ring.png", "player\\a_ring.x", 0},
        {9, "player\\a_ring.png", "player\\a_ring_arrow.x", 0},
        {10, "player\\player_body_ver2.bmp", "player\\npc_body.x", 0},
        {11, "common\\splinter.bmp", "common\\splinter_a.x", 0},
        {12, "common\\splinter.bmp", "common\\splinter_b.x", 0},
        {13, "common\\splinter.bmp", "common\\splinter_c.x", 0},
        {14, "common\\splinter.bmp", "common\\splinter_d.x", 0},
        {18, "common\\splinter_rock.bmp", "common\\splinter_rock.x", 0},
        {19, "common\\item01.bmp", "common\\item01.x", 0},
        {20, "common\\missile01.bmp", "common\\missile01.x", 0},
        {21, "common\\missile02.bmp", "common\\missile02.x", 0},
        {100, "system\\dummy.bmp", "system\\dummy.x", 1},
        {30, "player\\player_body_ver2r.bmp", "player\\01body.x", 0},
        {31, "player\\player_body_ver2r.bmp", "player\\02waist.x", 0},
        {32, "player\\player_body_ver2r.bmp", "player\\03l_arm.x", 0},
        {33, "player\\player_body_ver2r.bmp", "player\\04r_arm.x", 0},
        {34, "player\\player_body_ver2r.bmp", "player\\05l_indirect.x", 0},
        {35, "player\\player_body_ver2r.bmp", "player\\06r_indeirect.x", 0},
        {36, "player\\player_body_ver2r.bmp", "player\\07l_leg.x", 0},
        {37, "player\\player_body_ver2r.bmp", "player\\08r_leg.x", 0},
    },
    // Scene 1
    {
        {102, "area01\\a01_se002.bmp", "area01\\a01_se002.x", 0},
        {104, "area01\\a01_se007.bmp", "area01\\a01_se007.x", 0},
        {103, "area01\\a01_se007g.bmp", "area01\\a01_se007.x", 0},
        {127, "area01\\a01_se008.bmp", "area01\\a01_se008.x", 0},
        {128, "area01\\a01_se008.bmp", "area01\\a01_se009.x", 0},
        {129, "area01\\a01_se008.bmp", "area01\\a01_se010.x", 0},
        {130, "area01\\a01_se012.bmp", "area01\\a01_se012.x", 0},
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
    },
    // Scene 2
    {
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
    },
    // Scene 3
    {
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
        {143, "area04\\ripple.bmp", "area04\\burnmark.x", 0},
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
    },
    // Scene 4
    {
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
        {168, "area04\\ripple.bmp", "area04\\burnmark.x", 0},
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
    },
    // Scene 5
    {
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
    },
    // Scenes 6 and 7 load no models.
    {},
    {},
    // Scene 8: the opening
    {
        {101, "area05\\gs_kv.bmp", "opening\\kv_main.x", 0},
        {102, "area05\\bg\\a05_pipe03.bmp", "opening\\kv_bg.x", 0},
        {103, "area04\\bg\\a04bg_city01.bmp", "area04\\bg\\a04bg_city01.x", 0},
        {104, "area03\\a03_Battleship.bmp", "area03\\a03_BattleshipMain.x", 0},
        {105, "area04\\a04se03.bmp", "area04\\a04se03.x", 0},
        {106, "opening\\opbg_domesky.bmp", "area03\\bg\\a03bg_domesky.x", 0},
        {999, "system\\dummy.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
    },
    // Scene 9: the title
    {
        {101, "area01\\bg\\a01_bgDomeStar.bmp", "area01\\bg\\a01_bgDomeStar.x", 0},
        {102, "area01\\bg\\a01_bgDomeNebula.bmp", "area01\\bg\\a01_bgDomeNebula.x", 0},
        {103, "area02\\earth\\earth_boll.png", "area02\\earth\\earth.x", 0},
        {104, "title\\machineSil.bmp", "title\\machineSil.x", 0},
        {105, "title\\machineSil.bmp", "title\\circle.x", 0},
    },
};

// Slot, cell width, cell height, step x, step y, cell count, file, kind.
const PatternTextureEntry PatternTextureTable[kSceneBlockCount][kPatternTextureBlockCapacity] = {
    // Scene 0
    {
        {0, 1, 1, 0, 0, 1, "system\\dummy.bmp", 2},
        {21, 32, 128, 0, 0, 64, "player\\player_shot01.bmp", 2},
        {22, 32, 32, 0, 0, 256, "player\\player_laser01.bmp", 102},
        {23, 32, 32, 0, 0, 128, "player\\player_effect01.bmp", 2},
        {26, 64, 8, 64, 8, 34, "player\\player_br_beam01.bmp", 2},
        {27, 64, 8, 0, 0, 512, "player\\player_laser01.bmp", 102},
        {28, 128, 128, 0, 0, 8, "player\\br_beamEffect01.bmp", 2},
        {29, 128, 256, 0, 0, 1, "player\\player_severEffect.bmp", 2},
        {30, 256, 256, 0, 0, 4, "player\\laser_lock.png", 2},
        {31, 256, 256, 0, 0, 1, "player\\armer_lock.png", 2},
        {35, 32, 16, 0, 0, 512, "player\\player_laser02.bmp", 102},
        {1, 64, 64, 0, 0, 16, "common\\exprode001.bmp", 2},
        {2, 128, 128, 0, 0, 64, "common\\exprode002.png", 2},
        {6, 128, 128, 0, 0, 16, "common\\exproder_rock.bmp", 2},
        {7, 64, 64, 0, 0, 1, "common\\splinter.bmp", 2},
        {12, 32, 32, 0, 0, 64, "common\\E_AttackHLaser01.png", 102},
        {15, 128, 128, 0, 0, 4, "common\\shockwave01.bmp", 102},
        {33, 64, 64, 0, 0, 64, "common\\common_particle01.png", 2},
        {17, 128, 128, 0, 0, 1, "common\\sun.bmp", 2},
        {18, 64, 64, 0, 0, 64, "player\\player_laser01.bmp", 102},
        {19, 64, 64, 0, 0, 1, "common\\light_ef.bmp", 2},
    },
    // Scene 1
    {
        {101, 32, 32, 0, 0, 16, "area01\\bg\\a01_bgExplode01.bmp", 2},
    },
    // Scene 2
    {
        {101, 256, 256, 0, 0, 1, "area02\\earth\\moon.png", 2},
    },
    // Scenes 3 and 4
    {},
    {},
    // Scene 5: overlapping cells two pixels apart, for scrolling panels
    {
        {101, 128, 128, 0, 2, 128, "area05\\gs_as_panel.bmp", 2},
        {102, 128, 128, 0, 2, 128, "area05\\gs_as_panel2.bmp", 2},
    },
    // Scenes 6 to 9
    {},
    {},
    {},
    {},
};

// Slot, cell width, cell height, cell count, file, kind.
const SpriteTextureEntry SpriteTextureTable[kSceneBlockCount][kSpriteTextureBlockCapacity] = {
    // Scene 0
    {
        {0, 64, 64, 2, "system\\cinema_mask.png", 102},
        {2, 32, 32, 256, "system\\system_font.png", 102},
        {11, 64, 64, 1, "common\\system_font_flush.bmp", 2},
        {3, 320, 40, 12, "system\\status01.png", 102},
        {4, 40, 40, 144, "system\\status01.png", 102},
        {5, 240, 40, 24, "system\\status01.png", 102},
        {6, 64, 32, 128, "system\\status01.png", 102},
        {8, 512, 64, 1, "system\\demonstration.bmp", 2},
        {10, 64, 64, 1, "system\\fade_mask.bmp", 102},
        {12, 128, 128, 16, "common\\lens_flare.bmp", 2},
        {13, 128, 32, 64, "common\\system_font_bonus.png", 102},
        {14, 64, 32, 128, "common\\system_font_bonus.png", 102},
        {15, 32, 32, 256, "common\\system_font_bonus.png", 102},
        {21, 512, 128, 4, "common\\pause.png", 2},
        {23, 512, 64, 4, "title\\title_cursor.png", 102},
        {24, 512, 64, 8, "system\\replayfont.png", 102},
        {25, 256, 64, 16, "system\\ulkAch.png", 102},
        {26, 512, 64, 8, "system\\ulkAch.png", 102},
    },
    // Scene 1: the area's stage and boss captions
    {
        {16, 800, 64, 4, "common\\stTitle01.png", 102},
        {17, 128, 608, 1, "common\\stTitleBase.png", 102},
        {18, 256, 256, 1, "common\\bosTitleBase.png", 102},
        {19, 512, 64, 4, "common\\bosTitle01.png", 102},
        {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
        {101, 1024, 32, 32, "tutorial\\session1.png", 102},
        {102, 1024, 32, 32, "tutorial\\session2.png", 102},
        {103, 1024, 32, 32, "tutorial\\session3.png", 102},
    },
    // Scene 2: the area's stage and boss captions
    {
        {16, 800, 64, 4, "common\\stTitle02.png", 102},
        {17, 128, 600, 1, "common\\stTitleBase.png", 102},
        {18, 256, 256, 1, "common\\bosTitleBase.png", 102},
        {19, 512, 64, 4, "common\\bosTitle02.png", 102},
        {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
    },
    // Scene 3: the area's stage and boss captions
    {
        {16, 800, 64, 4, "common\\stTitle03.png", 102},
        {17, 128, 600, 1, "common\\stTitleBase.png", 102},
        {18, 256, 256, 1, "common\\bosTitleBase.png", 102},
        {19, 512, 64, 4, "common\\bosTitle03.png", 102},
        {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
    },
    // Scene 4: the area's stage and boss captions
    {
        {16, 800, 64, 4, "common\\stTitle04.png", 102},
        {17, 128, 600, 1, "common\\stTitleBase.png", 102},
        {18, 256, 256, 1, "common\\bosTitleBase.png", 102},
        {19, 512, 64, 4, "common\\bosTitle04.png", 102},
        {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
    },
    // Scene 5: the area's stage and boss captions
    {
        {16, 800, 64, 4, "common\\stTitle05.png", 102},
        {17, 128, 600, 1, "common\\stTitleBase.png", 102},
        {18, 256, 256, 1, "common\\bosTitleBase.png", 102},
        {19, 512, 64, 4, "common\\bosTitle05.png", 102},
        {20, 800, 128, 4, "common\\bosTitleWM.png", 102},
    },
    // Scene 6
    {},
    // Scene 7: the ending
    {
        {101, 1024, 32, 32, "ending\\ed_font01.png", 102},
        {102, 512, 512, 1, "ending\\ed_font02.png", 102},
        {103, 1024, 512, 1, "ending\\e01.bmp", 102},
        {104, 1024, 512, 1, "ending\\e02.bmp", 102},
        {105, 1024, 512, 1, "ending\\e03.bmp", 102},
        {106, 1024, 512, 1, "ending\\e04.bmp", 102},
        {107, 1024, 512, 1, "ending\\e05.bmp", 102},
        {108, 1024, 512, 1, "ending\\e06.bmp", 102},
        {109, 1024, 512, 1, "ending\\e07.bmp", 102},
        {110, 1024, 512, 1, "ending\\e08.bmp", 102},
    },
    // Scene 8: the opening
    {
        {101, 1024, 32, 32, "opening\\op_font01.png", 102},
        {102, 1024, 96, 10, "opening\\op_font01.png", 102},
        {103, 1024, 512, 1, "opening\\earth.bmp", 102},
    },
    // Scene 9: the title
    {
        {103, 256, 32, 64, "title\\title_menu.png", 102},
        {104, 512, 32, 32, "title\\title_exposition.png", 102},
        {105, 1024, 128, 8, "title\\title_decoration.png", 102},
        {106, 32, 256, 1, "title\\title_whiteMask.png", 102},
        {107, 512, 256, 8, "title\\title_areaSelect.bmp", 102},
        {108, 512, 32, 16, "title\\appendix.png", 102},
        {109, 256, 64, 4, "title\\overwrite.png", 102},
    },
};

// File, loop flag, loop start, loop end. Slots 0, 1, 2 in entry order.
const MusicEntry MusicTable[kSceneBlockCount][kMusicBlockCapacity] = {
    // Scene 0
    {},
    // Scene 1
    {
        {"music\\area01a.sec", 1, 528384, 4398592},
        {"music\\area01b.sec", 1, 468480, 3290624},
    },
    // Scene 2
    {
        {"music\\area02a.sec", 1, 2024448, 6941184},
        {"music\\area02b.sec", 1, 2176512, 4308480},
    },
    // Scene 3
    {
        {"music\\area03a.sec", 1, 641728, 4294016},
        {"music\\area03b.sec", 1, 537600, 4967936},
    },
    // Scene 4 borrows the first area's second track.
    {
        {"music\\area04a.sec", 1, 192512, 3988480},
        {"music\\area04b.sec", 1, 722432, 4352000},
        {"music\\area01b.sec", 1, 468480, 3290624},
    },
    // Scene 5
    {
        {"music\\area05a.sec", 1, 2070016, 5553664},
        {"music\\area05b.sec", 1, 457728, 4306432},
        {"music\\area05c.sec", 1, 1272832, 5644800},
    },
    // Scene 6
    {},
    // Scenes 7 to 9 play their one track once.
    {
        {"music\\ending.sec", 0, 0, 0},
    },
    {
        {"music\\opening.sec", 0, 0, 0},
    },
    {
        {"music\\nameentry.sec", 0, 0, 0},
    },
};

// File, count. The sound slot is the entry number (SoundEffects.h names
// them); every effect is one buffer.
static_assert(kSeCount <= kSoundEffectCapacity);
const SoundEffectEntry SoundEffectTable[kSoundEffectCapacity] = {
    {"sound\\explode_01.wav", 1},     // kSeExplode1
    {"sound\\explode_02.wav", 1},     // kSeExplode2
    {"sound\\explode_03.wav", 1},     // kSeExplode3
    {"sound\\explode_04.wav", 1},     // kSeExplode4
    {"sound\\explode_05.wav", 1},     // kSeExplode5
    {"sound\\item_01.wav", 1},        // kSeItem
    {"sound\\arert.wav", 1},          // kSeAlert
    {"sound\\cannon01.wav", 1},       // kSeCannon1
    {"sound\\cannon02.wav", 1},       // kSeCannon2
    {"sound\\cannon03.wav", 1},       // kSeCannon3
    {"sound\\cannon04.wav", 1},       // kSeCannon4
    {"sound\\cannon05.wav", 1},       // kSeCannon5
    {"sound\\hatchi01.wav", 1},       // kSeHatch
    {"sound\\macine_01.wav", 1},      // kSeMachine1
    {"sound\\macine_02.wav", 1},      // kSeMachine2
    {"sound\\shot_hit_01.wav", 1},    // kSeShotHit
    {"sound\\sever.wav", 1},          // kSeSever
    {"sound\\p_shot.wav", 1},         // kSePlayerShot
    {"sound\\p_laser.wav", 1},        // kSePlayerLaser
    {"sound\\missile01.wav", 1},      // kSeMissile
    {"sound\\e_laser01.wav", 1},      // kSeEnemyLaser1
    {"sound\\e_laser02.wav", 1},      // kSeEnemyLaser2
    {"sound\\burner01.wav", 1},       // kSeBurner
    {"sound\\p_transform.wav", 1},    // kSeTransform
    {"sound\\p_blade.wav", 1},        // kSeBlade
    {"sound\\p_bst_st.wav", 1},       // kSeBoostStart
    {"sound\\p_bst_rp.wav", 1},       // kSeBoostRepeat
    {"music\\gameover.wav", 1},       // kSeGameOver
    {"sound\\splash.wav", 1},         // kSeSplash
    {"sound\\explode_06.wav", 1},     // kSeExplode6
    {"sound\\c_move.wav", 1},         // kSeCursorMove
    {"sound\\c_decision.wav", 1},     // kSeDecide
    {"sound\\p_damage.wav", 1},       // kSePlayerDamage
    {"sound\\explode_b.wav", 1},      // kSeExplodeBoss
    {"sound\\voice01.wav", 1},        // kSeVoice
    {"sound\\lockon01.wav", 1},       // kSeLockOn
    {"sound\\extend.wav", 1},         // kSeExtend
    {"sound\\piko-n.wav", 1},         // kSeChime
    {"sound\\zerowing.wav", 1},       // kSeZeroWing
    {"sound\\e_bullet_s.wav", 1},     // kSeEnemyBulletSmall
    {"sound\\e_bullet_l.wav", 1},     // kSeEnemyBulletLarge
    {"sound\\cannon_ex.wav", 1},      // kSeCannonBlast
    {"sound\\catapira.wav", 1},       // kSeCaterpillar
    {"sound\\a4_hatch_move.wav", 1},  // kSeArea4HatchMove
    {"sound\\a4_arm.wav", 1},         // kSeArea4Arm
    {"sound\\a1_hatch_move.wav", 1},  // kSeArea1HatchMove
    {"sound\\pass_over.wav", 1},      // kSePassOver
};

namespace {

template <typename Entry, int N, typename IsEnd>
std::span<const Entry> LiveEntries(const Entry (&block)[N], IsEnd isEnd) {
  int n = 0;
  while (n < N && !isEnd(block[n])) ++n;
  return {block, static_cast<size_t>(n)};
}

bool ValidScene(int sceneIndex) { return sceneIndex >= 0 && sceneIndex < kSceneBlockCount; }

bool EmptyText(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

std::span<const ModelLoadEntry> ModelLoadBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  return LiveEntries(ModelLoadTable[sceneIndex], [](const ModelLoadEntry& e) { return e.slot == -1; });
}

std::span<const PatternTextureEntry> PatternTextureBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  return LiveEntries(PatternTextureTable[sceneIndex], [](const PatternTextureEntry& e) { return e.slot == -1; });
}

std::span<const SpriteTextureEntry> SpriteTextureBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  return LiveEntries(SpriteTextureTable[sceneIndex], [](const SpriteTextureEntry& e) { return e.slot == -1; });
}

std::span<const MusicEntry> MusicBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  return LiveEntries(MusicTable[sceneIndex], [](const MusicEntry& e) { return EmptyText(e.file); });
}

std::span<const SoundEffectEntry> SoundEffectEntries() {
  return LiveEntries(SoundEffectTable, [](const SoundEffectEntry& e) { return e.count == 0; });
}
