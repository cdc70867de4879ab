#include "engine/render/RenderManager.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "engine/base/CurrentDevice.h"
#include "engine/render/LookRuns.h"
#include "engine/render/MeshLink.h"
#include "engine/texture/Texture.h"
#include "platform/gfx/d3d/States.h"

namespace zet {

using namespace plat;

namespace {

// The vertex formats of the batches and of a mesh.
constexpr DWORD kFvfBillboard = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
constexpr DWORD kFvfSprite = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
constexpr DWORD kFvfMesh = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kFvfLine = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR;
static_assert(kFvfBillboard == 0x1C2 && kFvfSprite == 0x1C4 && kFvfMesh == 0x112 && kFvfLine == 0xC4);

// One batch may not outgrow its 16-bit indices: a run that would is drawn
// in pieces.
constexpr size_t kMaxBatchVertices = 65536;

// The blend modes whose alpha is the texture's (times the colour's): their
// draws discard every pixel that reads only transparent texels.
bool AlphaFromTexture(int32_t blendMode) {
  switch (blendMode) {
    case kBlendAlpha:
    case kBlendAlphaNoDepth:
    case kBlendAdd:
    case kBlendAddNoDepth:
    case kBlendAddAlt:
    case kBlendScreen:
    case kBlendScreenNoDepth:
    case kBlendSubtract:
      return true;
    default:
      return false;
  }
}

// The blended modes that weigh the colour by its alpha; the others add,
// screen or subtract the colour itself.
bool BlendsByAlpha(int32_t blendMode) { return blendMode == kBlendAlpha || blendMode == kBlendAlphaNoDepth; }

// The modes in which a black source leaves the screen as it is: fog fades
// their draws to black, to nothing, where fog of its own colour would lay a
// pale quad over the scene wherever a texel is drawn.
bool FadesToBlackInFog(int32_t blendMode) {
  switch (blendMode) {
    case kBlendAdd:
    case kBlendAddNoDepth:
    case kBlendAddAlt:
    case kBlendScreen:
    case kBlendScreenNoDepth:
    case kBlendColourKey:
    case kBlendColourKeyNoDepth:
    case kBlendSubtract:
      return true;
    default:
      return false;
  }
}

// A blended billboard that leaves every pixel as it was: in the modes that
// add, screen or subtract its colour, one black at every corner (specular
// included, unfogged); in the alpha blend, one of alpha 0 at every corner.
// None of these modes writes depth. Smoke and glows spend much of their
// lives so, dark before they rise and after they fade.
bool LeavesPixelsAsTheyAre(const BillboardRequest& r) {
  constexpr uint32_t kColour = 0x00FFFFFFu, kAlpha = 0xFF000000u;
  const int32_t mode = r.header.blendMode;
  if (!AlphaFromTexture(mode)) return false;
  const bool byColour = !BlendsByAlpha(mode);
  if (byColour && r.header.fog == 1) return false;
  const uint32_t shown = byColour ? kColour : kAlpha;
  const bool specular = byColour && r.header.specular != 0;
  for (const BillboardVertex& v : r.vertices) {
    if ((v.diffuse & shown) != 0 || (specular && (v.specular & kColour) != 0)) return false;
  }
  return true;
}

// The sides of the view a point in clip space lies outside, a bit each:
// inside where -w <= x, y <= w and 0 <= z (the far side is left to the
// device). Points that share a bit are all outside that side.
unsigned OutsideSides(const float c[4]) {
  return (c[0] < -c[3] ? 1u : 0u) | (c[0] > c[3] ? 2u : 0u) | (c[1] < -c[3] ? 4u : 0u) | (c[1] > c[3] ? 8u : 0u) |
         (c[2] < 0.0f ? 16u : 0u);
}

// The quad cut down to its cell's opaque box over the mip levels it can
// sample at its size on the screen (clip: its corners in clip space): the
// same picture for fewer pixels. Only a flat parallelogram of one colour
// whose texture coordinates run along its sides, wholly in front of the
// eye, is cut (its texture is then an affine map of the plane, the same on
// any part of it). False when nothing of it can show.
bool TrimToOpaqueBox(const BillboardRequest& r, BillboardVertex* v, const float clip[4][4], float drawnWidth,
                     float drawnHeight) {
  if (!AlphaFromTexture(r.header.blendMode) || r.header.texture == nullptr || r.patternCell < 0) return true;
  for (int i = 1; i < 4; ++i) {
    if (v[i].diffuse != v[0].diffuse || v[i].specular != v[0].specular) return true;
  }
  const float uL = v[0].u, uR = v[1].u, vT = v[0].v, vB = v[3].v;
  if (v[3].u != uL || v[2].u != uR || v[1].v != vT || v[2].v != vB || uL == uR || vT == vB) return true;
  float extent = 0.0f, skew = 0.0f;
  const float corners[4][3] = {
      {v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z}, {v[2].x, v[2].y, v[2].z}, {v[3].x, v[3].y, v[3].z}};
  for (int k = 0; k < 3; ++k) {
    extent = std::max({extent, std::fabs(corners[1][k] - corners[0][k]), std::fabs(corners[3][k] - corners[0][k])});
    skew = std::max(skew, std::fabs(corners[0][k] + corners[2][k] - corners[1][k] - corners[3][k]));
  }
  if (!(skew <= extent * 1e-5f)) return true;
  // Its sides on the screen, in pixels; the shorter of each opposite pair.
  float screen[4][2];
  for (int i = 0; i < 4; ++i) {
    if (!(clip[i][3] > 1e-4f)) return true;
    screen[i][0] = clip[i][0] / clip[i][3] * 0.5f * drawnWidth;
    screen[i][1] = clip[i][1] / clip[i][3] * 0.5f * drawnHeight;
  }
  const auto side = [&screen](int a, int b) {
    return std::hypot(screen[a][0] - screen[b][0], screen[a][1] - screen[b][1]);
  };
  const float across = std::min(side(0, 1), side(3, 2)), down = std::min(side(0, 3), side(1, 2));
  const OpaqueBox box = r.header.texture->OpaqueBoxOf(static_cast<size_t>(r.patternCell), across, down);
  if (box.empty) return false;
  if (!box.trims) return true;
  // The box as fractions along the top edge (s) and down the left one (t).
  float s0 = (box.left - uL) / (uR - uL), s1 = (box.right - uL) / (uR - uL);
  float t0 = (box.top - vT) / (vB - vT), t1 = (box.bottom - vT) / (vB - vT);
  if (s0 > s1) std::swap(s0, s1);
  if (t0 > t1) std::swap(t0, t1);
  const float st[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
  for (int i = 0; i < 4; ++i) {
    const float s = st[i][0], t = st[i][1];
    float p[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = corners[0][k] + (corners[1][k] - corners[0][k]) * s + (corners[3][k] - corners[0][k]) * t;
    }
    v[i].x = p[0];
    v[i].y = p[1];
    v[i].z = p[2];
    v[i].u = uL + (uR - uL) * s;
    v[i].v = vT + (vB - vT) * t;
  }
  return true;
}

// The quad's corners drawn about their middle at this size (the corners are
// in the quad's own space, so any world matrix keeps the middle in place).
void ScaleAboutMiddle(BillboardRequest& r, float factor) {
  float middle[3] = {};
  for (const BillboardVertex& v : r.vertices) {
    middle[0] += v.x * 0.25f;
    middle[1] += v.y * 0.25f;
    middle[2] += v.z * 0.25f;
  }
  for (BillboardVertex& v : r.vertices) {
    v.x = middle[0] + (v.x - middle[0]) * factor;
    v.y = middle[1] + (v.y - middle[1]) * factor;
    v.z = middle[2] + (v.z - middle[2]) * factor;
  }
}

// 0xAARRGGBB with the chosen channels times the factor.
uint32_t ScaleChannels(uint32_t argb, float factor, bool alpha, bool colour) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const bool scaled = shift == 24 ? alpha : colour;
    uint32_t c = (argb >> shift) & 0xFFu;
    if (scaled) c = static_cast<uint32_t>(static_cast<float>(c) * factor + 0.5f);
    out |= std::min(c, 0xFFu) << shift;
  }
  return out;
}

// A faded effect: a blended one dimmer (by its alpha where the blend reads
// the colour's alpha, else by its colour), an opaque one smaller.
void Fade(BillboardRequest& r, float fade) {
  const int32_t mode = r.header.blendMode;
  if (mode == kBlendOpaque || mode == kBlendOpaqueNoDepth) {
    ScaleAboutMiddle(r, fade);
    return;
  }
  const bool byAlpha = BlendsByAlpha(mode);
  for (BillboardVertex& v : r.vertices) v.diffuse = ScaleChannels(v.diffuse, fade, byAlpha, !byAlpha);
}

}  // namespace

