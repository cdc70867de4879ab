/*
 * Runs a Win32-style window and message queue on top of SDL. CreateWindowEx starts SDL's video
 * part when needed; the pump turns pending SDL events into messages on one shared queue,
 * PeekMessage and GetMessage take them off, and DispatchMessage or SendMessage calls the procedure
 * stored in the window. Focus, key state and sizes change while events are translated, before the
 * procedure hears of them. A class must be registered before a window of it is created. The queue,
 * window list and key table are plain globals with no lock, so these calls belong on one thread.
 */
#include "platform/window/Window.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/SoundDevice.h"
#include "platform/input/InputDevice.h"
#include "platform/os/Termination.h"
#include "platform/window/NativeSize.h"
#include "platform/window/WindowImpl.h"

namespace plat {
namespace {

std::map<std::string, WNDCLASSEX> gClasses;
std::deque<MSG> gQueue;
std::vector<std::unique_ptr<Window>> gWindows;  // kept until exit so stale handles stay safe
bool gCursorShown = true;
// Indexed by the low byte of the virtual key; written by the pump as it translates key events, and
// cleared when the focus goes.
bool gKeyDown[256] = {};
std::string gVideoError;

// SDL's video drivers that put nothing on any screen.
bool ShowsNothing(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"}) {
    if (SDL_strcasecmp(driver, name) == 0) return true;
  }
  return false;
}

// Letters, digits, function keys and keypad digits map by their distance from the start of a run:
// SDLK_c is 2 past SDLK_a and gives 'A' + 2 = 'C'. Keypad 0 needs its own case because SDL numbers
// it after keypad 9. Left and right Ctrl, Shift and Alt share one code each.
WPARAM VirtualKey(const SDL_Keysym& key) {
  const SDL_Keycode k = key.sym;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<WPARAM>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<WPARAM>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + static_cast<WPARAM>(k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return VK_NUMPAD0 + 1 + static_cast<WPARAM>(k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0:
      return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAUSE:
      return VK_PAUSE;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    default:
      // Every key-up must reach the window procedure: any of them ends
      // fast-forward.
      return VK_NO_MAPPING;
  }
}

// Destroyed windows stay in the list with a null SDL window, so they are passed over before SDL is
// asked for an id.
Window* FindWindow(Uint32 sdlWindowId) {
  for (auto& w : gWindows) {
    if (!w->destroyed && w->sdl != nullptr && SDL_GetWindowID(w->sdl) == sdlWindowId) return w.get();
  }
  return nullptr;
}

Window* AnyWindow() {
  for (auto& w : gWindows) {
    if (!w->destroyed) return w.get();
  }
  return nullptr;
}

// A null window is ignored, so callers can pass on a failed lookup unchecked.
void Post(Window* w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (w != nullptr) gQueue.push_back({w, message, wParam, lParam});
}

// A close request (close box, window manager's Alt+F4, a termination signal)
// becomes WM_CLOSE once; the default handling destroys the window.
void PostClose(Window* w) {
  if (w == nullptr || w->closeQueued) return;
  w->closeQueued = true;
  Post(w, WM_CLOSE);
}

// Input acquisition and sound follow the window's foreground state, as the
// devices of the original platform did.
void FollowForeground(Window* w) {
  // Reads the window's flags, so event handling must update focused and minimized before calling
  // this.
  const bool foreground = IsForeground(w);
  SetInputForeground(foreground);
  SetSoundForeground(foreground);
}

void TranslateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_SYSWMEVENT:
      // The event is not matched to a window beforehand, so it is tried on each living one;
      // X11SizeEvent writes the client size of the one it belongs to. The drawing surface is given
      // the same size.
      for (auto& w : gWindows) {
        if (!w->destroyed && X11SizeEvent(e, w->sdl, w->clientWidth, w->clientHeight)) {
          w->drawableWidth = w->clientWidth;
          w->drawableHeight = w->clientHeight;
        }
      }
      break;
    case SDL_QUIT:
      // SDL_QUIT names no window, so the close goes to the oldest one still living.
      PostClose(AnyWindow());
      break;
    case SDL_WINDOWEVENT: {
      Window* w = FindWindow(e.window.windowID);
      if (w == nullptr) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          PostClose(w);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Once focusedOnce is set, IsForeground goes by the focus alone for a window that is not
          // minimised.
          w->focused = w->focusedOnce = true;
          Post(w, WM_ACTIVATEAPP, 1);
          Post(w, WM_ACTIVATE, WA_ACTIVE);
          Post(w, WM_SETFOCUS);
          FollowForeground(w);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          w->focused = false;
          // The key-ups go to whoever has the focus now.
          for (bool& down : gKeyDown) down = false;
          Post(w, WM_ACTIVATE, WA_INACTIVE);
          Post(w, WM_ACTIVATEAPP, 0);
          Post(w, WM_KILLFOCUS);
          FollowForeground(w);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          w->minimized = true;
          // The size part of WM_SIZE, its lParam, stays 0 here; a handler gets the size from
          // GetClientSize.
          Post(w, WM_SIZE, SIZE_MINIMIZED);
          FollowForeground(w);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          w->minimized = false;
          Post(w, WM_SIZE, SIZE_RESTORED);
          FollowForeground(w);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          Post(w, WM_PAINT);
          break;
        // Just the stored size changes. No message is posted, so the procedure learns of the new
        // size when it asks GetClientSize.
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // SDL's figures may be those it asked for, not those it got.
          RefreshWindowSize(w);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Window* w = FindWindow(e.key.windowID);
      if (w == nullptr) w = AnyWindow();
      const WPARAM vk = VirtualKey(e.key.keysym);
      // Set at translation, so GetKeyState can already show a key as down while its message still
      // waits in the queue.
      gKeyDown[vk & 0xFF] = e.type == SDL_KEYDOWN;
      // Keys pressed with Alt, and F10, are system keys.
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Alt's own release may come with the modifier already cleared, so its key is tested as
      // well.
      const bool system = alt || vk == VK_F10 || vk == VK_MENU;
      // Bits 0 to 15 hold a repeat count of 1 and bits 16 to 23 SDL's scancode, which is not a PC
      // keyboard scan code. The A key, scancode 4, gives 0x00040001; with Alt, bit 29 makes it
      // 0x20040001.
      LPARAM lParam = 1 | (static_cast<LPARAM>(e.key.keysym.scancode & 0xFF) << 16);
      if (alt) lParam |= LPARAM{1} << 29;
      if (e.key.repeat) lParam |= LPARAM{1} << 30;
      if (e.type == SDL_KEYDOWN) {
        Post(w, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lParam);
      } else {
        // A release sets bits 30 and 31, for a key that was down and is now going up: the A key
        // gives 0xC0040001.
        Post(w, system ? WM_SYSKEYUP : WM_KEYUP, vk, lParam | (LPARAM{3} << 30));
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      Window* w = FindWindow(e.motion.windowID);
      Post(w, WM_MOUSEMOVE, 0, MAKELPARAM(e.motion.x, e.motion.y));
      break;
    }
    default:
      break;
  }
}

void Pump() {
  if (TakeTerminationRequest()) {
    // Unlike SDL_QUIT, a termination request asks every living window to close.
    for (auto& w : gWindows) {
      if (!w->destroyed) PostClose(w.get());
    }
  }
  // With SDL's video part not running there are no events to fetch, but messages already in the
  // queue, such as a posted WM_QUIT, can still be read.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) == 1) TranslateEvent(e);
}

// WM_QUIT gets past the window filter, since PostQuitMessage gives it no window, but not past a
// message range. A range of 0 to 0 means no range at all.
bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
  if (window != nullptr && m.hwnd != window && m.message != WM_QUIT) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

}  // namespace

