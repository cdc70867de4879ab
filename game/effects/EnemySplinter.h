#pragma once
// Debris. CEnemySplinterBB is a flat, irregular four-sided shard that
// tumbles in 3D; explosions throw them by the dozen, and one in sixteen
// burns, trailing small explosions. CEnemySplinter is a rock fragment (a
// shared model) that tumbles, shrinks and vanishes. Neither collides.
//
// Shards exist only while "EFFECT_SIMPLE" is 0, so everything random about
// them comes from the cosmetic generator. They come from a pool of their own:
// `new CEnemySplinterBB(...)` yields null when memory runs out.
#include <cstdint>

#include "game/objects/ClassPool.h"
#include "game/objects/EnemyClipBySec.h"

enum SplinterKind : int32_t {
  kSplinterExplosion = 0,  // small, shrinks from frame 61; one in sixteen burns
  kSplinterRing = 1,       // full size, never burns
  kSplinterRock = 51,      // CEnemySplinter
};

class CEnemySplinterBB final : public CEnemyClipBySecBB, public PooledClass<CEnemySplinterBB> {
 public:
  // A kind other than 0 or 1 removes itself at once.
  CEnemySplinterBB(int32_t kind, float x, float y, float z, float vx, float vy, float vz);

  void Move() override;
  // Drawn as a shard the renderer's budget may shrink away.
  void Draw() override;

  bool Burning() const { return workInt[2] != 0; }

  int32_t kind;
};

class CEnemySplinter final : public CEnemyClipBySec3D {
 public:
  CEnemySplinter(float x, float y, float z, float vx, float vy, float vz);

  void Move() override;

  int32_t kind = kSplinterRock;
};
