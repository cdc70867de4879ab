#pragma once
// The program's one application object and its entry function. The entry
// keeps a second copy from running, builds the application, runs the frame
// loop until the window closes and tears down in a fixed order.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/CurrentDevice.h"
#include "engine/base/GameHooks.h"
#include "platform/os/Clock.h"
#include "platform/window/Messages.h"

namespace plat {
class IDirect3DDevice9;
}

namespace zet {

class CzetCanvas;
class CzetWindow;
class CzetDxInput;
class CZetVsync;
class CzetTexture;
class CzetRender2DObject;
class CzetRenderBillboardObect;

class CzetApplication {
 public:
  // Frames are paced by clock; tests pass a fake one.
  explicit CzetApplication(plat::Clock& clock = plat::SystemClock());
  ~CzetApplication();
  CzetApplication(const CzetApplication&) = delete;
  CzetApplication& operator=(const CzetApplication&) = delete;

  void Init(HINSTANCE instance, int showCommand);
  // Init's steps before the window: the user folders, the settings file
  // read and written straight back, and what the settings set at start:
  // the master volumes of the music and the sound effects, the screen mode,
  // the size (and the virtual screen), and the display mode of the canvas
  // it makes. Init then makes the window of that size.
  void InitFromSettings(HINSTANCE instance);
  // On WM_USER+1: 1 when the device was created.
  int InitDevice();
  std::shared_ptr<CzetUserApplicationBase> GetUserApplication();
  void ToggleScreenMode();
  // The message loop; returns when WM_QUIT arrives or an update returns 0.
  void Run();
  int Frame();

  boost::shared_ptr<CzetCanvas> canvas;
  std::shared_ptr<CzetUserApplicationBase> userApplication;
  boost::shared_ptr<CzetWindow> window;
  boost::shared_ptr<CzetDxInput> input;
  boost::shared_ptr<CZetVsync> frameTimer;
  int32_t windowState = 0;
  int32_t fullScreen = 0;
  int32_t ready = 0;
  plat::MSG message{};
  HINSTANCE instance = nullptr;
  // The debug-text font and the sprite object that draws it (the font in
  // its texture 0), and the application's billboard object.
  std::unique_ptr<CzetTexture> fontTexture;
  std::unique_ptr<CzetRender2DObject> debugText;
  std::unique_ptr<CzetRenderBillboardObect> billboardObject;

  // The frame's input read; tests stand in a failing one.
  std::function<int(HWND)> pollInput;

  // The settings file's path; empty when there is no data folder to keep
  // it in.
  std::string settingsPath;

  // What kept the application from getting ready, in plain words (empty
  // while nothing failed): the entry function reports it and ends with a
  // non-zero exit code.
  std::string startFailure;

 private:
  plat::Clock& clock_;
  bool userApplicationMade_ = false;
};

extern CzetApplication* gApplication;
extern void* gDwmLibrary;  // no composition library on this system: always null

// The exit code of a start that failed (no window, no device, no input).
constexpr int kStartFailedExitCode = 1;

// The entry function: the process's exit code.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);

// Ends the frame loop once the frame under way is over, as closing the
// window does.
void RequestQuit();

// The virtual screen for a display size.
void ComputeVirtualScreen(int width, int height, float& virtualWidth, float& offsetX);

}  // namespace zet
