#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/CurrentDevice.h"
#include "engine/base/GameHooks.h"
#include "engine/base/Globals.h"
#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/render/DrawRequests.h"
#include "engine/render/RenderManager.h"
#include "platform/os/Debug.h"
#include "platform/window/Window.h"

namespace zet {

using namespace plat;

namespace {

int32_t BitDepthOf(D3DFORMAT f) {
  switch (f) {
    case D3DFMT_R8G8B8:
      return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 32;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
      return 16;
    default:
      return 0;
  }
}

// Pieces of one log line written as they are, so that a mode record with all
// its refresh rates stands on one line.
void WriteLogRaw(const std::string& text) {
  OutputDebugString(text);
  std::string path;
  MakeProgramPath(path, "zetlog.txt");
  if (std::FILE* f = std::fopen(path.c_str(), "a")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The settings' screen size as the device code uses it: a size that is not
// positive falls back to 800 x 600.
void SettingSize(uint32_t& width, uint32_t& height) {
  const int w = GetSetting(SystemSetting::kScreenWidth), h = GetSetting(SystemSetting::kScreenHeight);
  if (w <= 0 || h <= 0) {
    width = 800;
    height = 600;
  } else {
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
  }
}

bool IsLostOrNotReset(HRESULT hr) { return hr == D3DERR_DEVICELOST || hr == D3DERR_DEVICENOTRESET; }

}  // namespace

D3DMATRIX PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  D3DMATRIX m;
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  m.m[0][0] = xScale;
  m.m[1][1] = yScale;
  m.m[2][2] = zFar / (zFar - zNear);
  m.m[2][3] = 1.0f;
  m.m[3][2] = -zNear * zFar / (zFar - zNear);
  return m;
}

CzetCanvas::CzetCanvas() : adapters(std::make_unique<std::array<AdapterInfo, 16>>()) {
  StartLog();
  direct3D = Direct3DCreate9(32);
  if (!direct3D) {
    WriteLog("Direct3DCreate9\tFailed;");
    const std::string& why = plat::VideoSystemError();
    ReportFailure(why.empty() ? std::string("cannot start the graphics") : why);
    std::exit(1);
  }
  LogAdapters();
  zoomBlur = 1.0f;
  holdFades = 0;
  afterimage = 0.0f;
  crossFade = 0.0f;
}

CzetCanvas::~CzetCanvas() {
  crossFadeSurface.reset();
  crossFadeTexture.reset();
  frameDepthSurface.reset();
  frameSurface.reset();
  frameTexture.reset();
  depthSurface.reset();
  backBufferSurface.reset();
  renderManager.reset();
  keptTextures.Clear();
  device.reset();
  direct3D.reset();
}

bool CzetCanvas::CompareDisplayModes(const DisplayModeInfo& a, const DisplayModeInfo& b) {
  if (a.bitDepth != b.bitDepth) return a.bitDepth < b.bitDepth;
  if (a.width != b.width) return a.width < b.width;
  return a.height < b.height;
}

void CzetCanvas::LogAdapters() {
  modeListAdapter = 0;
  adapterCount = std::min<uint32_t>(direct3D->GetAdapterCount(), static_cast<uint32_t>(adapters->size()));
  if (adapterCount == 0) return;
  for (uint32_t a = 0; a < adapterCount; ++a) {
    AdapterInfo& info = (*adapters)[a];
    direct3D->GetAdapterIdentifier(a, 0, &info.identifier);
    info.modeCount = 0;
    info.formatCount = 0;
    for (auto& m : info.modes) m.refreshCount = 0;
  }
  const D3DFORMAT kFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};
  for (D3DFORMAT format : kFormats) {
    for (uint32_t a = 0; a < adapterCount; ++a) {
      AdapterInfo& info = (*adapters)[a];
      const uint32_t count = direct3D->GetAdapterModeCount(a, format);
      for (uint32_t j = 0; j < count; ++j) {
        D3DDISPLAYMODE mode;
        if (FAILED(direct3D->EnumAdapterModes(a, format, j, &mode))) continue;
        if (mode.Width < 640 || mode.Height < 480) continue;
        auto* end = info.modes.begin() + info.modeCount;
        auto* rec = std::find_if(info.modes.begin(), end, [&](const DisplayModeInfo& m) {
          return m.width == mode.Width && m.height == mode.Height && m.format == mode.Format;
        });
        if (rec == end) {
          // Records beyond the table's room are dropped.
          if (info.modeCount >= static_cast<int32_t>(info.modes.size())) continue;
          *rec = DisplayModeInfo{};
          rec->width = mode.Width;
          rec->height = mode.Height;
          rec->format = mode.Format;
          rec->bitDepth = BitDepthOf(mode.Format);
          ++info.modeCount;
        }
        if (rec->refreshCount < static_cast<int32_t>(rec->refreshRates.size())) {
          rec->refreshRates[static_cast<size_t>(rec->refreshCount++)] = mode.RefreshRate;
        }
        auto* fend = info.formats.begin() + info.formatCount;
        if (std::find(info.formats.begin(), fend, mode.Format) == fend &&
            info.formatCount < static_cast<int32_t>(info.formats.size())) {
          info.formats[static_cast<size_t>(info.formatCount++)] = mode.Format;
        }
      }
      std::stable_sort(info.modes.begin(), info.modes.begin() + info.modeCount, CompareDisplayModes);
    }
  }
  for (uint32_t a = 0; a < adapterCount; ++a) {
    AdapterInfo& info = (*adapters)[a];
    direct3D->GetDeviceCaps(a, D3DDEVTYPE_HAL, &info.caps);
    info.windowDrawing = 1;
    info.hal = (info.caps.DevCaps & D3DDEVCAPS_HWRASTERIZATION) != 0;
    info.hardwareTnL = (info.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    info.pureDevice = (info.caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0;
    info.tweening = (info.caps.VertexProcessingCaps & D3DVTXPCAPS_TWEENING) != 0;
    info.maxLights = static_cast<int32_t>(info.caps.MaxActiveLights);
  }

  WriteLogF("使用可能なアダプタ数は　%d　個", adapterCount);
  for (uint32_t a = 0; a < adapterCount; ++a) {
    const AdapterInfo& info = (*adapters)[a];
    WriteLogF("アダプタ %d 番は%s\n", a, info.identifier.Description);
    for (int32_t i = 0; i < info.modeCount; ++i) {
      const DisplayModeInfo& m = info.modes[static_cast<size_t>(i)];
      std::string line = Format("%3d  : %4d x %4d  : %2d   ", i, m.width, m.height, m.bitDepth);
      for (int32_t r = 0; r < m.refreshCount; ++r) line += Format(" %3d ", m.refreshRates[static_cast<size_t>(r)]);
      line += "\n";
      WriteLogRaw(line);
    }
    WriteLogF("フォーマット数   %d種類", info.formatCount);
    for (int32_t f = 0; f < info.formatCount; ++f) WriteLogF("%d", info.formats[static_cast<size_t>(f)]);
    WriteLogF("HALのサポート              %d", info.hal);
    WriteLogF("ウインドウモードでの描画   %d", info.windowDrawing);
    WriteLogF("HARDWARE T&Lのサポート     %d", info.hardwareTnL);
    WriteLogF("HARDWARE T,L&Sのサポート   %d", info.pureDevice);
    WriteLogF("頂点トゥイーニングのｻﾎﾟｰﾄ  %d", info.tweening);
    WriteLogF("サポートするライトの数\t\t%d", info.maxLights);
  }
}

int CzetCanvas::ChooseDisplayMode(uint32_t b, uint32_t w, uint32_t h) {
  WriteLogF("要求する画面モード width:%d height:%d bitdepth:%d refresh:%d", w, h, b, 60);
  if (modeListAdapter >= adapterCount) {
    WriteLog("Error\t要求した画面モードは設定不可能");
    return 0;
  }
  const AdapterInfo& info = (*adapters)[modeListAdapter];
  displayFormat = D3DFMT_UNKNOWN;
  for (int32_t i = 0; i < info.formatCount; ++i) {
    const D3DFORMAT f = info.formats[static_cast<size_t>(i)];
    const bool fits = b <= 16 ? (f >= D3DFMT_R5G6B5 && f <= D3DFMT_A4R4G4B4)
                              : (b <= 32 && f >= D3DFMT_R8G8B8 && f <= D3DFMT_X8R8G8B8);
    if (fits) {
      displayFormat = f;
      break;
    }
    displayFormat = D3DFMT_UNKNOWN;
  }
  const DisplayModeInfo* found = nullptr;
  for (int32_t i = 0; i < info.modeCount && found == nullptr; ++i) {
    const DisplayModeInfo& m = info.modes[static_cast<size_t>(i)];
    if (m.width == w && m.height == h && m.bitDepth == static_cast<int32_t>(b)) found = &m;
  }
  if (found == nullptr) {
    WriteLog("Error\t要求した画面モードは設定不可能");
    return 0;
  }
  chosenWidth = w;
  chosenHeight = h;
  bitDepth = b;
  const auto* rates = found->refreshRates.data();
  const auto* ratesEnd = rates + found->refreshCount;
  if (std::find(rates, ratesEnd, 60u) != ratesEnd) {
    refreshRate = GetSetting(SystemSetting::kAntiAlias) != 0 ? 60 : 0;
    WriteLog("一致する画面モードを発見");
    return 1;
  }
  for (uint32_t r = 60; r >= 1; --r) {
    if (std::find(rates, ratesEnd, r) != ratesEnd) {
      WriteLogF("近時する周波数を取得 refresh:%d", r);
      refreshRate = r;
      return 1;
    }
  }
  WriteLog("周波数の変更は不可能");
  refreshRate = 0;
  return 1;
}

D3DPRESENT_PARAMETERS CzetCanvas::BuildPresentParameters(int mode) const {
  D3DPRESENT_PARAMETERS pp = presentParameters;
  pp.BackBufferWidth = chosenWidth;
  pp.BackBufferHeight = chosenHeight;
  pp.BackBufferCount = 1;
  pp.EnableAutoDepthStencil = 1;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  if (mode == 1) {
    pp.BackBufferFormat = displayFormat;
    pp.SwapEffect = D3DSWAPEFFECT_FLIP;
    pp.Windowed = 0;
    pp.FullScreen_RefreshRateInHz = refreshRate;
    pp.PresentationInterval = refreshRate != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
  } else {
    pp.BackBufferFormat = desktopMode.Format;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = 1;
    pp.FullScreen_RefreshRateInHz = 0;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  }
  return pp;
}

int CzetCanvas::CreateDevice(HWND window, int fullScreen) {
  direct3D->GetAdapterDisplayMode(deviceAdapter, &desktopMode);
  WriteLogF("現在の画面モードFORMAT：%d", desktopMode.Format);
  presentParameters = BuildPresentParameters(fullScreen);

  struct Attempt {
    D3DDEVTYPE type;
    DWORD behaviour;
    const char* line;
  };
  static constexpr Attempt kAttempts[] = {
      {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, "Direct3D Device作成\tHAL HARDWARE T&L"},
      {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING, "Direct3D Device作成\tHAL SOFTWARE T&L"},
      {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING, "Direct3D Device作成\tREF"},
  };
  const Attempt* made = nullptr;
  DevicePtr created;
  for (const Attempt& attempt : kAttempts) {
    behaviourFlags = attempt.behaviour;
    if (SUCCEEDED(direct3D->CreateDevice(deviceAdapter, attempt.type, window, attempt.behaviour, &presentParameters,
                                         &created))) {
      made = &attempt;
      break;
    }
  }
  if (made == nullptr) {
    WriteLog("Direct3Dの初期化に失敗");
    return 0;
  }
  WriteLog(made->line);
  ReleaseRenderTargets();
  keptTextures.Clear();
  device = created;
  tripleBufferFailed_ = false;
  device->GetViewport(&viewport);
  WriteLog("Direct3Dの初期化に成功");

  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 0.0f, 0);
  device->EndScene();
  device->Present();

  CreateRenderTargets();
  return 1;
}

int CzetCanvas::SetupDevice() {
  renderManager.reset();
  if (!device) return 1;
  renderManager = std::make_unique<CzetRenderManager>(device.get());
  RenderStateCache& cache = renderManager->cache;
  cache.ReadFromDevice();
  cache.SetCullMode(D3DCULL_CCW);
  cache.SetShadeMode(D3DSHADE_GOURAUD);
  cache.SetZEnable(1);
  cache.SetZWriteEnable(1);
  cache.SetLighting(1);
  cache.SetSpecularEnable(1);
  cache.SetNormalizeNormals(1);
  cache.SetAlphaBlendEnable(0);
  cache.SetBlendOp(D3DBLENDOP_ADD);
  cache.SetSrcBlend(5);   // source alpha
  cache.SetDestBlend(6);  // inverse source alpha
  for (uint32_t s = 0; s < RenderStateCache::kStageCount; ++s) {
    cache.SetColorOp(s, D3DTOP_DISABLE);
    cache.SetAlphaOp(s, D3DTOP_DISABLE);
    cache.UnbindTexture(s);
  }
  cache.SetColorOp(0, D3DTOP_MODULATE);
  cache.SetAlphaOp(0, D3DTOP_MODULATE);
  cache.SetColorOp(1, D3DTOP_DISABLE);
  cache.SetAlphaOp(1, D3DTOP_DISABLE);
  return 1;
}

int CzetCanvas::CreateRenderTargets() {
  device->GetRenderTarget(0, &backBufferSurface);
  device->GetDepthStencilSurface(&depthSurface);
  SettingSize(settingWidth, settingHeight);
  tripleBuffer = GetSetting(SystemSetting::kTripleBuffer) == 1 && !tripleBufferFailed_ ? 1 : 0;
  if (tripleBuffer == 0) return 1;

  D3DSURFACE_DESC desc;
  SurfacePtr back;
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) || FAILED(back->GetDesc(&desc))) return 0;
  back.reset();

