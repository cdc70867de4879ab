#pragma once
// The gauge item destroyed enemies leave behind. It drifts down the screen
// spinning, flies to the ship once the ship can collect it, and fills the
// ship's gauge on contact. The burst is never seen: it turns into a ring of
// eight gauge items in its first frame.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum ItemKind : int32_t {
  kItemGauge = 0,       // +100; drawn to the ship only in fighter form
  kItemGaugeSmall = 1,  // +10 at half size; drawn to the ship in either form
  kItemBurst = 10,      // eight gauge items in an elliptic ring
};

class CEnemyItem final : public CEnemyClipBySec3D {
 public:
  CEnemyItem(int32_t kind, float x, float y, float z, float vx, float vz);

  void Move() override;
  // Collected when it touches the ship, whatever the ship is doing.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;

  bool Attracted() const { return workInt[2] != 0; }

  int32_t kind;
};
