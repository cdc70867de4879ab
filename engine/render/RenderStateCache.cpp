#include "engine/render/RenderStateCache.h"

#include <cstring>

#include "engine/base/CurrentDevice.h"
#include "engine/texture/Texture.h"
#include "platform/gfx/d3d/States.h"

namespace zet {

using namespace plat;

D3DMATRIX ToDeviceMatrix(const Matrix& m) {
  D3DMATRIX out;
  static_assert(sizeof out.m == sizeof m.m);
  std::memcpy(out.m, m.m, sizeof out.m);
  return out;
}

RenderStateCache::RenderStateCache(IDirect3DDevice9* device)
    : fog(&ownFog), lights(&ownLights), camera(&ownCamera), device_(device) {
  renderStates_.fill(kUnknownState);
  ownCamera.Reset();
  ownFog.Reset();
  ownLights.Reset();
}

void RenderStateCache::ReadFromDevice() {
  if (device_ == nullptr) return;
  for (size_t i = 0; i < kRenderStates.size(); ++i) device_->GetRenderState(kRenderStates[i], &renderStates_[i]);
  for (uint32_t s = 0; s < kStageCount; ++s) {
    Stage& st = stages_[s];
    device_->GetTextureStageState(s, D3DTSS_COLOROP, &st.colorOp);
    device_->GetTextureStageState(s, D3DTSS_ALPHAOP, &st.alphaOp);
    device_->GetTextureStageState(s, D3DTSS_COLORARG1, &st.colorArg1);
    device_->GetTextureStageState(s, D3DTSS_COLORARG2, &st.colorArg2);
    device_->GetTextureStageState(s, D3DTSS_ALPHAARG1, &st.alphaArg1);
    device_->GetTextureStageState(s, D3DTSS_ALPHAARG2, &st.alphaArg2);
  }
  device_->GetFVF(&fvf_);
}

void RenderStateCache::Resync() {
  if (device_ == nullptr) return;
  ReadFromDevice();
  for (Stage& st : stages_) {
    st.texture = nullptr;
    st.textureKnown = false;
    st.minFilter = st.magFilter = st.mipFilter = kUnknownState;
  }
  // The reset brought the identity back, but nothing relies on it.
  identityWorld_ = 0;
  fog->Apply();
  lights->Apply();
  SendView();
}

void RenderStateCache::SetFilter(uint32_t stage, DWORD Stage::*field, uint32_t type, DWORD value) {
  Stage& st = stages_[stage];
  if (st.*field != value) device_->SetSamplerState(stage, type, value);
  st.*field = value;
}

void RenderStateCache::BindTexture(uint32_t stage, const CzetTexture* texture) {
  if (stage >= kStageCount || device_ == nullptr) return;
  Stage& st = stages_[stage];
  if (st.textureKnown && st.texture == texture) return;
  st.texture = texture;
  st.textureKnown = true;
  device_->SetTexture(stage, texture != nullptr ? texture->texture : TexturePtr());
  // A null texture keeps the filters as they are.
  if (texture == nullptr) return;
  SetFilter(stage, &Stage::magFilter, D3DSAMP_MAGFILTER, static_cast<DWORD>(texture->magFilter));
  SetFilter(stage, &Stage::minFilter, D3DSAMP_MINFILTER, static_cast<DWORD>(texture->minFilter));
  st.askedMipFilter = static_cast<DWORD>(texture->mipFilter);
  SetFilter(stage, &Stage::mipFilter, D3DSAMP_MIPFILTER, MipFilterFor(st.askedMipFilter));
}

DWORD RenderStateCache::MipFilterFor(DWORD asked) const {
  return nearestMipOnly_ && asked == D3DTEXF_LINEAR ? D3DTEXF_POINT : asked;
}

void RenderStateCache::SetNearestMipOnly(bool on) {
  if (on == nearestMipOnly_) return;
  nearestMipOnly_ = on;
  if (device_ == nullptr) return;
  // From what each stage recorded at its bind: a slot may have gone since.
  for (uint32_t stage = 0; stage < kStageCount; ++stage) {
    const Stage& st = stages_[stage];
    if (st.textureKnown && st.texture != nullptr) {
      SetFilter(stage, &Stage::mipFilter, D3DSAMP_MIPFILTER, MipFilterFor(st.askedMipFilter));
    }
  }
}

void RenderStateCache::BindDeviceTexture(uint32_t stage, const TexturePtr& texture) {
  if (stage >= kStageCount || device_ == nullptr) return;
  Stage& st = stages_[stage];
  st.texture = nullptr;
  st.textureKnown = false;
  device_->SetTexture(stage, texture);
}

void RenderStateCache::UnbindTexture(uint32_t stage) {
  if (stage >= kStageCount || device_ == nullptr) return;
  Stage& st = stages_[stage];
  if (st.texture != nullptr || !st.textureKnown) {
    SetFilter(stage, &Stage::magFilter, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    SetFilter(stage, &Stage::minFilter, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    SetFilter(stage, &Stage::mipFilter, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
  }
  st.texture = nullptr;
  st.textureKnown = true;
  device_->SetTexture(stage, TexturePtr());
}

void RenderStateCache::SetState(size_t index, DWORD value) {
  if (device_ == nullptr) return;
  if (renderStates_[index] != value) device_->SetRenderState(kRenderStates[index], value);
  renderStates_[index] = value;
}

void RenderStateCache::SetStageState(uint32_t stage, DWORD Stage::*field, uint32_t type, DWORD value) {
  if (stage >= kStageCount || device_ == nullptr) return;
  Stage& st = stages_[stage];
  if (st.*field != value) device_->SetTextureStageState(stage, type, value);
  st.*field = value;
}

void RenderStateCache::SetColorOp(uint32_t stage, DWORD v) { SetStageState(stage, &Stage::colorOp, D3DTSS_COLOROP, v); }
void RenderStateCache::SetAlphaOp(uint32_t stage, DWORD v) { SetStageState(stage, &Stage::alphaOp, D3DTSS_ALPHAOP, v); }
void RenderStateCache::SetColorArg1(uint32_t stage, DWORD v) {
  SetStageState(stage, &Stage::colorArg1, D3DTSS_COLORARG1, v);
}
void RenderStateCache::SetColorArg2(uint32_t stage, DWORD v) {
  SetStageState(stage, &Stage::colorArg2, D3DTSS_COLORARG2, v);
}
void RenderStateCache::SetAlphaArg1(uint32_t stage, DWORD v) {
  SetStageState(stage, &Stage::alphaArg1, D3DTSS_ALPHAARG1, v);
}
void RenderStateCache::SetAlphaArg2(uint32_t stage, DWORD v) {
  SetStageState(stage, &Stage::alphaArg2, D3DTSS_ALPHAARG2, v);
}

void RenderStateCache::SetFVF(DWORD fvf) {
  if (device_ == nullptr) return;
  if (fvf_ != fvf) device_->SetFVF(fvf);
  fvf_ = fvf;
}

void RenderStateCache::SetIdentityWorld() {
  if (device_ == nullptr || identityWorld_ != 0) return;
  const D3DMATRIX identity = IdentityMatrix();
  device_->SetTransform(D3DTS_WORLD, &identity);
  identityWorld_ = 1;
}

void RenderStateCache::SendView() {
  if (device_ == nullptr) return;
  const D3DMATRIX view = ToDeviceMatrix(camera->view);
  device_->SetTransform(D3DTS_VIEW, &view);
}

DWORD RenderStateCache::RenderState(uint32_t state) const {
  for (size_t i = 0; i < kRenderStates.size(); ++i) {
    if (kRenderStates[i] == state) return renderStates_[i];
  }
  return kUnknownState;
}

}  // namespace zet
