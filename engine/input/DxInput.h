#pragma once
// Keyboard, mouse and up to two joysticks, read once per frame.
#include "platform/window/Handle.h"

namespace zet {

class CzetDxInput {
 public:
  CzetDxInput();
  ~CzetDxInput();
  // 1 when the mouse and keyboard exist (joysticks are optional), else 0.
  int CreateDevices(HWND window, CzetDxInput* input, HINSTANCE instance);
  // 1 when this frame's input was read, 0 when the frame must be skipped.
  int Poll(HWND window);
};

}  // namespace zet
