#pragma once
// What the weapon tests share: an enemy whose every word a weapon reads can
// be set, standing still on the play plane.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectLink.h"

namespace player_test {

class Target : public CEnemyRender3D {
 public:
  Target(float x, float z, int32_t lifeAtStart = 100) : CEnemyRender3D(0) {
    modelBlock.x = x;
    modelBlock.z = z;
    life = lifeAtStart;
    points = 100;
    hitFlags.shotHit = kHitTakesDamage;
    hitFlags.blastHit = kHitTakesDamage;
    homingTarget = 1;
    halfExtentX = halfExtentZ = 0.5f;
  }
  void Move() override {
    if (dieOnFrame > 0 && ++frames == dieOnFrame) KillObject(this);
  }

  int32_t dieOnFrame = 0;  // its own Move kills it on this frame
  int32_t frames = 0;
};

// A part of a root enemy: the part is touched, the root loses life.
inline Target* MakePart(Target* root, float x, float z) {
  auto* part = new Target(x, z);
  SetOwner(root, part, 1);
  return part;
}

}  // namespace player_test
