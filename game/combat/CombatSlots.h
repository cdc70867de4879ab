#pragma once
// The shared resource slots the combat objects draw from; scene 0 loads
// them for every scene.

// Models.
inline constexpr int kModelPlaceholder = 100;  // "system\dummy.x": an object whose look is drawn by another

// Pattern textures (billboards).
inline constexpr int kPatternPlayerEffects = 23;  // "player\player_effect01.bmp", 128 cells of 32 x 32
inline constexpr int kPatternParticles = 33;      // "common\common_particle01.png", 64 cells of 64 x 64

// Sprites.
inline constexpr int kSpriteStatusWide = 5;   // "system\status01.png" in cells of 240 x 40
inline constexpr int kSpriteStatusSmall = 6;  // "system\status01.png" in cells of 64 x 32

// Pattern textures of the background billboards.
inline constexpr int kPatternSun = 17;               // "common\sun.bmp", one cell of 128 x 128
inline constexpr int kPatternSceneBackground = 101;  // the scene's own sheet; area 1: far explosions, 16 cells of 32 x 32
