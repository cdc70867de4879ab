#pragma once
// Billboards: textured quads in the scene. Kind 0 faces the camera; kinds 1
// and 2 take four corner points (world points, or object points placed by
// the object's matrix); kind 3 places its points by its own yaw, pitch, roll
// and scale. Each returns 1 when the request was built, 0 when refused.
#include "engine/render/DrawBlocks.h"
#include "engine/render/DrawRequests.h"
#include "engine/render/DrawSink.h"
#include "engine/render/GraphicsManager.h"

namespace zet {

// The application's billboard object; the draws below need no object.
class CzetRenderBillboardObect : public CzetDxGraphicsManager {
 public:
  CzetRenderBillboardObect() = default;
  ~CzetRenderBillboardObect() override = default;
};

int DrawBillboard(BillboardDrawBlock& block);
int DrawBillboardInParent(BillboardDrawBlock& block);
int DrawBillboardRotated(BillboardDrawBlock& block);
int DrawBillboardGradientQuad(BillboardDrawBlock& block);
int DrawBillboardQuad(BillboardDrawBlock& block);
// Any form, its request marked as an effect of this look and age.
int DrawEffectBillboard(BillboardForm form, BillboardDrawBlock& block, EffectLook look, int32_t age);

// Shared steps; each 0 when the texture is missing or the cell is not one
// of its cells.
int PrepareBillboardQuad(BillboardRequest& request);
int PrepareBillboardQuadPlaced(BillboardRequest& request);
int BuildFacingBillboard(BillboardRequest& request);

// The request a form would queue, built without queueing; 0 when refused.
int BuildBillboardRequest(BillboardForm form, BillboardDrawBlock& block, BillboardRequest& request);

}  // namespace zet