void CzetRenderManager::ApplyEffectBudget() {
  if (!effects.Active() || !viewKnown_) return;
  for (RenderQueue q : {kQueueOpaque3d, kQueueBlended3d, kQueueOverlay3d}) {
    std::vector<RequestHeader*>& queue = queues.At(q);
    effectCandidates_.clear();
    effectRequests_.clear();
    for (RequestHeader* h : queue) {
      if (h->kind != kDrawBillboard) continue;
      auto* r = reinterpret_cast<BillboardRequest*>(h);
      if (r->effectLook == static_cast<int32_t>(EffectLook::kNone)) continue;
      ScreenBox box;
      float share = 0.0f;
      if (BillboardBox(*r, &box)) {
        const float w = std::clamp(box.right, -1.0f, 1.0f) - std::clamp(box.left, -1.0f, 1.0f);
        const float h2 = std::clamp(box.bottom, -1.0f, 1.0f) - std::clamp(box.top, -1.0f, 1.0f);
        share = w * h2 / 4.0f;
      }
      effectCandidates_.push_back({static_cast<EffectLook>(r->effectLook), r->effectAge, share});
      effectRequests_.push_back(r);
    }
    if (effectRequests_.empty()) continue;
    effectVerdicts_.resize(effectCandidates_.size());
    effects.Judge(effectCandidates_, effectVerdicts_);
    bool anyOut = false;
    for (size_t i = 0; i < effectRequests_.size(); ++i) {
      BillboardRequest& r = *effectRequests_[i];
      const EffectVerdict& v = effectVerdicts_[i];
      if (v.fade <= 0.0f) {
        r.header.kind = 0;  // marked for removal below
        anyOut = true;
        continue;
      }
      if (v.halfSize) ScaleAboutMiddle(r, 0.5f);
      if (v.fade < 1.0f) Fade(r, v.fade);
    }
    if (!anyOut) continue;
    std::erase_if(queue, [this](RequestHeader* h) {
      if (h->kind != 0) return false;
      queues.billboardPool.free(h);
      return true;
    });
  }
}

