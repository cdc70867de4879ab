#pragma once
// The bullet-clearing sphere: a one-shot hitter that removes enemy bullets
// silently (no score, no items) and leaves a fading pop where each one was.
// It lives two updates: the first makes its look, its collision runs once,
// in the frame after it was made, and the second update ends it.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum BulletClearSphereKind : int32_t {
  kSphereSmall = 0,       // radius 4, clears bullets marked for clearing
  kSphereLarge = 1,       // radius 6: the rifle at full charge
  kSphereWholeField = 2,  // every object marked for the wide clear, at any distance
};

class CEnemyPlayerEnemybulletBunishCheck : public CEnemyRender3D {
 public:
  CEnemyPlayerEnemybulletBunishCheck(int32_t kind, float x, float y, float z);

  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void Move() override;

  int32_t kind;
  float radius;  // kinds 0 and 1

 private:
  // A sphere made late in a pass (by an object of list B, or outside the
  // pass) meets the collision step twice before its second update; it
  // clears only the first time.
  bool cleared_ = false;
};
