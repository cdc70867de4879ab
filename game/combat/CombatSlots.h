#pragma once
// The shared resource slots the combat objects draw from; scene 0 loads
// them for every scene.

// Models.
inline constexpr int kModelMissile = 20;       // "common\missile01.x"
inline constexpr int kModelWeaponPod = 21;     // "common\missile02.x"
inline constexpr int kModelPlaceholder = 100;  // "system\dummy.x": an object whose look is drawn by another

// Pattern textures (billboards).
inline constexpr int kPatternDummy = 0;        // "system\dummy.bmp", one cell of one pixel
inline constexpr int kPatternExplosions = 2;   // "common\exprode002.png", 64 cells of 128 x 128
inline constexpr int kPatternEnemyLaser = 12;  // "common\E_AttackHLaser01.png", 64 cells of 32 x 32, a colour a column
inline constexpr int kPatternPlayerEffects = 23;  // "player\player_effect01.bmp", 128 cells of 32 x 32
inline constexpr int kPatternBeam = 26;           // "player\player_br_beam01.bmp", strips of 64 x 8
inline constexpr int kPatternBeamEffects = 28;    // "player\br_beamEffect01.bmp", 8 cells of 128 x 128
inline constexpr int kPatternParticles = 33;      // "common\common_particle01.png", 64 cells of 64 x 64

// Sprites.
inline constexpr int kSpriteStatusWide = 5;   // "system\status01.png" in cells of 240 x 40
inline constexpr int kSpriteStatusSmall = 6;  // "system\status01.png" in cells of 64 x 32
