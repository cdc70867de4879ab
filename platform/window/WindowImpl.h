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
  // The size the window and its drawing surface really have: what the
  // display server last said, not what SDL was asked for.
  int clientWidth = 0, clientHeight = 0;
  int drawableWidth = 0, drawableHeight = 0;
};

// SDL's video part, started once for the whole run.
bool EnsureSdlVideo();

// Asks the display server for the window's size again; done after every
// change the program makes itself (a screen-mode switch, a move), whose
// outcome no event may tell.
void RefreshWindowSize(Window* window);

}  // namespace plat