void CzetRenderManager::QueueRequest(const RequestHeader& request) {
  const RenderQueue queue = RouteRequest(request.kind, request.blendMode);
  if (queue == kQueueNone) return;
  // A billboard that changes no pixel is not queued.
  if (request.kind == kDrawBillboard && LeavesPixelsAsTheyAre(reinterpret_cast<const BillboardRequest&>(request))) {
    return;
  }
  RequestHeader* copy = nullptr;
  switch (request.kind) {
    case kDrawMesh: {
      void* p = queues.meshPool.malloc();
      if (p == nullptr) throw std::bad_alloc();
      copy = &(new (p) MeshRequest(reinterpret_cast<const MeshRequest&>(request)))->header;
      break;
    }
    case kDrawBillboard: {
      void* p = queues.billboardPool.malloc();
      if (p == nullptr) throw std::bad_alloc();
      copy = &(new (p) BillboardRequest(reinterpret_cast<const BillboardRequest&>(request)))->header;
      break;
    }
    default: {
      void* p = queues.spritePool.malloc();
      if (p == nullptr) throw std::bad_alloc();
      auto* sprite = new (p) SpriteRequest(reinterpret_cast<const SpriteRequest&>(request));
      sprite->header.depth = sprite->vertices[0].z;
      copy = &sprite->header;
      break;
    }
  }
  queues.At(queue).push_back(copy);
}

int CzetRenderManager::AddBoxOutline(const int points[4][2]) {
  CanvasFacts canvas;
  ReadCanvasFacts(canvas);
  const int width = static_cast<int>(canvas.chosenWidth);
  const int height = static_cast<int>(canvas.chosenHeight);
  int outside = 0;
  for (int i = 0; i < 4; ++i) {
    const int x = points[i][0], y = points[i][1];
    if (x < 0 || x > width || y < 0 || y > height) ++outside;
  }
  if (outside == 4) return 0;
  if (points[0][0] == points[1][0] && points[0][1] == points[1][1]) return 0;
  const size_t base = queues.outlineVertices.size();
  if (base + 4 > kMaxBatchVertices) return 0;
  for (int i = 0; i < 4; ++i) {
    queues.outlineVertices.push_back(
        {static_cast<float>(points[i][0]), static_cast<float>(points[i][1]), 0.0f, 1.0f, 0xFF8080FFu, 0xFF000000u});
  }
  const auto b = static_cast<uint16_t>(base);
  for (uint16_t i : {0, 1, 1, 2, 2, 3, 3, 0}) queues.outlineIndices.push_back(static_cast<uint16_t>(b + i));
  return 1;
}

