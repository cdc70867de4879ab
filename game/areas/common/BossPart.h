#pragma once
// The base of a piece that rides on the piece that made it: a boss's or a
// mid-boss's part, a carrier's craft or fitting. The piece keeps its place
// in its parent's frame in work floats 11 to 13, takes its matrix from the
// parent's every frame, and goes quietly (no explosion, no score) once its
// parent is gone. A killed parent cuts its links at once, so the part sees
// no parent from the parent's death on; nothing need ask whether it is dead.
//
// A class made of such pieces derives from CBossPart (a 3D model), or from
// BossPartOf<CEnemyClipBySec3D> when it goes at the field's edge; it keeps
// its own name, which the runs' digests fold in.
#include "game/areas/contract/Objects.h"

template <class Drawable>
class BossPartOf : public Drawable {
 public:
  // Work floats: the place in the parent's frame.
  enum PartWork : int { kOffsetX = 11, kOffsetY = 12, kOffsetZ = 13 };

 protected:
  using Drawable::Drawable;

  // True, and the part killed, once it has no parent.
  bool LostParent() {
    if (GetParent(this) != nullptr) return false;
    KillObject(this);
    return true;
  }

  // At its place in its parent's frame, its matrix from the parent's.
  void Place() {
    this->modelBlock.x = this->workFloat[kOffsetX];
    this->modelBlock.y = this->workFloat[kOffsetY];
    this->modelBlock.z = this->workFloat[kOffsetZ];
    this->ApplyParentTransform();
  }

  // Both, for a part that only rides: false (the part killed) without a
  // parent, else placed.
  bool FollowParent() {
    if (LostParent()) return false;
    Place();
    return true;
  }
};

using CBossPart = BossPartOf<CEnemyRender3D>;