  // The frame and the cross-fade's copy of it keep whatever alpha the draws
  // leave; the composition reads their colour only.
  frameTexture.reset();
  frameSurface.reset();
  frameWidth = crossFadeWidth = settingWidth;
  frameHeight = crossFadeHeight = settingHeight;
  if (SUCCEEDED(device->CreateTexture(settingWidth, settingHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, &frameTexture))) {
    WriteLog("トリプルバッファ用テクスチャ作成成功。");
    frameTexture->GetSurfaceLevel(0, &frameSurface);
  } else {
    WriteLog("トリプルバッファ用テクスチャ作成失敗。");
    frameTexture.reset();
  }
  frameDepthSurface.reset();
  if (SUCCEEDED(device->CreateDepthStencilSurface(settingWidth, settingHeight, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0,
                                                  false, &frameDepthSurface))) {
    WriteLog("トリプルバッファ用Zバッファ作成成功。");
  } else {
    WriteLog("トリプルバッファ用Zバッファ作成失敗。");
    frameDepthSurface.reset();
  }
  if (frameSurface) device->SetRenderTarget(0, frameSurface);
  if (frameDepthSurface) device->SetDepthStencilSurface(frameDepthSurface);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);

  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) || FAILED(back->GetDesc(&desc))) return 0;
  back.reset();
  crossFadeTexture.reset();
  crossFadeSurface.reset();
  if (SUCCEEDED(device->CreateTexture(settingWidth, settingHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, &crossFadeTexture))) {
    WriteLog("クロスフェード用テクスチャ作成成功。");
    crossFadeTexture->GetSurfaceLevel(0, &crossFadeSurface);
  } else {
    WriteLog("クロスフェード用テクスチャ作成失敗。");
    crossFadeTexture.reset();
  }

  if (!frameSurface || !frameDepthSurface || !crossFadeSurface) {
    // Without its off-screen targets the frame is drawn straight into the
    // back buffer for the rest of this device's life.
    ReleaseRenderTargets();
    tripleBufferFailed_ = true;
    tripleBuffer = 0;
    device->GetRenderTarget(0, &backBufferSurface);
    device->GetDepthStencilSurface(&depthSurface);
  }
  return 1;
}