void CzetRenderManager::Flush() {
  cache.ReadFromDevice();
  D3DMATRIX projection;
  viewKnown_ = cache.device() != nullptr && cache.camera != nullptr &&
               SUCCEEDED(cache.device()->GetTransform(D3DTS_PROJECTION, &projection));
  if (viewKnown_) {
    CanvasFacts canvas;
    ReadCanvasFacts(canvas);
    drawnWidth_ = static_cast<float>(canvas.drawnWidth);
    drawnHeight_ = static_cast<float>(canvas.drawnHeight);
    Matrix p;
    std::copy(&projection.m[0][0], &projection.m[0][0] + 16, &p.m[0][0]);
    MatrixMultiply(&viewProjection_, &cache.camera->view, &p);
  }
  ApplyEffectBudget();
  auto byKey = [](const RequestHeader* a, const RequestHeader* b) { return StateKeyLess(*a, *b); };
  auto byDepth = [](const RequestHeader* a, const RequestHeader* b) { return DepthFarFirst(*a, *b); };
  // Opaque sprites first: they sit nearest (the letterbox bars, the side
  // masks), so the depth test spares the sky and the meshes drawn after them
  // the pixels they hide. Opaque draws all test and write depth, so their
  // order does not change the picture.
  for (RenderQueue q : {kQueueOpaqueSprites, kQueueOpaque3d, kQueueSpare}) {
    std::stable_sort(queues.At(q).begin(), queues.At(q).end(), byKey);
    DrawQueue(queues.At(q));
  }
  std::stable_sort(queues.At(kQueueBlended3d).begin(), queues.At(kQueueBlended3d).end(), byDepth);
  GroupBlendedLooks(queues.At(kQueueBlended3d));
  DrawQueue(queues.At(kQueueBlended3d));
  DrawQueue(queues.At(kQueueOverlay3d));
  std::vector<RequestHeader*>& sprites = queues.At(kQueueBlendedSprites);
  std::stable_sort(sprites.begin(), sprites.end(), byDepth);
  if (!screenLayerApart_) {
    DrawQueue(sprites);
    DrawOutlines();
    return;
  }
  // Far first, so the near ones are a tail (NaN depths last among them).
  const auto nearer = [](const RequestHeader* r) { return !(r->depth >= kScreenLayerDepth); };
  const auto near = std::find_if(sprites.begin(), sprites.end(), nearer);
  screenLayer_.clear();
  for (RequestHeader* r : queues.At(kQueueOpaqueSprites)) {
    if (nearer(r)) screenLayer_.push_back(r);
  }
  screenLayer_.insert(screenLayer_.end(), near, sprites.end());
  std::stable_sort(screenLayer_.begin(), screenLayer_.end(), byDepth);
  // The far end of the layer that may go in the smaller frame is drawn
  // there (see SpritesForTheFrame); the rest stays in the layer.
  CanvasFacts canvas;
  ScreenLayerFrame frame;
  if (ReadCanvasFacts(canvas) && canvas.settingWidth > 0 && canvas.settingHeight > 0) {
    const auto ratio = [](uint32_t drawn, uint32_t whole) {
      return static_cast<float>(drawn) / static_cast<float>(whole);
    };
    frame.scale =
        std::min(ratio(canvas.drawnWidth, canvas.settingWidth), ratio(canvas.drawnHeight, canvas.settingHeight));
    frame.windowPixels = static_cast<float>(canvas.settingWidth) * static_cast<float>(canvas.settingHeight);
    frame.largeToo = effects.Active();
  }
  const auto sharp = screenLayer_.begin() + static_cast<std::ptrdiff_t>(SpritesForTheFrame(screenLayer_, frame));
  // The blended ones among them lead the blended queue's near tail, in the
  // same order (both sorts are stable on the same keys); the opaque ones are
  // in the frame already.
  auto framed = near;
  for (auto r = screenLayer_.begin(); r != sharp; ++r) {
    if (framed != sprites.end() && *framed == *r) ++framed;
  }
  DrawQueue(std::span<RequestHeader* const>(sprites.begin(), framed));
  DrawOutlines();
  screenLayer_.erase(screenLayer_.begin(), sharp);
}

