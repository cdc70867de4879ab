#pragma once
// The shared resource slots the ship and its weapons and effects draw from;
// scene 0 loads them for every scene (CombatSlots.h has the ones the combat
// objects share with the ship).

// Models: the ship's eight parts, ORIGINAL skin, then the APPENDIX skin at
// the same place plus 30; the ring and its arrow serve both.
inline constexpr int kModelPlayerParts = 0;           // body, waist, arms, shoulders, legs: 0 to 7
inline constexpr int kModelPlayerPartsAppendix = 30;  // 30 to 37
inline constexpr int kModelPlayerRing = 8;
inline constexpr int kModelPlayerRingArrow = 9;

// Pattern textures.
inline constexpr int kPatternPlayerShots = 21;   // "player\player_shot01.bmp", 32 x 128 cells
inline constexpr int kPatternRifleEffects = 28;  // "player\br_beamEffect01.bmp", 128 x 128
inline constexpr int kPatternSlash = 29;         // "player\player_severEffect.bmp", 128 x 256
inline constexpr int kPatternLaserLock = 30;     // "player\laser_lock.png", 256 x 256
inline constexpr int kPatternArmerLock = 31;     // "player\armer_lock.png", 256 x 256
inline constexpr int kPatternHomingLaser = 22;   // "player\player_laser01.bmp", 32 x 32 cells

// Sprites of the score pop-ups, all cut from "common\system_font_bonus.png".
inline constexpr int kSpriteBonusChain = 13;       // chain pictures, 128 x 32
inline constexpr int kSpriteBonusMultiplier = 14;  // multiplier signs, 64 x 32
inline constexpr int kSpriteBonusDigits = 15;      // digits, 32 x 32