bool EnsureSdlVideo() {
  // Makes repeated calls cheap. The hints below have to be set before SDL starts, because it reads
  // the signal hint while starting up.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // The game installs its own termination handler, which closes the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Keeps a full-screen window on the screen when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    gVideoError = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  // With no display to reach, SDL falls back on a driver that draws into
  // memory: the game would run unseen for ever, holding the single-instance
  // lock. Such a driver is used only when asked for by name (tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  // The hint also reflects the SDL_VIDEODRIVER environment variable.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver != nullptr && ShowsNothing(driver) && (asked == nullptr || *asked == '\0')) {
    // Video is shut down again because the test at the top would otherwise answer true on the next
    // call. This way a later call tries afresh.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gVideoError = std::string("no display: SDL found none (only its \"") + driver +
                  "\" video driver, which shows nothing); set DISPLAY or WAYLAND_DISPLAY";
    return false;
  }
  ReceiveX11Events();
  gVideoError.clear();
  return true;
}

void RefreshWindowSize(Window* window) {
  if (window == nullptr || window->sdl == nullptr) return;
  // The X server's answer fills both sizes. On other video systems SDL's own figures are used,
  // where the drawing surface can have more pixels than the window has units.
  if (QueryX11WindowSize(window->sdl, window->clientWidth, window->clientHeight)) {
    window->drawableWidth = window->clientWidth;
    window->drawableHeight = window->clientHeight;
    return;
  }
  SDL_GetWindowSize(window->sdl, &window->clientWidth, &window->clientHeight);
  SDL_GL_GetDrawableSize(window->sdl, &window->drawableWidth, &window->drawableHeight);
}