void CzetCanvas::ReleaseRenderTargets() {
  if (device) {
    // Put the device's own targets back before letting go of ours.
    if (backBufferSurface) device->SetRenderTarget(0, backBufferSurface);
    if (depthSurface) device->SetDepthStencilSurface(depthSurface);
  }
  backBufferSurface.reset();
  depthSurface.reset();
  frameDepthSurface.reset();
  frameSurface.reset();
  frameTexture.reset();
  crossFadeSurface.reset();
  crossFadeTexture.reset();
  effectSurface.reset();
  effectTexture.reset();
  effectTargetFailed_ = false;
  effectShownWidth_ = effectShownHeight_ = 0;
}

bool CzetCanvas::SizeEffectTarget() {
  if (effectTargetFailed_) return false;
  if (!effectTexture) {
    if (FAILED(device->CreateTexture(settingWidth, settingHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                     D3DPOOL_DEFAULT, &effectTexture)) ||
        FAILED(effectTexture->GetSurfaceLevel(0, &effectSurface))) {
      WriteLog("Could not make the effect target; the screen effects are drawn at the window's size.");
      effectTexture.reset();
      effectSurface.reset();
      effectTargetFailed_ = true;
      return false;
    }
  }
  return device->SetDrawnArea(effectSurface, frameWidth, frameHeight);
}

