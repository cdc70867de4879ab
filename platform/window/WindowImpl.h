#pragma once
// The window object behind HWND; only the platform layer sees inside it.
#include <SDL.h>

#include <string>

#include "platform/window/Window.h"

namespace plat {

struct Window {
  SDL_Window* sdl = nullptr;
  WNDPROC proc = nullptr;
  std::string className;
  bool destroyed = false;
  bool closeQueued = false;
  bool focusedOnce = false;
  bool focused = false;
  bool minimized = false;
};

// SDL's video part, started once for the whole run.
bool EnsureSdlVideo();

}  // namespace plat
