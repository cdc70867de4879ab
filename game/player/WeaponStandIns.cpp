/*
 * Builds the ship's two effect holders as CEnemyEffectCommonParent objects, with zeros for the
 * arguments that callers cannot set.
 */
#include "game/player/WeaponStandIns.h"

#include "game/effects/EnemyEffectCommonParent.h"

void MakeDimRingHolder(plat::Vector3 at, float size, int32_t cell) {
  new CEnemyEffectCommonParent(nullptr, kHolderRingDim, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, size, cell, 0.0f, 0.0f,
                               0.0f);
}

void MakeGlowAnchorHolder(CEnemyGlobal* part, plat::Vector3 local, plat::Vector3 direction, float size, int32_t cell) {
  // The part goes in as parent, where the ring above passes null.
  new CEnemyEffectCommonParent(part, kHolderGlowAnchor, local.x, local.y, local.z, direction.x, direction.y,
                               direction.z, size, cell, 0.0f, 0.0f, 0.0f);
}