namespace {

// The quad's area in window pixels (its corners go round it).
float SpriteArea(const SpriteVertex* v) {
  float twice = 0.0f;
  for (int i = 0; i < 4; ++i) twice += v[i].x * v[(i + 1) % 4].y - v[(i + 1) % 4].x * v[i].y;
  return std::fabs(twice) * 0.5f;
}

// Whether each texel of the sprite spans at least a pixel of a frame drawn at
// frameScale of the window, where it then keeps all its detail. A sprite
// with no area draws nothing anywhere.
bool LosesNoDetail(const RequestHeader& r, float frameScale) {
  if (r.kind != kDrawSprite) return false;
  const SpriteVertex* v = reinterpret_cast<const SpriteRequest&>(r).vertices;
  if (!(SpriteArea(v) > 0.0f)) return true;
  if (r.texture == nullptr || !r.texture->texture) return false;
  plat::D3DSURFACE_DESC level{};
  if (FAILED(r.texture->texture->GetLevelDesc(0, &level)) || level.Width == 0 || level.Height == 0) return false;
  // Window pixels a texel spans along two neighbouring sides of the quad.
  float least = INFINITY;
  for (int side = 0; side < 2; ++side) {
    const SpriteVertex& a = v[side];
    const SpriteVertex& b = v[side + 1];
    const float texels =
        std::hypot((b.u - a.u) * static_cast<float>(level.Width), (b.v - a.v) * static_cast<float>(level.Height));
    if (texels > 0.0f) least = std::min(least, std::hypot(b.x - a.x, b.y - a.y) / texels);
  }
  return least * frameScale >= 1.0f;
}

}  // namespace

size_t CzetRenderManager::SpritesForTheFrame(std::span<RequestHeader* const> layer, const ScreenLayerFrame& frame) {
  // Far first: those that lose nothing there, up to the first that would.
  size_t count = 0;
  while (count < layer.size() && LosesNoDetail(*layer[count], frame.scale)) ++count;
  if (!frame.largeToo) return count;
  // At the smallest frame, also everything up to the nearest large one: the
  // order of the near sprites is kept, and what is nearer (the score
  // display, text over the captions) stays sharp.
  for (size_t i = layer.size(); i > count; --i) {
    const RequestHeader& r = *layer[i - 1];
    if (r.kind == kDrawSprite &&
        SpriteArea(reinterpret_cast<const SpriteRequest&>(r).vertices) >= frame.windowPixels * kLargeScreenSprite) {
      return i;
    }
  }
  return count;
}

// A billboard's box in the frame's normalised coordinates, grown by a
// couple of pixels; false for one that reaches behind the eye.
bool CzetRenderManager::BillboardBox(const BillboardRequest& r, ScreenBox* box) const {
  constexpr float kMarginPixels = 2.0f;
  BillboardVertex out[4];
  float clip[4][4];
  PlaceCorners(r, out, clip);
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const float* c : clip) {
    if (!(c[3] > 1e-4f)) return false;
    const float x = c[0] / c[3], y = c[1] / c[3];
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  const float mx = 2.0f * kMarginPixels / std::max(drawnWidth_, 1.0f);
  const float my = 2.0f * kMarginPixels / std::max(drawnHeight_, 1.0f);
  *box = {left - mx, top - my, right + mx, bottom + my};
  return true;
}

void CzetRenderManager::GroupBlendedLooks(std::vector<RequestHeader*>& queue) {
  if (!viewKnown_ || queue.size() < 3) return;
  lookItems_.clear();
  for (RequestHeader* r : queue) {
    LookItem item;
    item.request = r;
    item.movable = r->kind == kDrawBillboard && BillboardBox(*reinterpret_cast<const BillboardRequest*>(r), &item.box);
    lookItems_.push_back(item);
  }
  GroupLooks(lookItems_);
  for (size_t i = 0; i < queue.size(); ++i) queue[i] = lookItems_[i].request;
}

void CzetRenderManager::DrawScreenLayer() {
  if (screenLayer_.empty()) return;
  cache.ReadFromDevice();
  depthOff_ = true;
  DrawQueue(screenLayer_);
  depthOff_ = false;
}

void CzetRenderManager::Clear() {
  // Each record goes back to its pool, whose chunks stay for the next frame:
  // a frame like the last queues without touching the heap.
  for (auto& q : queues.queues) {
    for (RequestHeader* r : q) {
      switch (r->kind) {
        case kDrawMesh:
          queues.meshPool.free(r);
          break;
        case kDrawBillboard:
          queues.billboardPool.free(r);
          break;
        default:
          queues.spritePool.free(r);
          break;
      }
    }
    q.clear();
  }
  screenLayer_.clear();
  queues.billboardVertices.clear();
  queues.billboardIndices.clear();
  queues.spriteVertices.clear();
  queues.spriteIndices.clear();
  queues.outlineVertices.clear();
  queues.outlineIndices.clear();
}

