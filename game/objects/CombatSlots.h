#pragma once
// The shared resource slots the combat objects draw from; scene 0 loads
// them for every scene, except the per-scene models named below.

// Models.
inline constexpr int kModelSplinterRock = 18;  // "common\splinter_rock.x": the rock fragment
inline constexpr int kModelItem = 19;          // "common\item01.x": the gauge item
inline constexpr int kModelMissile = 20;       // "common\missile01.x"
inline constexpr int kModelWeaponPod = 21;     // "common\missile02.x"
inline constexpr int kModelPlaceholder = 100;  // "system\dummy.x": an object whose look is drawn by another
// Per-scene models of the ground marks (an area's water ripples are its
// scene's looks, game/scenes/SceneLooks.h).
inline constexpr int kModelBurnMark = 166;
inline constexpr int kModelBurnMarkLarge = 167;
inline constexpr int kModelTrackMark = 316;
// "tutorial\grid.x": area 1's scene loads it, and the tutorial plays on
// area 1's resources.
inline constexpr int kModelTutorialGrid = 141;

// Pattern textures (billboards).
inline constexpr int kPatternDummy = 0;          // "system\dummy.bmp", one cell of one pixel
inline constexpr int kPatternExplosion = 2;      // "common\exprode002.png", 64 cells of 128 x 128
inline constexpr int kPatternRockExplosion = 6;  // "common\exproder_rock.bmp", 16 cells of 128 x 128
inline constexpr int kPatternSplinter = 7;       // "common\splinter.bmp", one cell of 64 x 64
inline constexpr int kPatternEnemyLaser = 12;   // "common\E_AttackHLaser01.png", 64 cells of 32 x 32, a colour a column
inline constexpr int kPatternShockwave = 15;    // "common\shockwave01.bmp", 4 cells of 128 x 128
inline constexpr int kPatternPlayerLaser = 18;  // "player\player_laser01.bmp", 64 cells of 64 x 64
inline constexpr int kPatternLightGlow = 19;    // "common\light_ef.bmp", one cell of 64 x 64
inline constexpr int kPatternPlayerEffects = 23;  // "player\player_effect01.bmp", 128 cells of 32 x 32
inline constexpr int kPatternBeam = 26;           // "player\player_br_beam01.bmp", strips of 64 x 8
inline constexpr int kPatternBeamEffect = 28;     // "player\br_beamEffect01.bmp", 8 cells of 128 x 128
inline constexpr int kPatternLockOn = 30;         // "player\laser_lock.png", 4 cells of 256 x 256
inline constexpr int kPatternParticles = 33;      // "common\common_particle01.png", 64 cells of 64 x 64

// Sprites.
inline constexpr int kSpriteStatusWide = 5;   // "system\status01.png" in cells of 240 x 40
inline constexpr int kSpriteStatusSmall = 6;  // "system\status01.png" in cells of 64 x 32
inline constexpr int kSpriteLensFlare = 12;   // "common\lens_flare.bmp" in cells of 128 x 128

// Pattern textures of the background billboards.
inline constexpr int kPatternSun = 17;  // "common\sun.bmp", one cell of 128 x 128
inline constexpr int kPatternSceneBackground =
    101;  // the scene's own sheet; area 1: far explosions, 16 cells of 32 x 32
