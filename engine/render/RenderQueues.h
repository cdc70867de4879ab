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

// The six queues, drawn in this order at the end of the frame, except that
// the opaque sprites go before the opaque meshes (nearest first, so the depth
// test spares what they hide). The opaque ones are sorted by state key, the
// blended ones far first; the no-depth queue keeps the order of the draws.
enum RenderQueue : int {
  kQueueNone = 0,            // not queued
  kQueueOpaque3d = 1,        // meshes and billboards in kBlendOpaque
  kQueueSpare = 2,           // drawn, but no request goes here
  kQueueOpaqueSprites = 3,   // sprites in kBlendOpaque
  kQueueBlended3d = 4,       // meshes and billboards in the other modes
  kQueueOverlay3d = 5,       // meshes and billboards drawn over everything (kBlendAlphaNoDepth,
                             // kBlendAddNoDepth, kBlendScreenNoDepth)
  kQueueBlendedSprites = 6,  // sprites in the other modes
};
inline constexpr int kQueueCount = 6;

struct RenderQueues {
  RenderQueues();

  // One pool per kind, sized by our records (pointers are 8 bytes here).
  boost::pool<> meshPool{sizeof(MeshRequest)};
  boost::pool<> billboardPool{sizeof(BillboardRequest)};
  boost::pool<> spritePool{sizeof(SpriteRequest)};
  // Pointers into the pools; queue q at index q - 1 (At gives it).
  std::array<std::vector<RequestHeader*>, kQueueCount> queues;
  std::vector<RequestHeader*>& At(RenderQueue queue) { return queues[static_cast<size_t>(queue - 1)]; }

  std::vector<BillboardVertex> billboardVertices;
  std::vector<uint16_t> billboardIndices;
  std::vector<SpriteVertex> spriteVertices;
  std::vector<uint16_t> spriteIndices;
  std::vector<ScreenLineVertex> outlineVertices;
  std::vector<uint16_t> outlineIndices;
};

// The queue a request of this kind and blend mode goes to; kQueueNone for a
// kind that is not queued.
RenderQueue RouteRequest(int32_t kind, int32_t blendMode);

// State-key order: texture address, kind, cull, fog, specular, texture
// factor, blend mode.
bool StateKeyLess(const RequestHeader& a, const RequestHeader& b);
bool SameStateKey(const RequestHeader& a, const RequestHeader& b);
// Far first; NaN depths after every number, equal among themselves.
bool DepthFarFirst(const RequestHeader& a, const RequestHeader& b);

}  // namespace zet
