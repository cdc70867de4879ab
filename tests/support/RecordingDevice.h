#pragma once
// A device that draws nothing and writes down every call that reaches it, in
// order, so a test can see what the engine's caches let through. States are
// kept in a DeviceStates for read-back; managed textures keep their texels in
// memory so a test can compare what was uploaded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/d3d/Device.h"

namespace testing_support {

// One call: its name and its arguments as numbers (floats as their bits,
// textures as their serial number, 0 for none).
struct RecordedCall {
  std::string name;
  std::vector<uint64_t> args;

  // "SetRenderState(27, 1)"
  std::string Text() const;
  bool operator==(const RecordedCall&) const = default;
};

class CallLog {
 public:
  void Add(std::string name, std::vector<uint64_t> args = {}) { calls_.push_back({std::move(name), std::move(args)}); }
  const std::vector<RecordedCall>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // How many calls had this name.
  int Count(const std::string& name) const;
  // The calls with this name, in order.
  std::vector<RecordedCall> Named(const std::string& name) const;
  // Every call as Text(), one a line.
  std::string Text() const;

 private:
  std::vector<RecordedCall> calls_;
};

class RecordingSurface : public plat::IDirect3DSurface9 {
 public:
  explicit RecordingSurface(plat::D3DSURFACE_DESC desc) : desc_(desc) {}
  plat::HRESULT GetDesc(plat::D3DSURFACE_DESC* desc) override;

 private:
  plat::D3DSURFACE_DESC desc_;
};

class RecordingTexture : public plat::IDirect3DTexture9 {
 public:
  RecordingTexture(std::shared_ptr<CallLog> log, uint64_t serial, uint32_t width, uint32_t height, uint32_t levels,
                   plat::DWORD usage, plat::D3DFORMAT format, plat::DWORD pool);

  plat::HRESULT GetLevelDesc(uint32_t level, plat::D3DSURFACE_DESC* desc) override;
  plat::HRESULT GetSurfaceLevel(uint32_t level, plat::SurfacePtr* surface) override;
  uint32_t GetLevelCount() override { return static_cast<uint32_t>(levels_.size()); }
  plat::HRESULT LockRect(uint32_t level, plat::D3DLOCKED_RECT* locked, plat::DWORD flags) override;
  plat::HRESULT UnlockRect(uint32_t level) override;

  uint64_t serial() const { return serial_; }
  plat::DWORD usage() const { return usage_; }
  plat::D3DFORMAT format() const { return format_; }
  plat::DWORD pool() const { return pool_; }
  uint32_t Levels() const { return static_cast<uint32_t>(levels_.size()); }
  uint32_t Width(uint32_t level = 0) const;
  uint32_t Height(uint32_t level = 0) const;
  // A level's texels as 0xAARRGGBB, top row first, as last unlocked. Rows
  // are stored with a few texels of padding (the lock's pitch says so), so a
  // writer that ignores the pitch shows up here as sheared rows.
  std::vector<uint32_t> Texels(uint32_t level = 0) const;
  static constexpr uint32_t kRowPadding = 3;
  bool Locked(uint32_t level) const { return levels_.at(level).locked; }

 private:
  struct Level {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> texels;
    bool locked = false;
  };
  std::shared_ptr<CallLog> log_;
  uint64_t serial_;
  plat::DWORD usage_;
  plat::D3DFORMAT format_;
  plat::DWORD pool_;
  std::vector<Level> levels_;
};

class RecordingDevice : public plat::IDirect3DDevice9 {
 public:
  // Starts from the states of a device with an automatic depth buffer.
  explicit RecordingDevice(uint32_t backBufferWidth = 640, uint32_t backBufferHeight = 480);

  CallLog& log() { return *log_; }
  const std::vector<RecordedCall>& calls() const { return log_->calls(); }
  plat::DeviceStates& states() { return states_; }
  // The texture bound to a stage (null when none).
  plat::TexturePtr BoundTexture(uint32_t stage) const;
  // Serial number of a texture this device made (0 for null or a stranger).
  static uint64_t SerialOf(const plat::TexturePtr& texture);

  // Faults for the error paths.
  int failCreateTexture = 0;  // the next n CreateTexture calls fail
  int failReset = 0;          // the next n Reset calls fail
  plat::HRESULT cooperative = plat::D3D_OK;

