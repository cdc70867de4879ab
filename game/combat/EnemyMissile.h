#pragma once
// The enemy missile: a model the ship can shoot down and its homing weapons
// may lock on to. Ten flight kinds; a destroyed missile turns into kind 99
// (98 for the heavy one), blows up and is gone 24 frames later. Kinds 0 to 8
// trail a chain of smoke (MissileSmoke.h) and carry a glow on their tail.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum EnemyMissileKind : int32_t {
  kMissileHoming = 0,  // homes for 80 frames, gives up past z -8
  kMissileSnap = 1,    // one short turn at the ship
  kMissileStraight = 2,
  kMissileFromGround = 3,  // rises out of the ground, then homes for a second
  kMissileHeavy = 4,       // slides after the ship; shot down, bursts into a ring of 32 bullets
  kMissileSwoop = 5,       // climbs the field, then swoops on the ship
  kMortar = 6,             // arcs onto the ship and bursts into a pillar; cannot be shot down
  kMissileDive = 7,        // dives down the field toward the ship
  kMissileScripted = 8,    // flies off the field and explodes far away; never hit, never removed
  kMissileQuick = 9,       // three short turns; no smoke
  kMissileBurstHeavy = 98,
  kMissileBurst = 99,
};

// Work data.
inline constexpr int kMissileHeading = 0;   // float, half-turns
inline constexpr int kMissileSpeed = 1;     // float
inline constexpr int kMissileTopSpeed = 2;  // float
inline constexpr int kMissileAimX = 5;      // float: the mortar's distance to the ship on x ...
inline constexpr int kMissileAimZ = 6;      // float: ... and on z
inline constexpr int kMissilePhase = 7;     // float: the mortar's arc, radians
inline constexpr int kMissileFrame = 0;     // int
inline constexpr int kMissileState = 1;     // int

class CEneyMissile : public CEnemyClipBySec3D {
 public:
  // At (x, y, z), heading in half-turns (0 toward +z, 0.5 toward +x); the
  // turn limit is the largest heading change a frame of kinds 0, 3 and 5.
  CEneyMissile(int32_t kind, float x, float y, float z, float angle, float speed, float turnLimit);

  void Move() override;

  int32_t kind;
  float turnLimit;
  uint8_t autoVelocity = 1;  // 1: the velocity follows heading and speed

 private:
  void GlowOnTail();
  // Below the play plane it climbs at `rise` a frame; on it, it stays.
  void Surface(float rise);
  float DirectionToPlayer() const;
  void SpeedUp();
  void MoveHoming(int32_t frame);
  void MoveFromGround(int32_t frame);
  void MoveHeavy(int32_t frame);
  void MoveSwoop();
  void MoveMortar();
  void MoveDive();
  void MoveScripted(int32_t frame);
  void MoveBurst(int32_t frame);
  void HeavyBurst();
};
