#pragma once
// The device object and its factory: adapters and display modes, device
// creation, frames, presentation, reset, render targets and the fixed
// states. Objects are shared pointers; dropping the last one releases them.
//
// The interfaces are abstract so that tests can stand a fake in for the
// OpenGL device; SetDirect3DFactory swaps the factory.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/d3d/States.h"
#include "platform/os/Handle.h"

namespace plat {

class IDirect3DSurface9 {
 public:
  virtual ~IDirect3DSurface9() = default;
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
};
using SurfacePtr = std::shared_ptr<IDirect3DSurface9>;

class IDirect3DTexture9 {
 public:
  virtual ~IDirect3DTexture9() = default;
  virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT GetSurfaceLevel(uint32_t level, SurfacePtr* surface) = 0;
  virtual uint32_t GetLevelCount() = 0;
  // A managed texture's level as 32-bit 0xAARRGGBB texels; the upload happens
  // on unlock, unless it was locked D3DLOCK_READONLY. Render targets cannot
  // be locked.
  virtual HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, DWORD flags) = 0;
  virtual HRESULT UnlockRect(uint32_t level) = 0;
};
using TexturePtr = std::shared_ptr<IDirect3DTexture9>;

class IDirect3DDevice9 {
 public:
  virtual ~IDirect3DDevice9() = default;

  // D3D_OK, D3DERR_DEVICELOST or D3DERR_DEVICENOTRESET.
  virtual HRESULT TestCooperativeLevel() = 0;
  // Fails while the caller still holds the back buffer, the automatic depth
  // surface or any render target; the device then waits for another Reset.
  // A successful reset brings back every start state of States.h.
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;

  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
  virtual HRESULT Present() = 0;

  virtual HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, DWORD type, SurfacePtr* surface) = 0;
  virtual HRESULT GetRenderTarget(DWORD index, SurfacePtr* surface) = 0;
  // Also sets the viewport to the whole target.
  virtual HRESULT SetRenderTarget(DWORD index, const SurfacePtr& surface) = 0;
  virtual HRESULT GetDepthStencilSurface(SurfacePtr* surface) = 0;
  virtual HRESULT SetDepthStencilSurface(const SurfacePtr& surface) = 0;
  virtual HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, DWORD multiSample,
                                            DWORD quality, bool discard, SurfacePtr* surface) = 0;
  virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, DWORD usage, D3DFORMAT format,
                                DWORD pool, TexturePtr* texture) = 0;
  // Copies (and scales) the whole source onto the whole destination.
  virtual HRESULT StretchRect(const SurfacePtr& source, const SurfacePtr& destination) = 0;

  virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;

  virtual HRESULT SetRenderState(uint32_t state, DWORD value) = 0;
  virtual HRESULT GetRenderState(uint32_t state, DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(uint32_t stage, uint32_t type, DWORD value) = 0;
  virtual HRESULT GetTextureStageState(uint32_t stage, uint32_t type, DWORD* value) = 0;
  virtual HRESULT SetSamplerState(uint32_t sampler, uint32_t type, DWORD value) = 0;
  virtual HRESULT GetSamplerState(uint32_t sampler, uint32_t type, DWORD* value) = 0;
  virtual HRESULT SetTransform(uint32_t slot, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(uint32_t slot, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) = 0;
  virtual HRESULT GetLight(uint32_t index, D3DLIGHT9* light) = 0;
  virtual HRESULT LightEnable(uint32_t index, bool enable) = 0;
  virtual HRESULT GetLightEnable(uint32_t index, bool* enable) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL9* material) = 0;
  virtual HRESULT SetTexture(uint32_t stage, const TexturePtr& texture) = 0;
  virtual HRESULT GetTexture(uint32_t stage, TexturePtr* texture) = 0;
  virtual HRESULT SetFVF(DWORD fvf) = 0;
  virtual HRESULT GetFVF(DWORD* fvf) = 0;

  // Drawing from user memory with the current FVF and states.
  virtual HRESULT DrawIndexedPrimitiveUP(DWORD primitiveType, uint32_t minVertexIndex, uint32_t numVertices,
                                         uint32_t primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                         const void* vertexData, uint32_t vertexStride) = 0;
  virtual HRESULT DrawPrimitiveUP(DWORD primitiveType, uint32_t primitiveCount, const void* vertexData,
                                  uint32_t vertexStride) = 0;

  // Not in Direct3D: a promise for the rest of the frame, that the back buffer
  // is drawn without depth and that nothing reads it, now or after Present.
  // A device may then draw it straight into the window and present without a
  // copy. Present ends the promise.
  virtual void DiscardBackBufferAtPresent() {}

  // Not in Direct3D: whether the device rasterises on the processor (a
  // software renderer), where every pixel shaded costs processor time.
  virtual bool RasterizesInSoftware() { return false; }

  // Not in Direct3D: the render target is drawn at a smaller size, into its
  // top-left width x height texels. Viewports, clears and pre-transformed
  // vertices keep the coordinates of the whole target, scaled into that
  // area; a draw sampling the target as a texture reads the area as the
  // whole picture (texture coordinates 0 to 1 span it). The target's own
  // size, or 0 x 0, draws it whole again. False, and nothing changes, for a
  // size larger than the target or a device that cannot.
  virtual bool SetDrawnArea(const SurfacePtr& target, uint32_t width, uint32_t height) {
    (void)target;
    (void)width;
    (void)height;
    return false;
  }
};
using DevicePtr = std::shared_ptr<IDirect3DDevice9>;

