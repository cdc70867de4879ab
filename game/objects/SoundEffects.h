#pragma once
// The sound-effect slots, in the order of the scene tables' effect list
// (the slot is the entry number). PlaySoundEffect takes them.
#include <cstdint>

enum SoundEffect : int32_t {
  kSeExplode1 = 0,
  kSeExplode2 = 1,
  kSeExplode3 = 2,
  kSeExplode4 = 3,
  kSeExplode5 = 4,
  kSeItem = 5,
  kSeAlert = 6,  // the boss warning
  kSeCannon1 = 7,
  kSeCannon2 = 8,
  kSeCannon3 = 9,
  kSeCannon4 = 10,
  kSeCannon5 = 11,
  kSeHatch = 12,  // a hatch opening
  kSeMachine1 = 13,
  kSeMachine2 = 14,
  kSeShotHit = 15,
  kSeSever = 16,
  kSePlayerShot = 17,
  kSePlayerLaser = 18,
  kSeMissile = 19,
  kSeEnemyLaser1 = 20,
  kSeEnemyLaser2 = 21,
  kSeBurner = 22,
  kSeTransform = 23,
  kSeBlade = 24,
  kSeBoostStart = 25,   // the boost starting
  kSeBoostRepeat = 26,  // the boost running
  kSeGameOver = 27,     // the game-over jingle
  kSeSplash = 28,
  kSeExplode6 = 29,
  kSeCursorMove = 30,  // a menu cursor step
  kSeDecide = 31,      // a menu choice taken
  kSePlayerDamage = 32,
  kSeExplodeBoss = 33,  // a large explosion
  kSeVoice = 34,
  kSeLockOn = 35,
  kSeExtend = 36,
  kSeChime = 37,  // a short chime
  kSeZeroWing = 38,
  kSeEnemyBulletSmall = 39,
  kSeEnemyBulletLarge = 40,
  kSeCannonBlast = 41,
  kSeCaterpillar = 42,
  kSeArea4HatchMove = 43,
  kSeArea4Arm = 44,
  kSeArea1HatchMove = 45,
  kSePassOver = 46,
  kSeCount = 47,
};
