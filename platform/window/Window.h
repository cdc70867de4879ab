#pragma once
// The game's one window, over SDL. Window events reach the game's window
// procedure as the messages of Messages.h, through the usual pump: PeekMessage
// and GetMessage read them (translating pending SDL events first) and
// DispatchMessage hands them to the procedure.
#include <string>

#include "platform/window/Messages.h"

namespace plat {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr uint32_t CS_VREDRAW = 0x0001;
inline constexpr uint32_t CS_HREDRAW = 0x0002;
inline constexpr uint32_t WS_POPUP = 0x80000000u;
inline constexpr uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;

struct WNDCLASSEX {
  uint32_t style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  int icon = 0;  // resource number; the window shows the default icon
  std::string lpszClassName;
};

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// SM_ numbers of GetSystemMetrics. The window manager draws the frame here,
// so the frame and caption metrics are 0.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYFIXEDFRAME = 8;

bool RegisterClassEx(const WNDCLASSEX& windowClass);
// A window of the registered class, hidden until ShowWindow; the rectangle is
// the client area. Null when the window cannot be created (VideoSystemError
// says why). Without a display that shows it, no window is made: SDL's
// off-screen drivers are used only when SDL_VIDEODRIVER names them.
HWND CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& title, uint32_t style, int x,
                    int y, int width, int height);
// Why the display or the last window could not be had, in a few plain
// words; empty when nothing failed.
const std::string& VideoSystemError();
// Sends WM_DESTROY and closes the window.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool AdjustWindowRect(RECT* rect, uint32_t style, bool menu);
int GetSystemMetrics(int index);
bool ShowWindow(HWND window, int showCommand);
bool UpdateWindow(HWND window);
bool SetWindowPos(HWND window, bool topMost, int x, int y, int width, int height, bool move, bool size);
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
// The client area as the display server has it: a full-screen request that
// nothing carried out leaves the window's own size.
void GetClientSize(HWND window, int& width, int& height);
// The cursor is shown or hidden, not counted.
int ShowCursor(bool show);
bool CursorShown();

// Negative while the virtual key is held down, as the pump last saw it; 0
// otherwise. Losing the focus lets every key go.
short GetKeyState(int virtualKey);

// Message pump.
bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// Waits for a message; 0 for WM_QUIT, 1 otherwise.
int GetMessage(MSG* msg, HWND window, UINT first, UINT last);
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Runs the procedure at once, before returning.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks the window to close the way its close box does: a WM_CLOSE arrives
// through the pump.
bool RequestClose(HWND window);

// The window counts as in the foreground unless it is minimised, or lost the
// focus after having had it: with no window manager (a test display) it may
// never get the focus at all, and must still run.
bool IsForeground(HWND window);

// Tests only: forget queued messages between windows.
void ClearMessageQueueForTest();
// Tests only: hold or release a virtual key without a window.
void SetKeyStateForTest(int virtualKey, bool down);

}  // namespace plat
