#pragma once
// The collision records that the object pass builds each frame for the
// hitters and the targets near the play plane.
#include <boost/pool/pool_alloc.hpp>
#include <cstdint>
#include <vector>

class CEnemyGlobal;

struct HitListEntry {
  CEnemyGlobal* object;
  CEnemyGlobal* rootOwner;  // the object itself when it has no owner
  float minX, minY, minZ;   // position minus the half extents
  float maxX, maxY, maxZ;   // position plus the half extents
};

// Cleared, never shrunk, each pass: a steady frame allocates nothing.
using HitList = std::vector<HitListEntry, boost::pool_allocator<HitListEntry>>;