void CzetRenderManager::DrawQueue(std::span<RequestHeader* const> queue) {
  size_t i = 0;
  while (i < queue.size()) {
    const RequestHeader& r = *queue[i];
    queues.billboardVertices.clear();
    queues.billboardIndices.clear();
    ApplyBlendMode(r.kind, r.blendMode);
    if (depthOff_) {
      cache.SetZEnable(0);
      cache.SetZWriteEnable(0);
    }
    cache.SetCullMode(r.cull == 1 ? D3DCULL_CCW : D3DCULL_NONE);
    cache.SetFogEnable(r.fog == 1 ? 1 : 0);
    if (r.fog == 1 && cache.fog != nullptr) {
      SendFogColour(FadesToBlackInFog(r.blendMode) ? cache.fog->colour & 0xFF000000u : cache.fog->colour);
    }
    cache.SetSpecularEnable(r.specular != 0 ? 1 : 0);
    cache.SetTextureFactor(r.textureFactor);
    cache.BindTexture(0, r.texture);
    size_t j = i;
    for (; j < queue.size() && SameStateKey(*queue[j], r); ++j) {
      const RequestHeader* q = queue[j];
      switch (q->kind) {
        case kDrawMesh:
          DrawMeshRequest(*reinterpret_cast<const MeshRequest*>(q));
          break;
        case kDrawBillboard:
          AppendBillboard(*reinterpret_cast<const BillboardRequest*>(q));
          break;
        case kDrawSprite:
          AppendSprite(*reinterpret_cast<const SpriteRequest*>(q));
          break;
        default:
          break;
      }
    }
    FlushBillboardBatch();
    FlushSpriteBatch();
    i = j;
  }
  // Outside the queues the device holds the fog's own colour, as the fog
  // record believes.
  if (cache.fog != nullptr) SendFogColour(cache.fog->colour);
}

void CzetRenderManager::SendFogColour(D3DCOLOR colour) {
  if (cache.device() == nullptr) return;
  DWORD sent = 0;
  if (SUCCEEDED(cache.device()->GetRenderState(D3DRS_FOGCOLOR, &sent)) && sent == colour) return;
  cache.device()->SetRenderState(D3DRS_FOGCOLOR, colour);
}

