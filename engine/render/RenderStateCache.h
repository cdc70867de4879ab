#pragma once
// The engine's record of the device states it sets, so a state reaches the
// device only when its value changes. The cache also points at the camera,
// fog and lights the device must see again after every reset.
#include <array>
#include <cstdint>

#include "engine/math/EngineMath.h"
#include "engine/render/SceneLighting.h"
#include "platform/gfx/d3d/Device.h"

namespace zet {

class CzetTexture;

// Matches no real state value: the next set always reaches the device.
inline constexpr plat::DWORD kUnknownState = 0xFFFFFFFFu;

class RenderStateCache {
 public:
  // The cached render states, in the order they are kept.
  static constexpr std::array<uint32_t, 16> kRenderStates = {
      plat::D3DRS_ZENABLE,          plat::D3DRS_SHADEMODE, plat::D3DRS_ZWRITEENABLE,
      plat::D3DRS_ALPHATESTENABLE,  plat::D3DRS_SRCBLEND,  plat::D3DRS_DESTBLEND,
      plat::D3DRS_CULLMODE,         plat::D3DRS_ALPHAREF,  plat::D3DRS_ALPHAFUNC,
      plat::D3DRS_ALPHABLENDENABLE, plat::D3DRS_FOGENABLE, plat::D3DRS_SPECULARENABLE,
      plat::D3DRS_TEXTUREFACTOR,    plat::D3DRS_LIGHTING,  plat::D3DRS_NORMALIZENORMALS,
      plat::D3DRS_BLENDOP};
  static constexpr uint32_t kStageCount = 8;
  // Where a state of kRenderStates is kept; found while compiling.
  static constexpr size_t IndexOf(uint32_t state) {
    size_t i = 0;
    while (i < kRenderStates.size() && kRenderStates[i] != state) ++i;
    return i;
  }
  template <uint32_t State>
  static constexpr size_t kIndexOf = IndexOf(State);

  struct Stage {
    const CzetTexture* texture = nullptr;  // not owned; null = nothing bound
    bool textureKnown = false;             // false after a reset: whatever is bound, rebind
    plat::DWORD minFilter = kUnknownState;
    plat::DWORD magFilter = kUnknownState;
    plat::DWORD mipFilter = kUnknownState;
    // The bound texture's own mip filter, whatever SetNearestMipOnly made of it.
    plat::DWORD askedMipFilter = kUnknownState;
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
  // While on, a texture made to blend its two nearest mipmap levels is
  // sampled from the nearest one alone: the canvas turns it on where a
  // software renderer already draws the frame at its smallest size, where
  // that blend is about a tenth of a heavy frame's shading. The textures
  // bound now take the change at once.
  void SetNearestMipOnly(bool on);
  // A device texture with no slot behind it (the canvas's render targets),
  // bound directly; the record forgets what stage holds, so the next
  // BindTexture reaches the device.
  void BindDeviceTexture(uint32_t stage, const plat::TexturePtr& texture);

  void SetZEnable(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_ZENABLE>, v); }
  void SetShadeMode(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_SHADEMODE>, v); }
  void SetZWriteEnable(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_ZWRITEENABLE>, v); }
  void SetAlphaTestEnable(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_ALPHATESTENABLE>, v); }
  void SetSrcBlend(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_SRCBLEND>, v); }
  void SetDestBlend(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_DESTBLEND>, v); }
  void SetCullMode(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_CULLMODE>, v); }
  void SetAlphaRef(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_ALPHAREF>, v); }
  void SetAlphaFunc(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_ALPHAFUNC>, v); }
  void SetAlphaBlendEnable(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_ALPHABLENDENABLE>, v); }
  void SetFogEnable(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_FOGENABLE>, v); }
  void SetSpecularEnable(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_SPECULARENABLE>, v); }
  void SetTextureFactor(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_TEXTUREFACTOR>, v); }
  void SetLighting(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_LIGHTING>, v); }
  void SetNormalizeNormals(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_NORMALIZENORMALS>, v); }
  void SetBlendOp(plat::DWORD v) { SetState(kIndexOf<plat::D3DRS_BLENDOP>, v); }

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
  plat::DWORD MipFilterFor(plat::DWORD asked) const;

  plat::IDirect3DDevice9* device_;
  std::array<plat::DWORD, 16> renderStates_;
  std::array<Stage, kStageCount> stages_{};
  plat::DWORD fvf_ = kUnknownState;
  uint8_t identityWorld_ = 1;
  bool nearestMipOnly_ = false;
};
static_assert(RenderStateCache::kIndexOf<plat::D3DRS_BLENDOP> == 15);

// Our row-major matrix as the device takes it.
plat::D3DMATRIX ToDeviceMatrix(const plat::Matrix& m);

}  // namespace zet
