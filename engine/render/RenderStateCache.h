#pragma once
// The engine's record of the device states it sets, so a state reaches the
// device only when its value changes, and the render manager that owns it.
// The cache also points at the camera, fog and lights the device must see
// again after every reset.
#include <array>
#include <cstdint>

#include "engine/math/EngineMath.h"
#include "engine/render/RenderQueues.h"
#include "engine/render/SceneLighting.h"
#include "platform/gfx/d3d/Device.h"

namespace zet {

class CzetTexture;

// Matches no real state value: the next set always reaches the device.
inline constexpr plat::DWORD kUnknownState = 0xFFFFFFFFu;

class RenderStateCache {
 public:
  // The cached render states, in the order they are kept.
  static constexpr std::array<uint32_t, 16> kRenderStates = {7,  9,  14, 15, 19, 20,  22,  24,
                                                             25, 27, 28, 29, 60, 137, 143, 171};
  static constexpr uint32_t kStageCount = 8;

  struct Stage {
    const CzetTexture* texture = nullptr;  // not owned; null = nothing bound
    bool textureKnown = false;             // false after a reset: whatever is bound, rebind
    plat::DWORD minFilter = kUnknownState;
    plat::DWORD magFilter = kUnknownState;
    plat::DWORD mipFilter = kUnknownState;
    plat::DWORD colorOp = kUnknownState;
    plat::DWORD alphaOp = kUnknownState;
    plat::DWORD colorArg1 = kUnknownState;
    plat::DWORD colorArg2 = kUnknownState;
    plat::DWORD alphaArg1 = kUnknownState;
    plat::DWORD alphaArg2 = kUnknownState;
  };

  // Everything unknown, the world known to be the identity, the own camera,
  // fog and lights reset (fog and lights reach GetDevice's device, if any).
  explicit RenderStateCache(plat::IDirect3DDevice9* device);
  RenderStateCache(const RenderStateCache&) = delete;
  RenderStateCache& operator=(const RenderStateCache&) = delete;

  plat::IDirect3DDevice9* device() const { return device_; }

  // The device's current render states, stage states of all stages and
  // vertex format; not the filters and not the bound textures.
  void ReadFromDevice();
  // After a device reset: read the device back, forget the bound textures
  // and filters (the reset unbound them, and a new texture may sit where a
  // freed one was), send fog, lights and the camera's view again.
  void Resync();

  void BindTexture(uint32_t stage, const CzetTexture* texture);
  void UnbindTexture(uint32_t stage);
  // A device texture with no slot behind it (the canvas's render targets),
  // bound directly; the record forgets what stage holds, so the next
  // BindTexture reaches the device.
  void BindDeviceTexture(uint32_t stage, const plat::TexturePtr& texture);

  void SetZEnable(plat::DWORD v) { SetState(0, v); }
  void SetShadeMode(plat::DWORD v) { SetState(1, v); }
  void SetZWriteEnable(plat::DWORD v) { SetState(2, v); }
  void SetAlphaTestEnable(plat::DWORD v) { SetState(3, v); }
  void SetSrcBlend(plat::DWORD v) { SetState(4, v); }
  void SetDestBlend(plat::DWORD v) { SetState(5, v); }
  void SetCullMode(plat::DWORD v) { SetState(6, v); }
  void SetAlphaRef(plat::DWORD v) { SetState(7, v); }
  void SetAlphaFunc(plat::DWORD v) { SetState(8, v); }
  void SetAlphaBlendEnable(plat::DWORD v) { SetState(9, v); }
  void SetFogEnable(plat::DWORD v) { SetState(10, v); }
  void SetSpecularEnable(plat::DWORD v) { SetState(11, v); }
  void SetTextureFactor(plat::DWORD v) { SetState(12, v); }
  void SetLighting(plat::DWORD v) { SetState(13, v); }
  void SetNormalizeNormals(plat::DWORD v) { SetState(14, v); }
  void SetBlendOp(plat::DWORD v) { SetState(15, v); }

