#include "support/RecordingDevice.h"

#include <algorithm>

namespace testing_support {

using namespace plat;

namespace {

uint64_t Bits(float f) { return FloatBits(f); }

}  // namespace

std::string RecordedCall::Text() const {
  std::string out = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += std::to_string(args[i]);
  }
  return out + ")";
}

int CallLog::Count(const std::string& name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const RecordedCall& c) { return c.name == name; }));
}

std::vector<RecordedCall> CallLog::Named(const std::string& name) const {
  std::vector<RecordedCall> out;
  for (const RecordedCall& c : calls_) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

std::string CallLog::Text() const {
  std::string out;
  for (const RecordedCall& c : calls_) out += c.Text() + "\n";
  return out;
}

HRESULT RecordingSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return D3D_OK;
}

// --- textures ---

RecordingTexture::RecordingTexture(std::shared_ptr<CallLog> log, uint64_t serial, uint32_t width, uint32_t height,
                                   uint32_t levels, DWORD usage, D3DFORMAT format, DWORD pool)
    : log_(std::move(log)), serial_(serial), usage_(usage), format_(format), pool_(pool) {
  // Zero levels asks for the whole chain down to 1 x 1.
  uint32_t w = std::max(width, 1u), h = std::max(height, 1u);
  for (uint32_t i = 0; levels == 0 || i < levels; ++i) {
    levels_.push_back({w, h, std::vector<uint32_t>(size_t{w} * h, 0u), false});
    if (w == 1 && h == 1) break;
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
}

uint32_t RecordingTexture::Width(uint32_t level) const { return levels_.at(level).width; }
uint32_t RecordingTexture::Height(uint32_t level) const { return levels_.at(level).height; }

HRESULT RecordingTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) {
  if (level >= levels_.size() || desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {format_, usage_, levels_[level].width, levels_[level].height};
  return D3D_OK;
}

HRESULT RecordingTexture::GetSurfaceLevel(uint32_t level, SurfacePtr* surface) {
  if (level >= levels_.size() || surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = std::make_shared<RecordingSurface>(D3DSURFACE_DESC{format_, usage_, Width(level), Height(level)});
  return D3D_OK;
}

HRESULT RecordingTexture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, DWORD flags) {
  log_->Add("LockRect", {serial_, level, flags});
  if (level >= levels_.size() || locked == nullptr || (usage_ & D3DUSAGE_RENDERTARGET) || levels_[level].locked) {
    return D3DERR_INVALIDCALL;
  }
  Level& l = levels_[level];
  l.locked = true;
  locked->Pitch = static_cast<int32_t>(l.width * 4);
  locked->pBits = l.texels.data();
  return D3D_OK;
}

HRESULT RecordingTexture::UnlockRect(uint32_t level) {
  log_->Add("UnlockRect", {serial_, level});
  if (level >= levels_.size() || !levels_[level].locked) return D3DERR_INVALIDCALL;
  levels_[level].locked = false;
  return D3D_OK;
}

// --- device ---

RecordingDevice::RecordingDevice(uint32_t backBufferWidth, uint32_t backBufferHeight) {
  states_.SetDefaults(true);
  viewport_ = {0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f};
  backBuffer_ = std::make_shared<RecordingSurface>(
      D3DSURFACE_DESC{D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, backBufferWidth, backBufferHeight});
  depth_ = std::make_shared<RecordingSurface>(
      D3DSURFACE_DESC{D3DFMT_D24S8, D3DUSAGE_DEPTHSTENCIL, backBufferWidth, backBufferHeight});
  renderTarget_ = backBuffer_;
  depthTarget_ = depth_;
}

TexturePtr RecordingDevice::BoundTexture(uint32_t stage) const {
  return stage < textures_.size() ? textures_[stage] : nullptr;
}

uint64_t RecordingDevice::SerialOf(const TexturePtr& texture) {
  const auto* t = dynamic_cast<const RecordingTexture*>(texture.get());
  return t ? t->serial() : 0;
}

HRESULT RecordingDevice::TestCooperativeLevel() {
  log_->Add("TestCooperativeLevel");
  return cooperative;
}

HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
  log_->Add("Reset");
  if (failReset > 0) {
    --failReset;
    return D3DERR_DEVICELOST;
  }
  states_.SetDefaults(parameters == nullptr || parameters->EnableAutoDepthStencil != 0);
  textures_.clear();
  renderTarget_ = backBuffer_;
  depthTarget_ = depth_;
  D3DSURFACE_DESC desc;
  backBuffer_->GetDesc(&desc);
  viewport_ = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
  inScene_ = false;
  return D3D_OK;
}

