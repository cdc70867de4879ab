/*
 * Reads a window's size from the X server itself, either by asking for it or by decoding an X
 * event that SDL passes on. Both ways get the X11 display and window id through one helper, and
 * both write width and height only on success, so a caller's old figures survive a false. Built
 * without SDL's X11 driver, the same functions do nothing or answer false.
 */
#include "platform/window/NativeSize.h"

#include <SDL_syswm.h>

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool X11Handle(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL_GetWindowWMInfo reads the version from the struct, so it has to be filled in before the
  // call.
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void ReceiveX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool QueryX11WindowSize(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  if (!X11Handle(window, info)) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) == 0) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool X11SizeEvent(const SDL_Event& event, SDL_Window* window, int& width, int& height) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != ConfigureNotify) return false;
  SDL_SysWMinfo info;
  // SDL can pass on events of other X windows too, so the ids must match before the size is taken.
  if (!X11Handle(window, info) || x.xconfigure.window != info.info.x11.window) return false;
  width = x.xconfigure.width;
  height = x.xconfigure.height;
  return true;
}

#else

void ReceiveX11Events() {}
bool QueryX11WindowSize(SDL_Window*, int&, int&) { return false; }
bool X11SizeEvent(const SDL_Event&, SDL_Window*, int&, int&) { return false; }

#endif

}  // namespace plat