int CzetCanvas::SetScreenMode(int mode) {
  D3DPRESENT_PARAMETERS pp = BuildPresentParameters(mode);
  OutputDebugString("リセット前");
  ReleaseRenderTargets();
  if (FAILED(device->Reset(&pp))) {
    OutputDebugString("１\n");
    const HRESULT hr = device->TestCooperativeLevel();
    if (IsLostOrNotReset(hr)) {
      if (FAILED(device->Reset(&pp))) {
        OutputDebugString(hr == D3DERR_DEVICELOST ? "4\n" : "5\n");
        // The switch failed: the stored parameters stay, and the next
        // device check resets back to them.
        return 0;
      }
    } else {
      OutputDebugString("6\n");
    }
  }
  CreateRenderTargets();
  RestoreDevice();
  presentParameters = pp;
  return 1;
}

int CzetCanvas::CheckDevice() {
  if (!device) return 0;
  const HRESULT hr = device->TestCooperativeLevel();
  if (SUCCEEDED(hr)) return 1;
  if (IsLostOrNotReset(hr)) {
    ReleaseRenderTargets();
    if (SUCCEEDED(device->Reset(&presentParameters))) {
      CreateRenderTargets();
      RestoreDevice();
    }
  }
  return 0;
}

void CzetCanvas::ResetAfterFailedPresent() {
  ReleaseRenderTargets();
  if (SUCCEEDED(device->Reset(&presentParameters))) {
    CreateRenderTargets();
    RestoreDevice();
  }
}

void CzetCanvas::RestoreDevice() {
  RenderStateCache* cache = Cache();
  if (cache != nullptr) {
    cache->Resync();
    cache->SetAlphaRef(1);
    cache->SetAlphaTestEnable(1);
    cache->SetAlphaFunc(D3DCMP_GREATEREQUAL);
    cache->SendView();
    cache->SetColorArg1(0, D3DTA_TEXTURE);
    cache->SetColorArg2(0, D3DTA_CURRENT);
  } else {
    // The first device, before SetupDevice has made the cache: the camera
    // view is the identity until a camera sets one.
    device->SetRenderState(D3DRS_ALPHAREF, 1);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    const D3DMATRIX view = IdentityMatrix();
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  }
  projection =
      PerspectiveFovLH(0.785398f, static_cast<float>(chosenWidth) / static_cast<float>(chosenHeight), 0.1f, 256.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  UpdatePixelScale();
  if (cache != nullptr) {
    cache->SetNormalizeNormals(1);
  } else {
    device->SetRenderState(D3DRS_NORMALIZENORMALS, 1);
  }
}

RenderStateCache* CzetCanvas::Cache() {
  // A manager left from an earlier device must not be used with this one.
  if (!renderManager || renderManager->cache.device() != device.get()) return nullptr;
  return &renderManager->cache;
}

void CzetCanvas::UpdatePixelScale() {
  // (1, 1, 1, 1) times the projection.
  float v[4] = {};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) v[c] += projection.m[r][c];
  }
  pixelScaleX = v[0] * static_cast<float>(settingWidth) * 0.5f;
  pixelScaleY = v[1] * static_cast<float>(settingHeight) * 0.5f;
}

void CzetCanvas::SetFloorEconomies(bool on) {
  if (!renderManager) return;
  renderManager->effects.SetActive(on);
  renderManager->cache.SetNearestMipOnly(on);
}

