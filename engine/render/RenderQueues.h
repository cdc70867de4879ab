#pragma once
// The render manager's draw queues: pooled copies of the frame's requests,
// the six queues that order them, and the batch geometry a run collects
// before its one indexed draw.
#include <array>
#include <boost/pool/pool.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/DrawRequests.h"

namespace zet {

struct RenderQueues {
  RenderQueues();

  // One pool per kind, sized by our records (pointers are 8 bytes here).
  boost::pool<> meshPool{sizeof(MeshRequest)};
  boost::pool<> billboardPool{sizeof(BillboardRequest)};
  boost::pool<> spritePool{sizeof(SpriteRequest)};
  // Queues 1 to 6 at indices 0 to 5; pointers into the pools.
  std::array<std::vector<RequestHeader*>, 6> queues;

  std::vector<BillboardVertex> billboardVertices;
  std::vector<uint16_t> billboardIndices;
  std::vector<SpriteVertex> spriteVertices;
  std::vector<uint16_t> spriteIndices;
  std::vector<ScreenLineVertex> outlineVertices;
  std::vector<uint16_t> outlineIndices;
};

// The queues by number, in drawing order. Opaque requests are sorted by
// state, blended ones far first; the additive modes 8, 9 and 13 of meshes
// and billboards keep their submission order. Nothing is routed to queue 2.
enum : int {
  kQueueNone = 0,
  kQueueOpaque3D = 1,
  kQueueSpare = 2,
  kQueueOpaqueSprites = 3,
  kQueueBlended3D = 4,
  kQueueInOrder3D = 5,
  kQueueBlendedSprites = 6,
};

// The queue a request of this kind and blend mode goes to; kQueueNone for a
// kind that is not queued.
int RouteRequest(int32_t kind, int32_t blendMode);

// State-key order: texture address, kind, cull, fog, specular, texture
// factor, blend mode.
bool StateKeyLess(const RequestHeader& a, const RequestHeader& b);
bool SameStateKey(const RequestHeader& a, const RequestHeader& b);
// Far first; NaN depths after every number, equal among themselves.
bool DepthFarFirst(const RequestHeader& a, const RequestHeader& b);

}  // namespace zet