HRESULT RecordingDevice::BeginScene() {
  log_->Add("BeginScene");
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT RecordingDevice::EndScene() {
  log_->Add("EndScene");
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

HRESULT RecordingDevice::Clear(DWORD count, const D3DRECT*, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  log_->Add("Clear", {count, flags, color, Bits(z), stencil});
  return D3D_OK;
}

HRESULT RecordingDevice::Present() {
  log_->Add("Present");
  return D3D_OK;
}

HRESULT RecordingDevice::GetBackBuffer(uint32_t swapChain, uint32_t index, DWORD type, SurfacePtr* surface) {
  log_->Add("GetBackBuffer", {swapChain, index, type});
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = backBuffer_;
  return D3D_OK;
}

HRESULT RecordingDevice::GetRenderTarget(DWORD index, SurfacePtr* surface) {
  log_->Add("GetRenderTarget", {index});
  if (surface == nullptr || index != 0) return D3DERR_INVALIDCALL;
  *surface = renderTarget_;
  return D3D_OK;
}

HRESULT RecordingDevice::SetRenderTarget(DWORD index, const SurfacePtr& surface) {
  log_->Add("SetRenderTarget", {index});
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  renderTarget_ = surface;
  D3DSURFACE_DESC desc;
  surface->GetDesc(&desc);
  viewport_ = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
  return D3D_OK;
}

HRESULT RecordingDevice::GetDepthStencilSurface(SurfacePtr* surface) {
  log_->Add("GetDepthStencilSurface");
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = depthTarget_;
  return depthTarget_ ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDevice::SetDepthStencilSurface(const SurfacePtr& surface) {
  log_->Add("SetDepthStencilSurface");
  depthTarget_ = surface;
  return D3D_OK;
}

HRESULT RecordingDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, DWORD, DWORD,
                                                   bool, SurfacePtr* surface) {
  log_->Add("CreateDepthStencilSurface", {width, height, format});
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = std::make_shared<RecordingSurface>(D3DSURFACE_DESC{format, D3DUSAGE_DEPTHSTENCIL, width, height});
  return D3D_OK;
}

HRESULT RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, DWORD usage, D3DFORMAT format,
                                       DWORD pool, TexturePtr* texture) {
  log_->Add("CreateTexture", {width, height, levels, usage, format, pool});
  if (texture == nullptr || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  if (failCreateTexture > 0) {
    --failCreateTexture;
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = std::make_shared<RecordingTexture>(log_, nextSerial_++, width, height, levels, usage, format, pool);
  return D3D_OK;
}

HRESULT RecordingDevice::StretchRect(const SurfacePtr&, const SurfacePtr&) {
  log_->Add("StretchRect");
  return D3D_OK;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* viewport) {
  log_->Add("GetViewport");
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  *viewport = viewport_;
  return D3D_OK;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  log_->Add("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height});
  viewport_ = *viewport;
  return D3D_OK;
}

HRESULT RecordingDevice::SetRenderState(uint32_t state, DWORD value) {
  log_->Add("SetRenderState", {state, value});
  return states_.SetRenderState(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::GetRenderState(uint32_t state, DWORD* value) {
  log_->Add("GetRenderState", {state});
  return states_.GetRenderState(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::SetTextureStageState(uint32_t stage, uint32_t type, DWORD value) {
  log_->Add("SetTextureStageState", {stage, type, value});
  return states_.SetTextureStageState(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::GetTextureStageState(uint32_t stage, uint32_t type, DWORD* value) {
  log_->Add("GetTextureStageState", {stage, type});
  return states_.GetTextureStageState(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::SetSamplerState(uint32_t sampler, uint32_t type, DWORD value) {
  log_->Add("SetSamplerState", {sampler, type, value});
  return states_.SetSamplerState(sampler, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::GetSamplerState(uint32_t sampler, uint32_t type, DWORD* value) {
  log_->Add("GetSamplerState", {sampler, type});
  return states_.GetSamplerState(sampler, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::SetTransform(uint32_t slot, const D3DMATRIX* matrix) {
  log_->Add("SetTransform", {slot});
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  states_.SetTransform(slot, *matrix);
  return D3D_OK;
}

HRESULT RecordingDevice::GetTransform(uint32_t slot, D3DMATRIX* matrix) {
  log_->Add("GetTransform", {slot});
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  *matrix = states_.GetTransform(slot);
  return D3D_OK;
}

HRESULT RecordingDevice::SetLight(uint32_t index, const D3DLIGHT9* light) {
  log_->Add("SetLight", {index});
  if (light == nullptr) return D3DERR_INVALIDCALL;
  states_.lights[index] = *light;
  return D3D_OK;
}

HRESULT RecordingDevice::GetLight(uint32_t index, D3DLIGHT9* light) {
  log_->Add("GetLight", {index});
  const auto it = states_.lights.find(index);
  if (light == nullptr || it == states_.lights.end()) return D3DERR_INVALIDCALL;
  *light = it->second;
  return D3D_OK;
}

HRESULT RecordingDevice::LightEnable(uint32_t index, bool enable) {
  log_->Add("LightEnable", {index, enable ? 1u : 0u});
  // Enabling a light never set gives it the default directional light.
  if (enable && !states_.lights.count(index)) {
    D3DLIGHT9 light;
    light.Diffuse = {1, 1, 1, 0};
    light.Direction = {0, 0, 1};
    states_.lights[index] = light;
  }
  states_.lightEnabled[index] = enable;
  return D3D_OK;
}

HRESULT RecordingDevice::GetLightEnable(uint32_t index, bool* enable) {
  log_->Add("GetLightEnable", {index});
  if (enable == nullptr || !states_.lights.count(index)) return D3DERR_INVALIDCALL;
  const auto it = states_.lightEnabled.find(index);
  *enable = it != states_.lightEnabled.end() && it->second;
  return D3D_OK;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material) {
  log_->Add("SetMaterial");
  if (material == nullptr) return D3DERR_INVALIDCALL;
  states_.material = *material;
  return D3D_OK;
}

HRESULT RecordingDevice::GetMaterial(D3DMATERIAL9* material) {
  log_->Add("GetMaterial");
  if (material == nullptr) return D3DERR_INVALIDCALL;
  *material = states_.material;
  return D3D_OK;
}

HRESULT RecordingDevice::SetTexture(uint32_t stage, const TexturePtr& texture) {
  log_->Add("SetTexture", {stage, SerialOf(texture)});
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  if (textures_.size() <= stage) textures_.resize(stage + 1);
  textures_[stage] = texture;
  return D3D_OK;
}

HRESULT RecordingDevice::GetTexture(uint32_t stage, TexturePtr* texture) {
  log_->Add("GetTexture", {stage});
  if (texture == nullptr || stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  *texture = BoundTexture(stage);
  return D3D_OK;
}

HRESULT RecordingDevice::SetFVF(DWORD fvf) {
  log_->Add("SetFVF", {fvf});
  states_.fvf = fvf;
  return D3D_OK;
}

HRESULT RecordingDevice::GetFVF(DWORD* fvf) {
  log_->Add("GetFVF");
  if (fvf == nullptr) return D3DERR_INVALIDCALL;
  *fvf = states_.fvf;
  return D3D_OK;
}

HRESULT RecordingDevice::DrawIndexedPrimitiveUP(DWORD primitiveType, uint32_t minVertexIndex, uint32_t numVertices,
                                                uint32_t primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                                const void* vertexData, uint32_t vertexStride) {
  log_->Add("DrawIndexedPrimitiveUP",
            {primitiveType, minVertexIndex, numVertices, primitiveCount, indexFormat, vertexStride});
  if (indexData == nullptr || vertexData == nullptr) return D3DERR_INVALIDCALL;
  return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitiveUP(DWORD primitiveType, uint32_t primitiveCount, const void* vertexData,
                                         uint32_t vertexStride) {
  log_->Add("DrawPrimitiveUP", {primitiveType, primitiveCount, vertexStride});
  if (vertexData == nullptr) return D3DERR_INVALIDCALL;
  return D3D_OK;
}

}  // namespace testing_support
