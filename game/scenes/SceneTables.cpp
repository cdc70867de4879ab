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
    // Scenes 1 to 5, the areas: each area's descriptor holds its rows
    // (game/areas/areaN/AreaN.cpp), which the scene makers set in place.
    {},
    {},
    {},
    {},
    {},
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
    // Scenes 1 to 5, the areas: each area's descriptor holds its rows
    // (game/areas/areaN/AreaN.cpp), which the scene makers set in place.
    {},
    {},
    {},
    {},
    {},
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
    // Scenes 1 to 5, the areas: each area's descriptor holds its rows
    // (game/areas/areaN/AreaN.cpp), which the scene makers set in place.
    {},
    {},
    {},
    {},
    {},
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
    // Scenes 1 to 5, the areas: each area's descriptor holds its rows
    // (game/areas/areaN/AreaN.cpp), which the scene makers set in place.
    {},
    {},
    {},
    {},
    {},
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

// The rows the areas' descriptors give their scenes; a scene without them
// loads its block of the tables.
struct SetRows {
  bool set = false;
  SceneLoadRows rows;
};
SetRows gSetRows[kSceneBlockCount];

const SceneLoadRows* RowsSetFor(int sceneIndex) {
  return ValidScene(sceneIndex) && gSetRows[sceneIndex].set ? &gSetRows[sceneIndex].rows : nullptr;
}

}  // namespace

void SetSceneLoadRows(int sceneIndex, const SceneLoadRows& rows) {
  if (ValidScene(sceneIndex)) gSetRows[sceneIndex] = {true, rows};
}

std::span<const ModelLoadEntry> ModelLoadBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  if (const SceneLoadRows* set = RowsSetFor(sceneIndex)) return set->models;
  return LiveEntries(ModelLoadTable[sceneIndex], [](const ModelLoadEntry& e) { return e.slot == -1; });
}

std::span<const PatternTextureEntry> PatternTextureBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  if (const SceneLoadRows* set = RowsSetFor(sceneIndex)) return set->patterns;
  return LiveEntries(PatternTextureTable[sceneIndex], [](const PatternTextureEntry& e) { return e.slot == -1; });
}

std::span<const SpriteTextureEntry> SpriteTextureBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  if (const SceneLoadRows* set = RowsSetFor(sceneIndex)) return set->sprites;
  return LiveEntries(SpriteTextureTable[sceneIndex], [](const SpriteTextureEntry& e) { return e.slot == -1; });
}

std::span<const MusicEntry> MusicBlock(int sceneIndex) {
  if (!ValidScene(sceneIndex)) return {};
  if (const SceneLoadRows* set = RowsSetFor(sceneIndex)) return set->music;
  return LiveEntries(MusicTable[sceneIndex], [](const MusicEntry& e) { return EmptyText(e.file); });
}

std::span<const SoundEffectEntry> SoundEffectEntries() {
  return LiveEntries(SoundEffectTable, [](const SoundEffectEntry& e) { return e.count == 0; });
}