void CzetRenderManager::ApplyBlendMode(int32_t k, int32_t m) {
  const bool mesh = k == kDrawMesh;
  cache.SetAlphaTestEnable(1);
  cache.SetAlphaFunc(D3DCMP_GREATER);
  cache.SetAlphaRef(0);
  cache.SetLighting(mesh ? 1 : 0);
  cache.SetColorOp(1, D3DTOP_DISABLE);
  cache.SetAlphaOp(1, D3DTOP_DISABLE);
  cache.SetAlphaArg1(0, D3DTA_TEXTURE);
  cache.SetAlphaArg2(0, D3DTA_CURRENT);

  auto blend = [this](DWORD op, DWORD source, DWORD destination) {
    cache.SetAlphaBlendEnable(1);
    cache.SetBlendOp(op);
    cache.SetSrcBlend(source);
    cache.SetDestBlend(destination);
  };
  // The additive modes and those that share their alpha: meshes weigh the
  // texture's alpha by their colour, the rest take it as it stands.
  auto additiveAlpha = [this, mesh] {
    if (mesh) {
      cache.SetAlphaOp(0, D3DTOP_MODULATE);
      cache.SetAlphaArg1(0, D3DTA_CURRENT);
      cache.SetAlphaArg2(0, D3DTA_TFACTOR);
    } else {
      cache.SetAlphaOp(0, D3DTOP_SELECTARG1);
      cache.SetAlphaArg1(0, D3DTA_TEXTURE);
    }
    cache.SetLighting(0);
  };

  if (m != kBlendKeep && m != kBlendKeepNoDepth) {
    cache.SetColorOp(0, D3DTOP_MODULATE);
    cache.SetColorArg1(0, D3DTA_TEXTURE);
    cache.SetColorArg2(0, D3DTA_DIFFUSE);
  }
  switch (m) {
    case kBlendOpaque:
    case kBlendOpaqueNoDepth:
      cache.SetAlphaBlendEnable(0);
      break;
    case kBlendAlpha:
    case kBlendAlphaNoDepth:
      cache.SetAlphaOp(0, D3DTOP_MODULATE);
      cache.SetAlphaArg2(0, mesh ? D3DTA_TFACTOR : D3DTA_DIFFUSE);
      blend(D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
      break;
    case kBlendAdd:
    case kBlendAddNoDepth:
    case kBlendAddAlt:
      additiveAlpha();
      blend(D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
      break;
    case kBlendMultiply:
    case kBlendMultiplyNoDepth:
      blend(D3DBLENDOP_ADD, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
      break;
    case kBlendBrighten:
    case kBlendBrightenAlt:
      cache.SetTextureFactor(0x808080);
      cache.SetColorOp(1, D3DTOP_ADD);
      cache.SetColorArg1(1, D3DTA_CURRENT);
      cache.SetColorArg2(1, D3DTA_TFACTOR);
      // Stage 1 adds colour only; its alpha is the previous stage's.
      cache.SetAlphaOp(1, D3DTOP_SELECTARG1);
      cache.SetAlphaArg1(1, D3DTA_CURRENT);
      cache.SetAlphaBlendEnable(0);
      break;
    case kBlendScreen:
    case kBlendScreenNoDepth:
      additiveAlpha();
      blend(D3DBLENDOP_ADD, mesh ? D3DBLEND_SRCALPHA : D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR);
      break;
    case kBlendColourKey:
    case kBlendColourKeyNoDepth:
      blend(D3DBLENDOP_ADD, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR);
      break;
    case kBlendSubtract:
      additiveAlpha();
      blend(D3DBLENDOP_REVSUBTRACT, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR);
      break;
    default:  // the keep modes and unknown ones leave the previous run's states
      break;
  }

  switch (m) {
    case kBlendOpaque:
    case kBlendBrighten:
    case kBlendBrightenAlt:
      cache.SetZEnable(1);
      cache.SetZWriteEnable(1);
      break;
    case kBlendAlpha:
    case kBlendAdd:
    case kBlendKeep:
    case kBlendMultiply:
    case kBlendScreen:
    case kBlendColourKey:
    case kBlendAddAlt:
    case kBlendSubtract:
      cache.SetZEnable(1);
      cache.SetZWriteEnable(0);
      break;
    case kBlendOpaqueNoDepth:
    case kBlendAlphaNoDepth:
    case kBlendAddNoDepth:
    case kBlendKeepNoDepth:
    case kBlendMultiplyNoDepth:
    case kBlendScreenNoDepth:
    case kBlendColourKeyNoDepth:
      cache.SetZEnable(0);
      cache.SetZWriteEnable(0);
      break;
    default:
      break;
  }
}

void CzetRenderManager::DrawMeshRequest(const MeshRequest& request) {
  // A mesh whose box lies wholly outside one side of the view leaves no
  // pixel: its vertices need no work.
  float low[3], high[3];
  if (viewKnown_ && RequestMeshBox(request, low, high)) {
    Matrix toClip;
    MatrixMultiply(&toClip, &request.world, &viewProjection_);
    unsigned outside = 0x1Fu;
    for (int corner = 0; corner < 8 && outside != 0; ++corner) {
      const Vector3 p{(corner & 4) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                      (corner & 1) != 0 ? high[2] : low[2]};
      Vector4 c;
      Vec3Transform(&c, &p, &toClip);
      const float clip[4] = {c.x, c.y, c.z, c.w};
      outside &= OutsideSides(clip);
    }
    if (outside != 0) return;
  }
  cache.BindTexture(1, request.header.texture);
  cache.SetFVF(kFvfMesh);
  DrawRequestMesh(request);
  // The mesh sets its own world transform (and may set the format).
  cache.ForgetWorld();
  cache.ForgetFvf();
}

void CzetRenderManager::PlaceCorners(const BillboardRequest& r, BillboardVertex out[4], float clip[4][4]) const {
  const Matrix& m = viewProjection_;
  for (int i = 0; i < 4; ++i) {
    const BillboardVertex& v = r.vertices[i];
    out[i] = v;
    const Vector3 in{v.x, v.y, v.z};
    Vector3 p;
    Vec3TransformCoord(&p, &in, &r.world);
    out[i].x = p.x;
    out[i].y = p.y;
    out[i].z = p.z;
    if (clip == nullptr) continue;
    float* c = clip[i];
    for (int k = 0; k < 4; ++k) c[k] = p.x * m.m[0][k] + p.y * m.m[1][k] + p.z * m.m[2][k] + m.m[3][k];
  }
}

void CzetRenderManager::AppendBillboard(const BillboardRequest& r) {
  BillboardVertex out[4];
  if (viewKnown_) {
    // All four corners outside one side: unseen.
    float clip[4][4];
    PlaceCorners(r, out, clip);
    unsigned outside = 0x1Fu;
    for (const float* c : clip) outside &= OutsideSides(c);
    if (outside != 0) return;
    if (!TrimToOpaqueBox(r, out, clip, drawnWidth_, drawnHeight_)) return;
  } else {
    PlaceCorners(r, out, nullptr);
  }
  if (queues.billboardVertices.size() + 4 > kMaxBatchVertices) FlushBillboardBatch();
  const auto base = static_cast<uint16_t>(queues.billboardVertices.size());
  for (const BillboardVertex& v : out) queues.billboardVertices.push_back(v);
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) queues.billboardIndices.push_back(static_cast<uint16_t>(base + i));
}

void CzetRenderManager::AppendSprite(const SpriteRequest& r) {
  if (queues.spriteVertices.size() + 4 > kMaxBatchVertices) FlushSpriteBatch();
  const auto base = static_cast<uint16_t>(queues.spriteVertices.size());
  for (const SpriteVertex& v : r.vertices) queues.spriteVertices.push_back(v);
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) queues.spriteIndices.push_back(static_cast<uint16_t>(base + i));
}

void CzetRenderManager::FlushBillboardBatch() {
  if (!queues.billboardIndices.empty() && cache.device() != nullptr) {
    cache.SetFVF(kFvfBillboard);
    cache.SetIdentityWorld();
    cache.device()->DrawIndexedPrimitiveUP(
        D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(queues.billboardVertices.size()),
        static_cast<uint32_t>(queues.billboardIndices.size() / 3), queues.billboardIndices.data(), D3DFMT_INDEX16,
        queues.billboardVertices.data(), sizeof(BillboardVertex));
  }
  queues.billboardVertices.clear();
  queues.billboardIndices.clear();
}

void CzetRenderManager::FlushSpriteBatch() {
  if (!queues.spriteIndices.empty() && cache.device() != nullptr) {
    cache.SetFVF(kFvfSprite);
    cache.SetIdentityWorld();
    cache.device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(queues.spriteVertices.size()),
                                           static_cast<uint32_t>(queues.spriteIndices.size() / 3),
                                           queues.spriteIndices.data(), D3DFMT_INDEX16, queues.spriteVertices.data(),
                                           sizeof(SpriteVertex));
  }
  queues.spriteVertices.clear();
  queues.spriteIndices.clear();
}