void CzetCanvas::SizeFrame() {
  if (tripleBuffer == 0 || !frameSurface) {
    SetFloorEconomies(false);
    return;
  }
  renderScale.Configure(GetSetting(SystemSetting::kRenderScale), device->RasterizesInSoftware(),
                        GetSetting(SystemSetting::kAutoFrameSkip));
  SetFloorEconomies(renderScale.AtAutoFloor());
  const auto percent = static_cast<uint32_t>(renderScale.Percent());
  const auto scaled = [percent](uint32_t size) { return std::max(1u, (size * percent + 50) / 100); };
  const uint32_t w = percent >= 100 ? settingWidth : scaled(settingWidth);
  const uint32_t h = percent >= 100 ? settingHeight : scaled(settingHeight);
  if (w == frameWidth && h == frameHeight) return;
  // The frame's texture keeps its size; the device draws into a part of it.
  const bool whole = w == settingWidth && h == settingHeight;
  if (device->SetDrawnArea(frameSurface, whole ? 0 : w, whole ? 0 : h)) {
    frameWidth = w;
    frameHeight = h;
  }
}

void CzetCanvas::BeginFrame() {
  frameStart_ = std::chrono::steady_clock::now();
  SizeFrame();
  device->BeginScene();
  if (tripleBuffer != 0 && frameSurface) {
    device->SetRenderTarget(0, frameSurface);
    device->SetDepthStencilSurface(frameDepthSurface);
  } else {
    device->SetRenderTarget(0, backBufferSurface);
    device->SetDepthStencilSurface(depthSurface);
  }
  if (gSkipDraw == 0) {
    // Only depth: the scene covers the whole screen.
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    if (RenderStateCache* cache = Cache()) {
      cache->SetZEnable(D3DZB_TRUE);
    } else {
      device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    }
  }
  device->GetViewport(&viewport);
}

