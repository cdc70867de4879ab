#include "platform/gfx/d3d/States.h"

#include <cstring>

namespace plat {

DWORD FloatBits(float f) {
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

D3DMATRIX IdentityMatrix() {
  D3DMATRIX m;
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

void DeviceStates::SetDefaults(bool autoDepthStencil) {
  render.fill(0);
  auto rs = [this](uint32_t s, DWORD v) { render[s] = v; };
  rs(D3DRS_ZENABLE, autoDepthStencil ? D3DZB_TRUE : 0);
  rs(D3DRS_FILLMODE, D3DFILL_SOLID);
  rs(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  rs(D3DRS_ZWRITEENABLE, 1);
  rs(D3DRS_LASTPIXEL, 1);
  rs(D3DRS_SRCBLEND, D3DBLEND_ONE);
  rs(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  rs(D3DRS_CULLMODE, D3DCULL_CCW);
  rs(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  rs(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
  rs(D3DRS_FOGSTART, FloatBits(0.0f));
  rs(D3DRS_FOGEND, FloatBits(1.0f));
  rs(D3DRS_FOGDENSITY, FloatBits(1.0f));
  rs(53, 1);  // stencil fail: keep
  rs(54, 1);  // stencil z fail: keep
  rs(55, 1);  // stencil pass: keep
  rs(56, D3DCMP_ALWAYS);
  rs(58, 0xFFFFFFFFu);  // stencil mask
  rs(59, 0xFFFFFFFFu);  // stencil write mask
  rs(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
  rs(D3DRS_CLIPPING, 1);
  rs(D3DRS_LIGHTING, 1);
  rs(D3DRS_COLORVERTEX, 1);
  rs(D3DRS_LOCALVIEWER, 1);
  rs(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  rs(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
  rs(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
  rs(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
  rs(154, FloatBits(1.0f));   // point size
  rs(155, FloatBits(1.0f));   // point size min
  rs(158, FloatBits(1.0f));   // point scale A
  rs(161, 1);                 // multisample antialias
  rs(162, 0xFFFFFFFFu);       // multisample mask
  rs(166, FloatBits(64.0f));  // point size max
  rs(D3DRS_COLORWRITEENABLE, 0xF);
  rs(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  rs(172, 3);                // position degree: cubic
  rs(173, 1);                // normal degree: linear
  rs(178, FloatBits(1.0f));  // min tessellation level
  rs(179, FloatBits(1.0f));  // max tessellation level
  rs(182, FloatBits(1.0f));  // adaptive tessellation z
  rs(186, 1);                // ccw stencil fail: keep
  rs(187, 1);                // ccw stencil z fail: keep
  rs(188, 1);                // ccw stencil pass: keep
  rs(189, D3DCMP_ALWAYS);
  rs(190, 0xF);  // colour write enable 1-3
  rs(191, 0xF);
  rs(192, 0xF);
  rs(193, 0xFFFFFFFFu);    // blend factor
  rs(207, D3DBLEND_ONE);   // source blend alpha
  rs(208, D3DBLEND_ZERO);  // destination blend alpha
  rs(209, D3DBLENDOP_ADD);

  for (uint32_t s = 0; s < kTextureStageCount; ++s) {
    auto& st = stage[s];
    st.fill(0);
    st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    st[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    st[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    st[D3DTSS_TEXCOORDINDEX] = s;
    st[D3DTSS_COLORARG0] = D3DTA_CURRENT;
    st[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
    st[D3DTSS_RESULTARG] = D3DTA_CURRENT;
  }
  for (auto& sm : sampler) {
    sm.fill(0);
    sm[D3DSAMP_ADDRESSU] = sm[D3DSAMP_ADDRESSV] = sm[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    sm[D3DSAMP_MAGFILTER] = sm[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sm[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    sm[D3DSAMP_MAXANISOTROPY] = 1;
  }
  transforms.clear();
  lights.clear();
  lightEnabled.clear();
  material = {};
  fvf = 0;
}

bool DeviceStates::SetRenderState(uint32_t state, DWORD value) {
  if (state >= kRenderStateCount) return false;
  render[state] = value;
  return true;
}

bool DeviceStates::GetRenderState(uint32_t state, DWORD* value) const {
  if (state >= kRenderStateCount || value == nullptr) return false;
  *value = render[state];
  return true;
}

bool DeviceStates::SetTextureStageState(uint32_t s, uint32_t type, DWORD value) {
  if (s >= kTextureStageCount || type >= kStageStateCount) return false;
  stage[s][type] = value;
  return true;
}

bool DeviceStates::GetTextureStageState(uint32_t s, uint32_t type, DWORD* value) const {
  if (s >= kTextureStageCount || type >= kStageStateCount || value == nullptr) return false;
  *value = stage[s][type];
  return true;
}

bool DeviceStates::SetSamplerState(uint32_t s, uint32_t type, DWORD value) {
  if (s >= kSamplerCount || type >= kSamplerStateCount) return false;
  sampler[s][type] = value;
  return true;
}

bool DeviceStates::GetSamplerState(uint32_t s, uint32_t type, DWORD* value) const {
  if (s >= kSamplerCount || type >= kSamplerStateCount || value == nullptr) return false;
  *value = sampler[s][type];
  return true;
}

D3DMATRIX DeviceStates::GetTransform(uint32_t slot) const {
  const auto it = transforms.find(slot);
  return it == transforms.end() ? IdentityMatrix() : it->second;
}

}  // namespace plat