void CzetRenderManager::DrawOutlines() {
  ApplyBlendMode(kDrawSprite, kBlendOpaque);
  cache.UnbindTexture(0);
  if (!queues.outlineIndices.empty() && cache.device() != nullptr) {
    cache.SetFVF(kFvfLine);
    cache.device()->DrawIndexedPrimitiveUP(D3DPT_LINELIST, 0, static_cast<uint32_t>(queues.outlineVertices.size()),
                                           static_cast<uint32_t>(queues.outlineIndices.size() / 2),
                                           queues.outlineIndices.data(), D3DFMT_INDEX16, queues.outlineVertices.data(),
                                           sizeof(ScreenLineVertex));
  }
  cache.SetIdentityWorld();
}

// --- the camera and the canvas's projections ---

void SetCamera(CameraView* camera, float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
               float upY, float upZ) {
  if (camera == nullptr) return;
  camera->Look({eyeX, eyeY, eyeZ}, {atX, atY, atZ}, {upX, upY, upZ});
  CzetRenderManager* manager = GetRenderManager();
  if (manager != nullptr && manager->cache.camera == camera) manager->cache.SendView();
}

void SetCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY, float upZ) {
  CzetRenderManager* manager = GetRenderManager();
  if (manager == nullptr) return;
  SetCamera(manager->cache.camera, eyeX, eyeY, eyeZ, atX, atY, atZ, upX, upY, upZ);
}

ScreenProjection CurrentScreenProjection() {
  ScreenProjection p;
  MatrixIdentity(&p.view);
  p.virtualWidth = gVirtualWidth;
  p.virtualOffsetX = gVirtualOffsetX;
  CanvasFacts canvas;
  if (!ReadCanvasFacts(canvas)) return p;
  if (const CzetRenderManager* manager = GetRenderManager()) p.view = manager->cache.camera->view;
  const bool haveViewport = canvas.viewportWidth != 0 && canvas.viewportHeight != 0;
  p.viewportWidth = static_cast<float>(haveViewport ? canvas.viewportWidth : canvas.settingWidth);
  p.viewportHeight = static_cast<float>(haveViewport ? canvas.viewportHeight : canvas.settingHeight);
  p.pixelScaleX = canvas.pixelScaleX;
  p.pixelScaleY = canvas.pixelScaleY;
  return p;
}

int ComputeSoundPan(Vector3 point) { return ComputeSoundPan(point, CurrentScreenProjection()); }

void ProjectToScreen(Vector3 point, int* x, int* y) { ProjectToScreen(point, CurrentScreenProjection(), x, y); }

void ProjectToVirtualScreen(Vector3 point, int* x, int* y) {
  ProjectToVirtualScreen(point, CurrentScreenProjection(), x, y);
}

}  // namespace zet
