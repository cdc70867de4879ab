#include "engine/app/Application.h"

#include "engine/app/Vsync.h"
#include "engine/app/Window.h"
#include "engine/base/GameHooks.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/input/DxInput.h"
#include "engine/render/EngineDrawSink.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/RenderBillboard.h"
#include "engine/sound/Sound.h"
#include "engine/texture/Texture.h"
#include "platform/os/InstanceLock.h"
#include "platform/os/Termination.h"

namespace zet {

using namespace plat;

CzetApplication* gApplication = nullptr;
void* gDwmLibrary = nullptr;
float gVirtualWidth = 800.0f;
float gVirtualOffsetX = 0.0f;

void ComputeVirtualScreen(int width, int height, float& virtualWidth, float& offsetX) {
  virtualWidth = static_cast<float>(static_cast<double>(width) * 600.0 * 800.0 / (static_cast<double>(height) * 800.0));
  offsetX = (virtualWidth - 800.0f) * 0.5f;
}

CzetApplication::CzetApplication(Clock& clock) : clock_(clock) {
  windowState = 0;
  ready = 0;
  timeBeginPeriod(1);
}

CzetApplication::~CzetApplication() {
  debugText.reset();
  billboardObject.reset();
  fontTexture.reset();
  frameTimer.reset();
  input.reset();
  window.reset();
  userApplication.reset();
  canvas.reset();
}

void CzetApplication::Init(HINSTANCE inst, int showCommand) {
  InitFromSettings(inst);
  // The window is of the size the settings chose (800 x 600 for one that is
  // not positive).
  const int width = static_cast<int>(canvas->chosenWidth), height = static_cast<int>(canvas->chosenHeight);

  window.reset(new CzetWindow());
  if (!window->Create(instance, "KORVANTH Second ver1.03", width, height)) {
    // The size comes from the settings file: the player is told where to
    // change it.
    startFailure = "cannot create a window of " + std::to_string(width) + " x " + std::to_string(height) + " (" +
                   VideoSystemError() + "); set SCREEN_WIDTH and SCREEN_HEIGHT in " +
                   (settingsPath.empty() ? std::string("KorvanthSecond.ini") : settingsPath) +
                   " to a size the screen can show";
    return;
  }

  if (gDwmLibrary != nullptr) window->SetComposition();

  ShowWindow(window->handle, showCommand);
  UpdateWindow(window->handle);
  SendMessage(window->handle, WM_ZET_INITDEVICE, 0, 0);
}

void CzetApplication::InitFromSettings(HINSTANCE inst) {
  CreateAppDataFolder("ORBAL VENTE\\");
  CreateAppDataFolder("ORBAL VENTE\\KORVANTH Second\\");
  CreateAppDataFolder("ORBAL VENTE\\KORVANTH Second\\replay");
  CreateAppDataFolder("ORBAL VENTE\\KORVANTH Second\\replay\\ver103");

  settingsPath.clear();
  if (MakeAppDataPath("KorvanthSecond.ini", settingsPath, "ORBAL VENTE\\KORVANTH Second\\") != 0) {
    ReadSettings(settingsPath);
    WriteSettings(settingsPath);
  }

  SetMusicVolume(GetSetting(SystemSetting::kMusicVolume) / 100.0);
  SetSoundEffectVolume(GetSetting(SystemSetting::kSoundVolume) / 100.0);

  frameTimer.reset(new CZetVsync(clock_));
  instance = inst;
  canvas.reset(new CzetCanvas());

  // Any non-zero "WAIT_TYPE" starts in full screen.
  fullScreen = GetSetting(SystemSetting::kWaitType) != 0 ? 1 : 0;

  int width = GetSetting(SystemSetting::kScreenWidth), height = GetSetting(SystemSetting::kScreenHeight);
  if (width <= 0 || height <= 0) width = 800, height = 600;
  ComputeVirtualScreen(width, height, gVirtualWidth, gVirtualOffsetX);

  // A size the adapter does not list still gives a usable window of that size.
  canvas->chosenWidth = static_cast<uint32_t>(width);
  canvas->chosenHeight = static_cast<uint32_t>(height);
  int depthIndex = GetSetting(SystemSetting::kBitDepth);
  depthIndex = depthIndex < 0 ? 0 : (depthIndex > 1 ? 1 : depthIndex);
  static constexpr uint32_t kBitDepths[2] = {16, 32};
  canvas->ChooseDisplayMode(kBitDepths[depthIndex], static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

int CzetApplication::InitDevice() {
  if (canvas->CreateDevice(window->handle, fullScreen) == 0) {
    ready = 0;
    startFailure = "cannot create the graphics device for the " + std::to_string(canvas->chosenWidth) + " x " +
                   std::to_string(canvas->chosenHeight) + " window (OpenGL)";
    return 0;
  }
  ready = 1;
  canvas->SetupDevice();
  if (fullScreen == 1) {
    fullScreen = 0;
    ToggleScreenMode();
  }
  input.reset(new CzetDxInput());
  ready = input->CreateDevices(window->handle, input.get(), instance);
  if (ready != 1) startFailure = "cannot open the keyboard and mouse";
  if (!pollInput) {
    pollInput = [this](HWND w) { return input ? input->Poll(w) : 0; };
  }
  InitDirectSound(window->handle);
  debugText = std::make_unique<CzetRender2DObject>();
  fontTexture = std::make_unique<CzetTexture>();
  fontTexture->Load("system\\system_font.png", 0, 102);
  fontTexture->SplitPattern(16, 16, 128);
  debugText->textures[0] = fontTexture.get();
  billboardObject = std::make_unique<CzetRenderBillboardObect>();
  // From here on game objects draw through the render queues.
  InstallEngineDrawSink();
  return 1;
}

std::shared_ptr<CzetUserApplicationBase> CzetApplication::GetUserApplication() {
  if (!userApplicationMade_) {
    userApplicationMade_ = true;
    if (GetGameHooks().createUserApplication) userApplication = GetGameHooks().createUserApplication();
  }
  return userApplication;
}

void CzetApplication::ToggleScreenMode() {
  if (fullScreen == 0) {
    if (canvas->SetScreenMode(1) == 1) fullScreen = 1;
  } else if (fullScreen == 1) {
    if (canvas->SetScreenMode(0) == 1) {
      fullScreen = 0;
      SetWindowPos(window->handle, false, 0, 0, 0, 0, false, false);
      const unsigned frameX = static_cast<unsigned>(GetSystemMetrics(SM_CXFIXEDFRAME));
      const unsigned frameY = static_cast<unsigned>(GetSystemMetrics(SM_CYFIXEDFRAME));
      const unsigned caption = static_cast<unsigned>(GetSystemMetrics(SM_CYCAPTION));
      const unsigned screenW = static_cast<unsigned>(GetSystemMetrics(SM_CXSCREEN));
      const unsigned screenH = static_cast<unsigned>(GetSystemMetrics(SM_CYSCREEN));
      const unsigned w = canvas->presentParameters.BackBufferWidth, h = canvas->presentParameters.BackBufferHeight;
      MoveWindow(window->handle, static_cast<int>((frameX + screenW - w) / 2),
                 static_cast<int>((frameY + screenH - h) / 2), static_cast<int>(w + 2 * frameX),
                 static_cast<int>(h + caption + 2 * frameY), true);
    }
  }
}

void CzetApplication::Run() {
  int running = 1;
  while (running != 0) {
    if (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      if (GetMessage(&message, nullptr, 0, 0) == 0) break;
      TranslateMessage(&message);
      DispatchMessage(&message);
      continue;
    }
    frameTimer->rate = FrameRate();
    frameTimer->Wait();
    if (canvas->CheckDevice() == 1) running = Frame();
  }
}

int CzetApplication::Frame() {
  std::shared_ptr<CzetUserApplicationBase> user = GetUserApplication();
  if (!pollInput || pollInput(window ? window->handle : nullptr) == 0) return 1;
  if (gSkipDraw == 0) canvas->BeginFrame();
  const int result = user ? user->Update(input.get()) : 1;
  if (gSkipDraw == 0) {
    if (FAILED(canvas->EndFrame())) canvas->ResetAfterFailedPresent();
  }
  canvas->UpdateFades();
  return result;
}

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int showCommand) {
  // Before anything touches the disk: a second copy leaves nothing but the
  // line that says why it ends, on standard error and at the end of the
  // running copy's log (never starting it anew).
  if (!AcquireInstanceLock("ZETW-0003")) {
    ReportFailure("another copy of the game is already running; this one ends");
    return 0;
  }
  InstallTerminationHandler();
  // The log first, so that a line about a damaged save file is kept.
  StartLog();
  if (GetGameHooks().loadSaveData != nullptr) GetGameHooks().loadSaveData();

  gApplication = new CzetApplication();
  gApplication->Init(instance, showCommand);
  if (gApplication->ready == 1) gApplication->Run();
  int exitCode = static_cast<int>(gApplication->message.wParam);
  std::string failure;
  if (gApplication->ready != 1) {
    failure = gApplication->startFailure.empty() ? "the game could not start" : gApplication->startFailure;
  }
  delete gApplication;
  gApplication = nullptr;
  ReleaseDirectSound();
  // Closing the window, the quit request and a termination signal all end here.
  if (GetGameHooks().writeSaveData != nullptr) GetGameHooks().writeSaveData();
  // A start that failed is no success: the player is told why, and so is
  // whatever started the game.
  if (!failure.empty()) {
    ReportFailure(failure);
    exitCode = kStartFailedExitCode;
  }
  // The texture slots last, as at process end: one release line per named
  // texture closes the log.
  ReleaseTextureSlots();
  return exitCode;
}

CzetCanvas* GetCanvas() {
  // No copy of the shared pointer: every draw asks, and a copy's atomic
  // count showed in the frame's cost while protecting nothing.
  return gApplication != nullptr ? gApplication->canvas.get() : nullptr;
}

void RequestQuit() { PostQuitMessage(0); }

IDirect3DDevice9* GetDevice() {
  CzetCanvas* canvas = GetCanvas();
  return canvas != nullptr ? canvas->device.get() : nullptr;
}

}  // namespace zet
