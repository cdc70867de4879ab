#pragma once
// The large billboard attacks that do not fit the ordinary bullet, one class
// for all eight kinds: spinning orbs, a fireball that speeds up and trails
// sparks, a growing pillar and a drifting barrier orb that block the ship's
// shots, a flash that hurts while it blows up, and an orb that stops near
// the ship and lets go three homing lasers.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum SpecialAttackKind : int32_t {
  kSpecialOrb = 0,       // spins as it flies
  kSpecialFireball = 1,  // speeds up, leaves a spark a frame
  kSpecialSpark = 2,     // the fireball's; fades in 8 frames, never collides
  kSpecialPillar = 3,    // grows, stands, shrinks away; blocks shots and blasts
  kSpecialBlast = 4,     // a flash that hurts as an enemy body for its 13 frames
  kSpecialBigOrb = 5,    // flies at its velocity
  kSpecialBarrier = 6,   // grows and drifts down the field; blocks shots and blasts
  kSpecialLauncher = 7,  // drifts until the ship is near, fires three homing lasers, shrinks away
};

// Work data.
inline constexpr int kSpecialFrame = 0;        // int
inline constexpr int kSpecialState = 1;        // int: the launcher
inline constexpr int kSpecialSparkBright = 8;  // int
inline constexpr int kSpecialBright = 30;      // int: pillar, blast, barrier
inline constexpr int kSpecialSize = 2;         // float: the pillar
inline constexpr int kSpecialCellStep = 3;     // float: the blast's animation speed ...
inline constexpr int kSpecialCellPhase = 4;    // float: ... and where it is

class CESpecialAttack : public CEnemyClipBySecBB {
 public:
  // At (x, y, z) with the velocity (the spark and the pillar stand still).
  // A kind outside 0-7 gets only what every kind gets.
  CESpecialAttack(int32_t kind, float x, float y, float z, float vx, float vy, float vz);

  void Move() override;

  int32_t kind;

 private:
  void MoveSpark();
  void MovePillar();
  void MoveBlast();
  void MoveBarrier();
  void MoveLauncher();
  // Half extents from the scale s: longer across x on even frames, along z on odd ones.
  void BoxFromScale(float s, int32_t frame);
  // 223 on even frames, 255 on odd ones, as a grey colour.
  void Flicker(int32_t frame);
};