class IDirect3D9 {
 public:
  virtual ~IDirect3D9() = default;
  virtual uint32_t GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(uint32_t adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) = 0;
  virtual uint32_t GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) = 0;
  virtual HRESULT EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t mode, D3DDISPLAYMODE* out) = 0;
  virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
  virtual HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
  virtual HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND window, DWORD behaviour,
                               D3DPRESENT_PARAMETERS* parameters, DevicePtr* device) = 0;
};
using Direct3DPtr = std::shared_ptr<IDirect3D9>;

// Null when the graphics system cannot start.
Direct3DPtr Direct3DCreate9(uint32_t sdkVersion);

// Tests put a fake in place of the OpenGL object; an empty function restores it.
void SetDirect3DFactory(std::function<Direct3DPtr()> factory);

// Results the OpenGL device cannot produce on its own (it never loses its
// context), queued by tests to drive the engine's recovery paths.
struct DeviceFaults {
  int failCreateDevice = 0;               // the next n CreateDevice calls fail
  int failReset = 0;                      // the next n Reset calls fail
  std::deque<HRESULT> cooperative;        // results of the next TestCooperativeLevel calls
  std::deque<HRESULT> present;            // results of the next Present calls
  bool failRenderTargetTextures = false;  // render-target textures cannot be created
};
DeviceFaults& InjectedDeviceFaults();

// What the OpenGL device counted, for tests.
struct DeviceCounters {
  int presents = 0;
  int resets = 0;
  int sceneErrors = 0;    // BeginScene inside a scene or EndScene outside one
  int windowFrames = 0;   // presents of frames drawn straight into the window
  int programsBuilt = 0;  // specialised shader programs compiled and linked
  int64_t programBuildMicroseconds = 0;
  int64_t fragments = 0;  // pixels shaded in the scenes counted (CountFragments)
  int countedScenes = 0;
};
DeviceCounters& OpenGlDeviceCounters();

// Draws with programs specialised on the states in force (the default), or
// with the one generic program for every state (tests compare the two).
void UseSpecialisedShaders(bool on);

// While on, a frame that the OpenGL device drew straight into the window is
// also copied into the back buffer at Present, so that ReadSurfacePixels
// sees it (off by default: the copy costs a full-screen pass).
void CaptureFrames(bool on);

// While on, the OpenGL device counts the pixels each scene (BeginScene to
// EndScene) shades, overdraw included, into OpenGlDeviceCounters().fragments:
// a fill figure for benchmarks. EndScene then waits for the scene's drawing.
// Counting also slows the frames it counts: Mesa's software renderer leaves
// its fast path for plain texture copies while a statistics query runs, so a
// stretched frame takes about twice as long. Time frames with it off.
// Off by default; a driver without pipeline statistics counts nothing.
void CountFragments(bool on);

// Reads a colour surface of the OpenGL device as 0xAARRGGBB, top row first.
bool ReadSurfacePixels(const SurfacePtr& surface, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height);

// Reads a depth surface of the OpenGL device as depths from 0 (the near
// plane) to 1 (the far plane, or nothing drawn since the clear), top row
// first: what the scene drawn last in it left there (a tool's look at what
// covers what).
bool ReadSurfaceDepth(const SurfacePtr& surface, std::vector<float>& depths, uint32_t& width, uint32_t& height);

}  // namespace plat
