#pragma once
// The one device object: lists adapters and display modes into the log,
// chooses the display mode from the settings, creates the device with its
// fallback chain, switches between window and full screen with a reset,
// recovers a lost device and frames every drawing frame.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/canvas/RenderScale.h"
#include "engine/texture/TextureCache.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/os/Handle.h"

namespace zet {

class CzetRenderManager;
class RenderStateCache;
struct SpriteVertex;

struct DisplayModeInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  plat::D3DFORMAT format = plat::D3DFMT_UNKNOWN;
  std::array<uint32_t, 32> refreshRates{};
  int32_t refreshCount = 0;
  int32_t bitDepth = 0;
};

struct AdapterInfo {
  plat::D3DADAPTER_IDENTIFIER9 identifier{};
  int32_t modeCount = 0;
  std::array<DisplayModeInfo, 128> modes{};
  int32_t formatCount = 0;
  std::array<plat::D3DFORMAT, 64> formats{};
  plat::D3DCAPS9 caps{};
  int32_t windowDrawing = 0;
  int32_t hal = 0;
  int32_t hardwareTnL = 0;
  int32_t pureDevice = 0;
  int32_t tweening = 0;
  int32_t maxLights = 0;
};

class CzetCanvas {
 public:
  CzetCanvas();
  ~CzetCanvas();
  CzetCanvas(const CzetCanvas&) = delete;
  CzetCanvas& operator=(const CzetCanvas&) = delete;

  // 1 when the adapter lists the mode, else 0 (the chosen size then stays).
  int ChooseDisplayMode(uint32_t bitDepth, uint32_t width, uint32_t height);
  int CreateDevice(HWND window, int fullScreen);
  int SetupDevice();
  // 1 when the device runs with the new parameters, 0 when the switch failed
  // and the old parameters stay.
  int SetScreenMode(int mode);
  int CheckDevice();
  void BeginFrame();
  plat::HRESULT EndFrame();
  // After a failed present: reset with the stored parameters and rebuild.
  void ResetAfterFailedPresent();
  void UpdateFades();
  // The frame texture onto the back buffer with the screen effects; the
  // effects take the composition's four screen-quad vertices.
  void ComposeFrame();
  // Over the current target: the back buffer, or the effect target drawn
  // at the frame's size (atFrameSize).
  void DrawCrossFade(SpriteVertex* quad, bool atFrameSize = false);
  void DrawZoomBlur(SpriteVertex* quad, bool atFrameSize = false);

  static bool CompareDisplayModes(const DisplayModeInfo& a, const DisplayModeInfo& b);
  plat::D3DPRESENT_PARAMETERS BuildPresentParameters(int mode) const;
  int CreateRenderTargets();
  void ReleaseRenderTargets();
  void RestoreDevice();
  void UpdatePixelScale();
  // The state cache of this device's render manager, or null before
  // SetupDevice has made it.
  RenderStateCache* Cache();

  plat::Direct3DPtr direct3D;
  plat::DevicePtr device;
  plat::SurfacePtr backBufferSurface;
  plat::SurfacePtr depthSurface;
  plat::TexturePtr frameTexture;
  plat::SurfacePtr frameSurface;
  plat::SurfacePtr frameDepthSurface;
  plat::TexturePtr crossFadeTexture;
  plat::SurfacePtr crossFadeSurface;
  // A frame drawn smaller gets its cross-fade and zoom blur here, at its
  // own size, before it is stretched over the window; made at first need.
  plat::TexturePtr effectTexture;
  plat::SurfacePtr effectSurface;
  // Made by SetupDevice for the device; null before.
  std::unique_ptr<CzetRenderManager> renderManager;
  // Textures made from files on this device, kept for the next load of the
  // same file; emptied when the device is made anew.
  TextureCache keptTextures;
  uint32_t chosenWidth = 800, chosenHeight = 600;
  uint32_t settingWidth = 800, settingHeight = 600;
  uint32_t bitDepth = 32;
  uint32_t refreshRate = 0;
  plat::D3DFORMAT displayFormat = plat::D3DFMT_UNKNOWN;
  plat::D3DPRESENT_PARAMETERS presentParameters{};
  plat::D3DDISPLAYMODE desktopMode{};
  uint32_t behaviourFlags = 0;
  uint32_t deviceAdapter = 0;
  plat::D3DMATRIX projection{};
  plat::D3DVIEWPORT9 viewport{};
  float pixelScaleX = 0.0f, pixelScaleY = 0.0f;
  uint8_t tripleBuffer = 1;
  // The size the frame is drawn at (the setting size unless the render
  // scale draws it smaller inside its texture), and the size of the frame
  // the cross-fade holds.
  uint32_t frameWidth = 800, frameHeight = 600;
  uint32_t crossFadeWidth = 800, crossFadeHeight = 600;
  RenderScale renderScale;
  float zoomBlur = 1.0f;
  float afterimage = 0.0f;
  float crossFade = 0.0f;
  int32_t holdFades = 0;
  uint32_t modeListAdapter = 0;
  uint32_t adapterCount = 0;
  std::unique_ptr<std::array<AdapterInfo, 16>> adapters;

 private:
  void LogAdapters();
  // Off-screen targets that failed once stay off until the device is made
  // again: composing from a missing frame texture would paint the screen.
  bool tripleBufferFailed_ = false;
  // The back buffer still holds the last composed frame (the afterimage of a
  // full-size frame draws over it); false after a frame composed without
  // keeping it.
  bool backBufferKept_ = true;
  // The effect target holds the picture shown last, at this drawn size (the
  // afterimage of a frame drawn smaller draws over it); 0 by 0 when not.
  uint32_t effectShownWidth_ = 0, effectShownHeight_ = 0;
  // The frame's size for this frame, from the render scale.
  void SizeFrame();
  // What a software renderer gives up only at "auto"'s smallest size: the
  // effect budget, and the blend between mipmap levels.
  void SetFloorEconomies(bool on);
  bool FrameReduced() const { return frameWidth != settingWidth || frameHeight != settingHeight; }
  // The effect target drawn at the frame's size; false when it cannot be
  // made (the effects then go over the window as at the full size).
  bool SizeEffectTarget();
  bool effectTargetFailed_ = false;
  std::chrono::steady_clock::time_point frameStart_{};
};

// Perspective projection, left-handed, row vectors.
plat::D3DMATRIX PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

}  // namespace zet
