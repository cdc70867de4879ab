#pragma once
// The game's window and its window procedure, which turns window events into
// the game's few requests (pause, fast-forward, screen-mode switch) and
// creates the device when the application sends it WM_USER+1.
#include <string>

#include "platform/window/Window.h"

namespace zet {

inline constexpr plat::UINT WM_ZET_INITDEVICE = plat::WM_USER + 1;

class CzetWindow {
 public:
  // Registers the class, creates the window centred on the screen with the
  // given client size, logs its size. False when it cannot be created.
  bool Create(HINSTANCE instance, const std::string& title, int width, int height);
  // Switches desktop composition off where the system has it; there is no
  // composition library to load here.
  void SetComposition();
  ~CzetWindow();

  HWND handle = nullptr;
  plat::WNDCLASSEX windowClass;
  int32_t created = 0;
};

plat::LRESULT WindowProc(HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace zet
