#include "engine/render/RenderQueues.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/app/Application.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/MeshLink.h"
#include "engine/render/RenderStateCache.h"
#include "engine/texture/Texture.h"

namespace zet {

using namespace plat;

namespace {

constexpr DWORD kFvfBillboard = 0x1C2, kFvfSprite = 0x1C4, kFvfMesh = 0x112, kFvfLine = 0xC4;

// One batch may not outgrow its 16-bit indices: a run that would is drawn
// in pieces.
constexpr size_t kMaxBatchVertices = 65536;

}  // namespace

uint32_t PackColour(float red, float green, float blue, float alpha) {
  auto byte = [](float c) -> uint32_t {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // also NaN
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
  };
  return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

RenderQueues::RenderQueues() {
  for (auto& q : queues) q.reserve(256);
}

int RouteRequest(int32_t kind, int32_t blendMode) {
  if (kind == kRequestMesh || kind == kRequestBillboard) {
    if (blendMode == 1) return kQueueOpaque3D;
    if (blendMode == 8 || blendMode == 9 || blendMode == 13) return kQueueInOrder3D;
    return kQueueBlended3D;
  }
  if (kind == kRequestSprite) return blendMode == 1 ? kQueueOpaqueSprites : kQueueBlendedSprites;
  return kQueueNone;
}

bool StateKeyLess(const RequestHeader& a, const RequestHeader& b) {
  if (a.texture != b.texture) return std::less<const CzetTexture*>()(a.texture, b.texture);
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.cull != b.cull) return a.cull < b.cull;
  if (a.fog != b.fog) return a.fog < b.fog;
  if (a.specular != b.specular) return a.specular < b.specular;
  if (a.textureFactor != b.textureFactor) return a.textureFactor < b.textureFactor;
  return a.blendMode < b.blendMode;
}

bool SameStateKey(const RequestHeader& a, const RequestHeader& b) {
  return a.texture == b.texture && a.kind == b.kind && a.blendMode == b.blendMode && a.fog == b.fog &&
         a.cull == b.cull && a.specular == b.specular && a.textureFactor == b.textureFactor;
}

bool DepthFarFirst(const RequestHeader& a, const RequestHeader& b) {
  if (std::isnan(a.depth)) return false;
  if (std::isnan(b.depth)) return true;
  return a.depth > b.depth;
}

void CzetRenderManager::QueueRequest(const RequestHeader& request) {
  const int queue = RouteRequest(request.kind, request.blendMode);
  if (queue == kQueueNone) return;
  RequestHeader* copy = nullptr;
  switch (request.kind) {
    case 1: {
      void* p = queues.meshPool.malloc();
      if (p == nullptr) throw std::bad_alloc();
      copy = &(new (p) MeshRequest(reinterpret_cast<const MeshRequest&>(request)))->header;
      break;
    }
    case 2: {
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
  queues.queues[static_cast<size_t>(queue - 1)].push_back(copy);
}

int CzetRenderManager::AddBoxOutline(const int points[4][2]) {
  const CzetCanvas* canvas = GetCanvas();
  const int width = canvas != nullptr ? static_cast<int>(canvas->chosenWidth) : 800;
  const int height = canvas != nullptr ? static_cast<int>(canvas->chosenHeight) : 600;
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
  auto byKey = [](const RequestHeader* a, const RequestHeader* b) { return StateKeyLess(*a, *b); };
  auto byDepth = [](const RequestHeader* a, const RequestHeader* b) { return DepthFarFirst(*a, *b); };
  for (size_t q = 0; q < 3; ++q) {
    std::stable_sort(queues.queues[q].begin(), queues.queues[q].end(), byKey);
    DrawQueue(queues.queues[q]);
  }
  std::stable_sort(queues.queues[3].begin(), queues.queues[3].end(), byDepth);
  DrawQueue(queues.queues[3]);
  DrawQueue(queues.queues[4]);
  std::stable_sort(queues.queues[5].begin(), queues.queues[5].end(), byDepth);
  DrawQueue(queues.queues[5]);
  DrawOutlines();
}

void CzetRenderManager::Clear() {
  for (auto& q : queues.queues) q.clear();
  queues.billboardVertices.clear();
  queues.billboardIndices.clear();
  queues.spriteVertices.clear();
  queues.spriteIndices.clear();
  queues.outlineVertices.clear();
  queues.outlineIndices.clear();
  // The records are plain data: the whole frame goes at once.
  queues.meshPool.purge_memory();
  queues.billboardPool.purge_memory();
  queues.spritePool.purge_memory();
}

void CzetRenderManager::DrawQueue(std::vector<RequestHeader*>& queue) {
  size_t i = 0;
  while (i < queue.size()) {
    const RequestHeader& r = *queue[i];
    queues.billboardVertices.clear();
    queues.billboardIndices.clear();
    ApplyBlendMode(r.kind, r.blendMode);
    cache.SetCullMode(r.cull == 1 ? 3 : 1);
    cache.SetFogEnable(r.fog == 1 ? 1 : 0);
    cache.SetSpecularEnable(r.specular != 0 ? 1 : 0);
    cache.SetTextureFactor(r.textureFactor);
    cache.BindTexture(0, r.texture);
    size_t j = i;
    for (; j < queue.size() && SameStateKey(*queue[j], r); ++j) {
      const RequestHeader* q = queue[j];
      switch (q->kind) {
        case 1:
          DrawMeshRequest(*reinterpret_cast<const MeshRequest*>(q));
          break;
        case 2:
          AppendBillboard(*reinterpret_cast<const BillboardRequest*>(q));
          break;
        case 3:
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
}

void CzetRenderManager::ApplyBlendMode(int32_t k, int32_t m) {
  cache.SetAlphaTestEnable(1);
  cache.SetAlphaFunc(D3DCMP_GREATER);
  cache.SetAlphaRef(0);
  cache.SetLighting(k == 1 ? 1 : 0);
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
  // Modes 3, 9, 16 and those that share their alpha: meshes weigh the
  // texture's alpha by their colour, the rest take it as it stands.
  auto additiveAlpha = [this, k] {
    if (k == 1) {
      cache.SetAlphaOp(0, D3DTOP_MODULATE);
      cache.SetAlphaArg1(0, D3DTA_CURRENT);
      cache.SetAlphaArg2(0, D3DTA_TFACTOR);
    } else {
      cache.SetAlphaOp(0, D3DTOP_SELECTARG1);
      cache.SetAlphaArg1(0, D3DTA_TEXTURE);
    }
    cache.SetLighting(0);
  };

  if (m != 4 && m != 10) {
    cache.SetColorOp(0, D3DTOP_MODULATE);
    cache.SetColorArg1(0, D3DTA_TEXTURE);
    cache.SetColorArg2(0, D3DTA_DIFFUSE);
  }
  switch (m) {
    case 1:
    case 7:
      cache.SetAlphaBlendEnable(0);
      break;
    case 2:
    case 8:
      cache.SetAlphaOp(0, D3DTOP_MODULATE);
      cache.SetAlphaArg2(0, k == 1 ? D3DTA_TFACTOR : D3DTA_DIFFUSE);
      blend(D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
      break;
    case 3:
    case 9:
    case 16:
      additiveAlpha();
      blend(D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
      break;
    case 5:
    case 11:
      blend(D3DBLENDOP_ADD, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
      break;
    case 6:
    case 17:
      cache.SetTextureFactor(0x808080);
      cache.SetColorOp(1, D3DTOP_ADD);
      cache.SetColorArg1(1, D3DTA_CURRENT);
      cache.SetColorArg2(1, D3DTA_TFACTOR);
      // Stage 1 adds colour only; its alpha is the previous stage's.
      cache.SetAlphaOp(1, D3DTOP_SELECTARG1);
      cache.SetAlphaArg1(1, D3DTA_CURRENT);
      cache.SetAlphaBlendEnable(0);
      break;
    case 12:
    case 13:
      additiveAlpha();
      blend(D3DBLENDOP_ADD, k == 1 ? D3DBLEND_SRCALPHA : D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR);
      break;
    case 14:
    case 15:
      blend(D3DBLENDOP_ADD, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR);
      break;
    case 18:
      additiveAlpha();
      blend(D3DBLENDOP_REVSUBTRACT, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR);
      break;
    default:  // 4, 10 and unknown modes keep the previous run's states
      break;
  }

  switch (m) {
    case 1:
    case 6:
    case 17:
      cache.SetZEnable(1);
      cache.SetZWriteEnable(1);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 12:
    case 14:
    case 16:
    case 18:
      cache.SetZEnable(1);
      cache.SetZWriteEnable(0);
      break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 15:
      cache.SetZEnable(0);
      cache.SetZWriteEnable(0);
      break;
    default:
      break;
  }
}

void CzetRenderManager::DrawMeshRequest(const MeshRequest& request) {
  cache.BindTexture(1, request.header.texture);
  cache.SetFVF(kFvfMesh);
  DrawRequestMesh(request);
  // The mesh sets its own world transform (and may set the format).
  cache.ForgetWorld();
  cache.ForgetFvf();
}

void CzetRenderManager::AppendBillboard(const BillboardRequest& r) {
  if (queues.billboardVertices.size() + 4 > kMaxBatchVertices) FlushBillboardBatch();
  const auto base = static_cast<uint16_t>(queues.billboardVertices.size());
  for (const BillboardVertex& v : r.vertices) {
    BillboardVertex out = v;
    const Vector3 in{v.x, v.y, v.z};
    Vector3 p;
    Vec3TransformCoord(&p, &in, &r.world);
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    queues.billboardVertices.push_back(out);
  }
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
  ApplyBlendMode(3, 1);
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

}  // namespace zet