HRESULT CzetCanvas::EndFrame() {
  projection =
      PerspectiveFovLH(0.785398f, static_cast<float>(chosenWidth) / static_cast<float>(chosenHeight), 0.1f, 512.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  RenderStateCache* cache = Cache();
  if (cache != nullptr) {
    cache->SendView();
    cache->ReadFromDevice();
  } else {
    const D3DMATRIX view = IdentityMatrix();
    device->SetTransform(D3DTS_VIEW, &view);
  }
  UpdatePixelScale();
  if (cache != nullptr) {
    renderManager->KeepScreenLayerApart(FrameReduced() && tripleBuffer != 0 && frameTexture != nullptr);
    renderManager->Flush();
  }
  ComposeFrame();
  if (cache != nullptr) renderManager->Clear();
  device->EndScene();
  const HRESULT presented = device->Present();
  // A software renderer has drawn the frame once its present returns.
  const std::chrono::duration<double, std::milli> cost = std::chrono::steady_clock::now() - frameStart_;
  renderScale.FrameDrawn(cost.count());
  return presented;
}

namespace {

constexpr DWORD kFvfScreenQuad = 0x1C4;

void DrawQuad(IDirect3DDevice9& device, const SpriteVertex* quad) {
  device.DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(SpriteVertex));
}

// The quad with no filter between mipmap levels (the canvas's textures have
// one level, and a software renderer's fast path takes no such filter), the
// filter the state cache knows put back after it.
void DrawQuadOneLevel(IDirect3DDevice9& device, const RenderStateCache& cache, const SpriteVertex* quad) {
  const DWORD mip = cache.StageRecord(0).mipFilter;
  device.SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  DrawQuad(device, quad);
  device.SetSamplerState(0, D3DSAMP_MIPFILTER, mip == kUnknownState ? D3DTEXF_NONE : mip);
}

void SetFilters(IDirect3DDevice9& device, DWORD filter) {
  device.SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  device.SetSamplerState(0, D3DSAMP_MINFILTER, filter);
}

// Pre-transformed vertices are placed this far right and down of the
// pixel grid (see the device's vertex program).
constexpr float kPixelShift = 63.0f / 128.0f;

// A screen quad's colour is its texture's as it is; its alpha comes from the
// quad's white vertices (opaque) or from the texture where nothing reads it
// (the canvas's textures' own alpha is whatever the frame's draws left). A
// blended quad takes its level from the blend (SetLevelBlend), not from its
// alpha.
enum class QuadAlpha { kDiffuse, kTexture };

// Everything a screen quad depends on, so that no state of the frame's last
// draw (an additive run, a brightened stage 1, fog) leaks into the
// composition.
void SetQuadStates(RenderStateCache& cache, IDirect3DDevice9& device, const TexturePtr& texture,
                   QuadAlpha alpha = QuadAlpha::kDiffuse) {
  cache.BindDeviceTexture(0, texture);
  cache.SetFVF(kFvfScreenQuad);
  cache.SetColorOp(0, D3DTOP_SELECTARG1);
  cache.SetColorArg1(0, D3DTA_TEXTURE);
  cache.SetColorArg2(0, D3DTA_CURRENT);
  cache.SetAlphaOp(0, alpha == QuadAlpha::kTexture ? D3DTOP_SELECTARG1 : D3DTOP_SELECTARG2);
  cache.SetAlphaArg1(0, D3DTA_TEXTURE);
  cache.SetAlphaArg2(0, D3DTA_DIFFUSE);
  cache.SetColorOp(1, D3DTOP_DISABLE);
  cache.SetAlphaOp(1, D3DTOP_DISABLE);
  cache.SetSpecularEnable(0);
  cache.SetFogEnable(0);
  cache.SetLighting(0);
  cache.SetAlphaTestEnable(0);
  cache.SetCullMode(D3DCULL_NONE);
  cache.SetZEnable(0);
  cache.SetZWriteEnable(0);
  (void)device;
}

// The bound texture laid over what the target holds at `level` (0 to 255 of
// the texture), the rest the target's own: the blend's constant factor
// weighs the two, and the quad passes its texels on whole (their alpha
// reaches no one).
//
// The same picture as the texture's colour at the texture factor's alpha
// over SRCALPHA, which is what a software renderer gets wrong: Mesa's
// llvmpipe (22.3) runs such a quad over a frame drawn smaller on its linear
// fast path, and a colour built there from a render target's red, green and
// blue with an alpha from elsewhere comes out with red and blue swapped (the
// effects at RENDER_SCALE below 100, "auto" included). The alpha from the
// vertices gives the right colours but leaves the fast path, at about twice
// the cost of each pixel; a texel passed on whole keeps it.
void SetLevelBlend(RenderStateCache& cache, IDirect3DDevice9& device, uint32_t level) {
  cache.SetAlphaOp(0, D3DTOP_SELECTARG1);
  cache.SetAlphaArg1(0, D3DTA_TEXTURE);
  cache.SetAlphaBlendEnable(1);
  cache.SetBlendOp(D3DBLENDOP_ADD);
  cache.SetSrcBlend(D3DBLEND_BLENDFACTOR);
  cache.SetDestBlend(D3DBLEND_INVBLENDFACTOR);
  // Only these quads use the factor: the state cache does not keep it.
  level = std::min(level, 255u);
  device.SetRenderState(D3DRS_BLENDFACTOR, level * 0x01010101u);
}

// The new frame laid over the last picture at a fixed level: the trail
// fades by that share each frame.
void SetAfterimageStates(RenderStateCache& cache, IDirect3DDevice9& device, const TexturePtr& frame) {
  SetQuadStates(cache, device, frame);
  SetLevelBlend(cache, device, 0x60);
}

// A strip quad (top-left, top-right, bottom-left, bottom-right) over the
// back buffer's pixels from (left, top) to (right, bottom) that stretches a
// frame drawn at width x height over them: the first and last pixel of each
// row and column read the frame's first and last texel centres, so that no
// texel outside the drawn area is read and the pixels between step evenly.
// Texture coordinates 0 to 1 span the drawn area (the device maps them). On
// a target the device draws smaller (the effect target at the frame's size)
// scaleX and scaleY are its pixels to a unit of the quad.
void StretchOverArea(SpriteVertex* quad, float left, float top, float right, float bottom, uint32_t width,
                     uint32_t height, float scaleX = 1.0f, float scaleY = 1.0f) {
  // The texel coordinate (texel centres at n + 0.5) at a quad edge; the
  // first pixel centre lies 1/128 of a unit inside the edge.
  const auto axis = [](float length, float scale, uint32_t texels, float& from, float& to) {
    const float pixels = length * scale;
    const float step = pixels > 1.0f ? (static_cast<float>(texels) - 1.0f) / (pixels - 1.0f) : 0.0f;
    const float firstCentre = 0.5f - kPixelShift * scale;
    from = (0.5f - firstCentre * step) / static_cast<float>(texels);
    to = (0.5f + (pixels - firstCentre) * step) / static_cast<float>(texels);
  };
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  axis(right - left, scaleX, width, u0, u1);
  axis(bottom - top, scaleY, height, v0, v1);
  const float corners[4][4] = {
      {left, top, u0, v0}, {right, top, u1, v0}, {left, bottom, u0, v1}, {right, bottom, u1, v1}};
  for (int k = 0; k < 4; ++k) {
    quad[k].x = corners[k][0];
    quad[k].y = corners[k][1];
    quad[k].u = corners[k][2];
    quad[k].v = corners[k][3];
  }
}

// The sampler's addressing of stage 0. The screen quads clamp: a pixel at
// the picture's edge that reaches past the edge texel's centre reads the
// edge texel, never the far side's. The game's own draws wrap (the device's
// default, which nothing else changes).
void SetScreenQuadAddressing(IDirect3DDevice9& device, bool clamp) {
  const DWORD mode = clamp ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
  device.SetSamplerState(0, D3DSAMP_ADDRESSU, mode);
  device.SetSamplerState(0, D3DSAMP_ADDRESSV, mode);
}

}  // namespace

