#pragma once
// The collision records that the object pass builds each frame for the
// hitters and the targets near the play plane.
#include <cstdint>
#include <vector>

#include "game/system/HitListFwd.h"
#include "game/system/PooledAllocator.h"

class CEnemyGlobal;

struct HitListEntry {
  CEnemyGlobal* object;
  CEnemyGlobal* rootOwner;  // the object itself when it has no owner
  float minX, minY, minZ;   // position minus the half extents
  float maxX, maxY, maxZ;   // position plus the half extents
};

// Cleared, never shrunk, each pass: a steady frame allocates nothing. A
// struct of its own, so the object headers can name it without the vector
// (HitListFwd.h).
struct HitList : std::vector<HitListEntry, PooledAllocator<HitListEntry>> {
  using vector::vector;
};
