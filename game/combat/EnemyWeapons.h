#pragma once
// The weapon pods some enemies launch. A mine drifts after the ship and
// bursts into a pillar after two seconds; a bomb is lobbed up, falls, and
// where it strikes the ground slides down the field as a burning strip that
// throws up flames. Both can be shot down in the air, leaving items, and
// both hurt the ship on contact.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum EnemyWeaponKind : int32_t {
  kWeaponMine = 0,
  kWeaponBomb = 1,
};

// Work data.
inline constexpr int kWeaponFrame = 0;  // int
inline constexpr int kWeaponState = 1;  // int: the bomb's, 0 launch, 1 in flight, 2 burning strip

class CEnemyWeapons : public CEnemyClipBySec3D {
 public:
  // The launching object is not kept. A kind other than 0 or 1 only takes
  // its place and does nothing.
  CEnemyWeapons(CEnemyGlobal* launcher, int32_t kind, float x, float y, float z, float vx, float vy, float vz);

  void Move() override;

  int32_t kind;

 private:
  void MoveMine();
  void MoveBomb();
};