void CzetCanvas::ComposeFrame() {
  D3DSURFACE_DESC desc{};
  desc.Width = settingWidth;
  desc.Height = settingHeight;
  if (backBufferSurface) backBufferSurface->GetDesc(&desc);
  const float w = static_cast<float>(desc.Width), h = static_cast<float>(desc.Height);
  // A strip over the whole back buffer (top-left, top-right, bottom-left,
  // bottom-right) that copies a frame of its size texel for texel: each
  // pixel centre reads its own texel's centre. (Texture coordinates 0 to 1
  // from the quad's corners would put every pixel centre between two texels:
  // each pixel a blend of two, the first row and column blended with the
  // last.) On a target the device draws smaller, the frame's drawn area is
  // copied onto the target's the same way.
  const float u0 = kPixelShift / w, u1 = (w + kPixelShift) / w;
  const float v0 = kPixelShift / h, v1 = (h + kPixelShift) / h;
  SpriteVertex quad[4] = {{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, u0, v0},
                          {w, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, u1, v0},
                          {0.0f, h, 0.0f, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, u0, v1},
                          {w, h, 0.0f, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, u1, v1}};
  device->SetRenderTarget(0, backBufferSurface);
  RenderStateCache* cache = Cache();
  if (tripleBuffer == 0 || !frameTexture || cache == nullptr) {
    device->SetDepthStencilSurface(depthSurface);
    backBufferKept_ = true;
    return;
  }
  // The quads and the text run without depth, so none is bound (a software
  // renderer then stretches and blends them on its fast path) and the back
  // buffer's depth is not cleared; it is bound again at the end.
  device->SetDepthStencilSurface(nullptr);
  SetScreenQuadAddressing(*device, true);
  const bool reduced = FrameReduced();
  const bool trails = afterimage > 0.0f;
  // A frame drawn smaller takes its afterimage, cross-fade and zoom blur at
  // its own size (the effect target, which keeps the picture for the next
  // frame's afterimage), and the target then goes over the window as the
  // frame would; the text and menus over it leave no trail there.
  const bool effects = crossFade > 0.0f || zoomBlur > 1.0f;
  const bool effectsAtFrameSize = reduced && (effects || trails) && SizeEffectTarget();
  // Only the afterimage reads the picture of the frame before: the effect
  // target's at the frame's size, else the back buffer's; without it the
  // device may compose straight into the window. An afterimage that starts
  // after a frame that kept nothing (or at another size) starts opaque.
  const bool afterimageOn =
      trails &&
      (effectsAtFrameSize ? effectShownWidth_ == frameWidth && effectShownHeight_ == frameHeight : backBufferKept_);
  backBufferKept_ = trails && !effectsAtFrameSize;
  if (!backBufferKept_) device->DiscardBackBufferAtPresent();
  effectShownWidth_ = effectsAtFrameSize ? frameWidth : 0;
  effectShownHeight_ = effectsAtFrameSize ? frameHeight : 0;
  TexturePtr shown = frameTexture;
  if (effectsAtFrameSize) {
    // A copy texel for texel, or the afterimage over the last picture; its
    // alpha, like the frame's, reaches no one.
    device->SetRenderTarget(0, effectSurface);
    if (afterimageOn) {
      SetAfterimageStates(*cache, *device, frameTexture);
    } else {
      SetQuadStates(*cache, *device, frameTexture, QuadAlpha::kTexture);
      cache->SetAlphaBlendEnable(0);
    }
    SetFilters(*device, D3DTEXF_POINT);
    DrawQuadOneLevel(*device, *cache, quad);
    DrawCrossFade(quad, true);
    DrawZoomBlur(quad, true);
    device->SetRenderTarget(0, backBufferSurface);
    shown = effectTexture;
  }
  if (afterimageOn && !effectsAtFrameSize) {
    SetAfterimageStates(*cache, *device, frameTexture);
  } else {
    // Opaque: the texture as it is. A frame drawn smaller goes out alone
    // (its alpha reaches no one), which a software renderer stretches on a
    // fast path of its own.
    SetQuadStates(*cache, *device, shown, reduced ? QuadAlpha::kTexture : QuadAlpha::kDiffuse);
    cache->SetAlphaBlendEnable(0);
  }
  if (reduced) {
    SetFilters(*device, D3DTEXF_LINEAR);
    SpriteVertex stretched[4];
    std::copy(quad, quad + 4, stretched);
    StretchOverArea(stretched, 0.0f, 0.0f, w, h, frameWidth, frameHeight);
    DrawQuadOneLevel(*device, *cache, stretched);
  } else {
    // Texel for texel the nearest texel is the one a filter would give,
    // for a good deal less work on a software renderer. The filters are
    // left at LINEAR after it, as the game's next draws have always found
    // them.
    SetFilters(*device, D3DTEXF_POINT);
    DrawQuad(*device, quad);
    SetFilters(*device, D3DTEXF_LINEAR);
  }
  if (!effectsAtFrameSize) {
    DrawCrossFade(quad);
    DrawZoomBlur(quad);
  }
  // The text and menus at the window's size, over the effects.
  SetScreenQuadAddressing(*device, false);
  renderManager->DrawScreenLayer();
  device->SetDepthStencilSurface(depthSurface);
}