  void SetColorOp(uint32_t stage, plat::DWORD v);
  void SetAlphaOp(uint32_t stage, plat::DWORD v);
  void SetColorArg1(uint32_t stage, plat::DWORD v);
  void SetColorArg2(uint32_t stage, plat::DWORD v);
  void SetAlphaArg1(uint32_t stage, plat::DWORD v);
  void SetAlphaArg2(uint32_t stage, plat::DWORD v);
  void SetFVF(plat::DWORD fvf);
  // A draw set the format behind the cache's back.
  void ForgetFvf() { fvf_ = kUnknownState; }

  // World = identity unless the cache knows it already is.
  void SetIdentityWorld();
  // A draw set its own world transform.
  void ForgetWorld() { identityWorld_ = 0; }
  // The camera's view matrix onto the device.
  void SendView();

  // The recorded value of a render state (one of kRenderStates), or
  // kUnknownState for any other.
  plat::DWORD RenderState(uint32_t state) const;
  const Stage& StageRecord(uint32_t stage) const { return stages_[stage]; }
  plat::DWORD Fvf() const { return fvf_; }
  bool IdentityWorld() const { return identityWorld_ != 0; }

  // In force: the own records until the game points these elsewhere.
  FogSettings* fog;
  LightSet* lights;
  CameraView* camera;

  CameraView ownCamera;
  FogSettings ownFog;
  LightSet ownLights;

 private:
  void SetState(size_t index, plat::DWORD value);
  void SetStageState(uint32_t stage, plat::DWORD Stage::*field, uint32_t type, plat::DWORD value);
  void SetFilter(uint32_t stage, plat::DWORD Stage::*field, uint32_t type, plat::DWORD value);

  plat::IDirect3DDevice9* device_;
  std::array<plat::DWORD, 16> renderStates_;
  std::array<Stage, kStageCount> stages_{};
  plat::DWORD fvf_ = kUnknownState;
  uint8_t identityWorld_ = 1;
};

// All drawing of a frame passes through this object; the canvas makes one
// per device. Draws queue requests during the update; EndFrame flushes and
// clears them.
class CzetRenderManager {
 public:
  explicit CzetRenderManager(plat::IDirect3DDevice9* device) : cache(device) {}
  CzetRenderManager(const CzetRenderManager&) = delete;
  CzetRenderManager& operator=(const CzetRenderManager&) = delete;

  // Copies the request (header first member of a MeshRequest,
  // BillboardRequest or SpriteRequest, by its kind) and routes it.
  void QueueRequest(const RequestHeader& request);
  // Four back-buffer points; 1 when the outline was added.
  int AddBoxOutline(const int points[4][2]);
  void Flush();
  void Clear();

  void DrawQueue(std::vector<RequestHeader*>& queue);
  void ApplyBlendMode(int32_t kind, int32_t blendMode);
  void DrawMeshRequest(const MeshRequest& request);
  void AppendBillboard(const BillboardRequest& request);
  void AppendSprite(const SpriteRequest& request);
  void FlushBillboardBatch();
  void FlushSpriteBatch();
  void DrawOutlines();

  RenderStateCache cache;
  RenderQueues queues;
};

// The render manager of the canvas, or null without a device.
CzetRenderManager* GetRenderManager();

// Moves a camera and rebuilds its matrices (an eye level with its target in z
// moves 0.001 along z first); when the camera is the one in force and a
// device exists, the view reaches the device at once.
void SetCamera(CameraView* camera, float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
               float upY, float upZ);
// The same on the camera in force (nothing without a render manager).
void SetCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY, float upZ);

// What the screen projections of the canvas need: the camera in force, the
// viewport (the setting size until the first frame has read it) and the
// pixel scales. The identity view without a render manager.
ScreenProjection CurrentScreenProjection();
int ComputeSoundPan(Vector3 point);
void ProjectToScreen(Vector3 point, int* x, int* y);
void ProjectToVirtualScreen(Vector3 point, int* x, int* y);

plat::D3DMATRIX ToDeviceMatrix(const plat::Matrix& m);

}  // namespace zet