const std::string& VideoSystemError() { return gVideoError; }

bool RegisterClassEx(const WNDCLASSEX& windowClass) {
  if (windowClass.lpfnWndProc == nullptr || windowClass.lpszClassName.empty()) return false;
  // Registering a name again replaces the class. Windows made earlier keep their procedure, since
  // it was copied into them at creation.
  gClasses[windowClass.lpszClassName] = windowClass;
  return true;
}

// Both style arguments are ignored, and no WM_CREATE is sent. Each failure leaves its reason in
// the video error and adds nothing to the window list.
HWND CreateWindowEx(uint32_t, const std::string& className, const std::string& title, uint32_t, int x, int y, int width,
                    int height) {
  const auto found = gClasses.find(className);
  if (found == gClasses.end()) {
    gVideoError = "no window class \"" + className + "\"";
    return nullptr;
  }
  if (!EnsureSdlVideo()) return nullptr;
  SDL_Window* sdl = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (sdl == nullptr) {
    gVideoError = SDL_GetError();
    return nullptr;
  }
  auto w = std::make_unique<Window>();
  w->sdl = sdl;
  w->proc = found->second.lpfnWndProc;
  w->className = className;
  RefreshWindowSize(w.get());
  gWindows.push_back(std::move(w));
  // The handle is the address of the heap object, which stays put when the vector grows and moves
  // its pointers.
  return gWindows.back().get();
}

bool IsWindow(HWND window) { return window != nullptr && !window->destroyed; }

bool DestroyWindow(HWND window) {
  if (!IsWindow(window)) return false;
  // Sent while the window still counts as alive: SendMessage refuses a destroyed one, and the
  // handler may still need the SDL window.
  SendMessage(window, WM_DESTROY, 0, 0);
  window->destroyed = true;
  SDL_DestroyWindow(window->sdl);
  window->sdl = nullptr;
  // Messages still queued for it go nowhere.
  std::erase_if(gQueue, [window](const MSG& m) { return m.hwnd == window && m.message != WM_QUIT; });
  return true;
}

// Leaves the rectangle alone, as CreateWindowEx takes the size of the client area, without a
// frame.
bool AdjustWindowRect(RECT*, uint32_t, bool) { return true; }

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  // Can be called before any window exists, as it starts SDL's video part itself. The figures are
  // those of the first display's desktop mode, or 0 on failure.
  if (!EnsureSdlVideo()) return 0;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
  return index == SM_CXSCREEN ? mode.w : mode.h;
}

bool ShowWindow(HWND window, int showCommand) {
  if (!IsWindow(window)) return false;
  if (showCommand == SW_HIDE) {
    SDL_HideWindow(window->sdl);
  } else {
    SDL_ShowWindow(window->sdl);
  }
  return true;
}

bool UpdateWindow(HWND window) {
  if (!IsWindow(window)) return false;
  // Calls the procedure at once, ahead of whatever is waiting in the queue.
  SendMessage(window, WM_PAINT, 0, 0);
  return true;
}