void CzetCanvas::DrawCrossFade(SpriteVertex* quad, bool atFrameSize) {
  RenderStateCache* cache = Cache();
  if (cache == nullptr || !crossFadeTexture) return;
  if (crossFade >= 1.0f) {
    // The copy keeps the frame's drawn size.
    const bool whole = !FrameReduced();
    if (device->SetDrawnArea(crossFadeSurface, whole ? 0 : frameWidth, whole ? 0 : frameHeight)) {
      crossFadeWidth = frameWidth;
      crossFadeHeight = frameHeight;
    }
    device->SetRenderTarget(0, crossFadeSurface);
    SetQuadStates(*cache, *device, frameTexture);
    cache->SetAlphaBlendEnable(0);
    SetFilters(*device, D3DTEXF_POINT);
    DrawQuad(*device, quad);
    // The copy fades out the whole picture, its text too.
    SetScreenQuadAddressing(*device, false);
    renderManager->DrawScreenLayer();
    SetScreenQuadAddressing(*device, true);
  }
  if (crossFade > 0.0f) {
    device->SetRenderTarget(0, atFrameSize ? effectSurface : backBufferSurface);
    SetQuadStates(*cache, *device, crossFadeTexture);
    SetLevelBlend(*cache, *device, static_cast<uint32_t>(std::min(crossFade, 1.0f) * 255.0f));
    SetFilters(*device, D3DTEXF_LINEAR);
    if (atFrameSize) {
      // Texel for texel when the copy has the frame's size, else stretched
      // over the frame's drawn area.
      if (crossFadeWidth == frameWidth && crossFadeHeight == frameHeight) {
        DrawQuadOneLevel(*device, *cache, quad);
      } else {
        SpriteVertex over[4];
        std::copy(quad, quad + 4, over);
        const float sw = static_cast<float>(settingWidth), sh = static_cast<float>(settingHeight);
        StretchOverArea(over, 0.0f, 0.0f, sw, sh, crossFadeWidth, crossFadeHeight,
                        static_cast<float>(frameWidth) / sw, static_cast<float>(frameHeight) / sh);
        DrawQuadOneLevel(*device, *cache, over);
      }
    } else if (crossFadeWidth == settingWidth && crossFadeHeight == settingHeight) {
      DrawQuadOneLevel(*device, *cache, quad);
    } else {
      SpriteVertex stretched[4];
      std::copy(quad, quad + 4, stretched);
      StretchOverArea(stretched, quad[0].x, quad[0].y, quad[3].x, quad[3].y, crossFadeWidth, crossFadeHeight);
      DrawQuadOneLevel(*device, *cache, stretched);
    }
  }
}

void CzetCanvas::DrawZoomBlur(SpriteVertex* quad, bool atFrameSize) {
  RenderStateCache* cache = Cache();
  if (cache == nullptr || !(zoomBlur > 1.0f)) return;
  SetFilters(*device, D3DTEXF_LINEAR);
  const int level = std::clamp(static_cast<int>((zoomBlur - 1.0f) * 64.0f), 0, 64);
  // The texture the quad before left bound, enlarged over the picture.
  SetLevelBlend(*cache, *device, static_cast<uint32_t>(level));
  D3DSURFACE_DESC desc{};
  desc.Width = settingWidth;
  desc.Height = settingHeight;
  if (backBufferSurface) backBufferSurface->GetDesc(&desc);
  const float w = static_cast<float>(desc.Width), h = static_cast<float>(desc.Height);
  for (int i = 1; i <= 2; ++i) {
    const float s = (zoomBlur - 1.0f) * 0.0625f * static_cast<float>(i) + 1.0f;
    const float dx = (w * s - w) * 0.5f, dy = (h * s - h) * 0.5f;
    // On the effect target the device scales the quad into the drawn area,
    // and the texture's 0 to 1 spans the frame's: the full size's quad.
    if (FrameReduced() && !atFrameSize) {
      StretchOverArea(quad, -dx, -dy, w + dx, h + dy, frameWidth, frameHeight);
    } else {
      const float corners[4][2] = {{-dx, -dy}, {w + dx, -dy}, {-dx, h + dy}, {w + dx, h + dy}};
      for (int k = 0; k < 4; ++k) {
        quad[k].x = corners[k][0];
        quad[k].y = corners[k][1];
      }
    }
    DrawQuadOneLevel(*device, *cache, quad);
  }
}

void CzetCanvas::UpdateFades() {
  if (holdFades == 0) {
    zoomBlur -= 0.01f;
    crossFade -= 0.0333f;
  }
  if (zoomBlur <= 1.0f) zoomBlur = 1.0f;
  if (crossFade <= 0.0f) crossFade = 0.0f;
}

// The canvas's answers to the render code, which does not know its class.
CzetRenderManager* GetRenderManager() {
  CzetCanvas* canvas = GetCanvas();
  return canvas != nullptr ? canvas->renderManager.get() : nullptr;
}

TextureCache* CurrentTextureCache() {
  CzetCanvas* canvas = GetCanvas();
  return canvas != nullptr ? &canvas->keptTextures : nullptr;
}

bool ReadCanvasFacts(CanvasFacts& facts) {
  const CzetCanvas* canvas = GetCanvas();
  if (canvas == nullptr) return false;
  facts.chosenWidth = canvas->chosenWidth;
  facts.chosenHeight = canvas->chosenHeight;
  facts.settingWidth = canvas->settingWidth;
  facts.settingHeight = canvas->settingHeight;
  facts.viewportWidth = canvas->viewport.Width;
  facts.viewportHeight = canvas->viewport.Height;
  facts.drawnWidth = canvas->frameWidth;
  facts.drawnHeight = canvas->frameHeight;
  facts.pixelScaleX = canvas->pixelScaleX;
  facts.pixelScaleY = canvas->pixelScaleY;
  return true;
}

}  // namespace zet