  plat::HRESULT TestCooperativeLevel() override;
  plat::HRESULT Reset(plat::D3DPRESENT_PARAMETERS* parameters) override;
  plat::HRESULT BeginScene() override;
  plat::HRESULT EndScene() override;
  plat::HRESULT Clear(plat::DWORD count, const plat::D3DRECT* rects, plat::DWORD flags, plat::D3DCOLOR color, float z,
                      plat::DWORD stencil) override;
  plat::HRESULT Present() override;

  plat::HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, plat::DWORD type, plat::SurfacePtr* surface) override;
  plat::HRESULT GetRenderTarget(plat::DWORD index, plat::SurfacePtr* surface) override;
  plat::HRESULT SetRenderTarget(plat::DWORD index, const plat::SurfacePtr& surface) override;
  plat::HRESULT GetDepthStencilSurface(plat::SurfacePtr* surface) override;
  plat::HRESULT SetDepthStencilSurface(const plat::SurfacePtr& surface) override;
  plat::HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, plat::D3DFORMAT format,
                                          plat::DWORD multiSample, plat::DWORD quality, bool discard,
                                          plat::SurfacePtr* surface) override;
  plat::HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, plat::DWORD usage,
                              plat::D3DFORMAT format, plat::DWORD pool, plat::TexturePtr* texture) override;
  plat::HRESULT StretchRect(const plat::SurfacePtr& source, const plat::SurfacePtr& destination) override;

  plat::HRESULT GetViewport(plat::D3DVIEWPORT9* viewport) override;
  plat::HRESULT SetViewport(const plat::D3DVIEWPORT9* viewport) override;

  plat::HRESULT SetRenderState(uint32_t state, plat::DWORD value) override;
  plat::HRESULT GetRenderState(uint32_t state, plat::DWORD* value) override;
  plat::HRESULT SetTextureStageState(uint32_t stage, uint32_t type, plat::DWORD value) override;
  plat::HRESULT GetTextureStageState(uint32_t stage, uint32_t type, plat::DWORD* value) override;
  plat::HRESULT SetSamplerState(uint32_t sampler, uint32_t type, plat::DWORD value) override;
  plat::HRESULT GetSamplerState(uint32_t sampler, uint32_t type, plat::DWORD* value) override;
  plat::HRESULT SetTransform(uint32_t slot, const plat::D3DMATRIX* matrix) override;
  plat::HRESULT GetTransform(uint32_t slot, plat::D3DMATRIX* matrix) override;
  plat::HRESULT SetLight(uint32_t index, const plat::D3DLIGHT9* light) override;
  plat::HRESULT GetLight(uint32_t index, plat::D3DLIGHT9* light) override;
  plat::HRESULT LightEnable(uint32_t index, bool enable) override;
  plat::HRESULT GetLightEnable(uint32_t index, bool* enable) override;
  plat::HRESULT SetMaterial(const plat::D3DMATERIAL9* material) override;
  plat::HRESULT GetMaterial(plat::D3DMATERIAL9* material) override;
  plat::HRESULT SetTexture(uint32_t stage, const plat::TexturePtr& texture) override;
  plat::HRESULT GetTexture(uint32_t stage, plat::TexturePtr* texture) override;
  plat::HRESULT SetFVF(plat::DWORD fvf) override;
  plat::HRESULT GetFVF(plat::DWORD* fvf) override;

  plat::HRESULT DrawIndexedPrimitiveUP(plat::DWORD primitiveType, uint32_t minVertexIndex, uint32_t numVertices,
                                       uint32_t primitiveCount, const void* indexData, plat::D3DFORMAT indexFormat,
                                       const void* vertexData, uint32_t vertexStride) override;
  plat::HRESULT DrawPrimitiveUP(plat::DWORD primitiveType, uint32_t primitiveCount, const void* vertexData,
                                uint32_t vertexStride) override;

 private:
  std::shared_ptr<CallLog> log_ = std::make_shared<CallLog>();
  plat::DeviceStates states_;
  plat::D3DVIEWPORT9 viewport_;
  plat::SurfacePtr backBuffer_, depth_, renderTarget_, depthTarget_;
  std::vector<plat::TexturePtr> textures_;
  uint64_t nextSerial_ = 1;
  bool inScene_ = false;
};

}  // namespace testing_support