bool SetWindowPos(HWND window, bool topMost, int x, int y, int width, int height, bool move, bool size) {
  if (!IsWindow(window)) return false;
  // Applied on every call, so passing false takes the topmost state away even when neither moving
  // nor sizing.
  SDL_SetWindowAlwaysOnTop(window->sdl, topMost ? SDL_TRUE : SDL_FALSE);
  if (size) SDL_SetWindowSize(window->sdl, width, height);
  if (move) SDL_SetWindowPosition(window->sdl, x, y);
  RefreshWindowSize(window);
  return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool) {
  if (!IsWindow(window)) return false;
  SDL_SetWindowSize(window->sdl, width, height);
  SDL_SetWindowPosition(window->sdl, x, y);
  RefreshWindowSize(window);
  return true;
}

void GetClientSize(HWND window, int& width, int& height) {
  width = height = 0;
  if (!IsWindow(window)) return;
  width = window->clientWidth;
  height = window->clientHeight;
}

int ShowCursor(bool show) {
  gCursorShown = show;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  // Returns what a display count would be after a single call: 0 for shown, -1 for hidden.
  return show ? 0 : -1;
}

bool CursorShown() { return gCursorShown; }

bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
  Pump();
  // Takes the oldest message that fits the filter and leaves those before it in place. Unless
  // PM_REMOVE is given, the same message is found again next time.
  for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
    if (!Matches(*it, window, first, last)) continue;
    if (msg != nullptr) *msg = *it;
    if (remove == PM_REMOVE) gQueue.erase(it);
    return true;
  }
  return false;
}

int GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
  MSG m;
  while (!PeekMessage(&m, window, first, last, PM_REMOVE)) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
      // With a null event SDL leaves what arrives in its own queue, where the next PeekMessage
      // picks it up. The limit of 10 ms brings the loop round to check for a termination request
      // even when SDL has no events.
      SDL_WaitEventTimeout(nullptr, 10);
    } else {
      SDL_Delay(1);
    }
  }
  if (msg != nullptr) *msg = m;
  return m.message == WM_QUIT ? 0 : 1;
}

bool TranslateMessage(const MSG*) { return false; }

LRESULT DispatchMessage(const MSG* msg) {
  // WM_QUIT from PostQuitMessage carries no window, so dispatching it does nothing.
  if (msg == nullptr || !IsWindow(msg->hwnd)) return 0;
  return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 0;
  return window->proc(window, message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return false;
  gQueue.push_back({window, message, wParam, lParam});
  return true;
}

void PostQuitMessage(int exitCode) { gQueue.push_back({nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0}); }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off before comparing, so 0xF063 counts as
      // 0xF060. The close is queued rather than done here, which lets the procedure see WM_CLOSE
      // first.
      if ((wParam & 0xFFF0) == SC_CLOSE) PostClose(window);
      return 0;
    case WM_QUERYENDSESSION:
      // Agrees to the end of the session.
      return 1;
    default:
      return 0;
  }
}

bool RequestClose(HWND window) {
  if (!IsWindow(window)) return false;
  // Goes round through SDL's queue, so the pump handles it like a click on the close box, and
  // PostClose drops it when a close was already queued. False also when an event filter drops it.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(window->sdl);
  return SDL_PushEvent(&e) == 1;
}

bool IsForeground(HWND window) {
  if (!IsWindow(window)) return false;
  if (window->minimized) return false;
  // A new window has neither flag set and counts as foreground; gaining the focus sets both, and
  // losing it leaves focusedOnce alone, which gives false.
  return window->focused || !window->focusedOnce;
}

void ClearMessageQueueForTest() { gQueue.clear(); }

short GetKeyState(int virtualKey) {
  // Sets just the top bit of the short, -32768. The low bit, which Win32 uses for toggled keys
  // such as Caps Lock, stays 0.
  return gKeyDown[virtualKey & 0xFF] ? static_cast<short>(-0x8000) : static_cast<short>(0);
}

void SetKeyStateForTest(int virtualKey, bool down) { gKeyDown[virtualKey & 0xFF] = down; }

}  // namespace plat
