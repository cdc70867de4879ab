#include "engine/app/Window.h"

#include "engine/app/Application.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "engine/files/Log.h"

namespace zet {

using namespace plat;

bool CzetWindow::Create(HINSTANCE instance, const std::string& title, int width, int height) {
  StartLog();
  windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.icon = 111;
  windowClass.lpszClassName = "ORBALVENTE AppWindow";
  RegisterClassEx(windowClass);

  const uint32_t style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT rect;
  rect.left = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
  rect.top = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  AdjustWindowRect(&rect, style, false);
  handle = CreateWindowEx(0, windowClass.lpszClassName, title, style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top);
  if (handle == nullptr) return false;
  WriteLogF("CreateWindow\tWindowSize;\t%d x %d", width, height);
  created = 1;
  UpdateWindow(handle);
  return true;
}

void CzetWindow::SetComposition() {}

CzetWindow::~CzetWindow() {
  if (IsWindow(handle)) DestroyWindow(handle);
}

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CzetApplication* app = gApplication;
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) {
        gPauseRequest = 1;
      } else if (app != nullptr) {
        app->windowState = 1;
      }
      return 0;
    case WM_ACTIVATE:
      if (app != nullptr) {
        if (app->fullScreen == 1 && app->canvas && app->canvas->device) app->canvas->SetScreenMode(1);
        app->windowState = 1;
      }
      return 0;
    case WM_SETFOCUS:
      if (app != nullptr) app->windowState = 1;
      return 0;
    case WM_PAINT:
      return DefWindowProc(window, message, wParam, lParam);
    case WM_QUERYENDSESSION:
      gFastForward = 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_ACTIVATEAPP:
      if (LOWORD(wParam) == 0) {
        gPauseRequest = 1;
        ShowCursor(true);
      } else {
        ShowCursor(false);
      }
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_CONTROL:
          gFastForward = 1;
          break;
        case VK_ESCAPE:
          gPauseRequest = 1;
          break;
        case VK_F3:
          gPauseMenuHidden = gPauseMenuHidden == 0 ? 1 : 0;
          break;
        case VK_F4:
          if (app != nullptr) app->ToggleScreenMode();
          break;
        default:
          break;
      }
      return 0;
    case WM_KEYUP:
      gFastForward = 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Alt+Enter switches; every other system key, Alt+F4 included, does
      // nothing. (A window manager's Alt+F4 arrives as a close request.)
      if (wParam == VK_RETURN && app != nullptr) app->ToggleScreenMode();
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & SC_SCREENSAVE) == SC_SCREENSAVE || (wParam & SC_MONITORPOWER) == SC_MONITORPOWER) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
      ShowCursor(app == nullptr || app->fullScreen != 1);
      return 0;
    case WM_ENTERMENULOOP:
      gPauseRequest = 1;
      return 0;
    case WM_EXITMENULOOP:
      if (app != nullptr) app->windowState = 1;
      return 0;
    case WM_ZET_INITDEVICE:
      if (app != nullptr) app->InitDevice();
      return DefWindowProc(window, message, wParam, lParam);
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace zet
