#pragma once
// Keyboard, mouse and up to two joysticks, read once per frame into logical
// buttons: four directions and nine buttons for each of two input sets.
#include <cstdint>

#include "platform/input/InputDevice.h"
#include "platform/os/Handle.h"

namespace zet {

// The keyboard keys of buttons 0 to 7, read by their place on the keyboard;
// button 8 is Space or keypad Enter. Names as on a US keyboard.
inline constexpr uint8_t kButtonKeys[8] = {plat::DIK_Z, plat::DIK_X, plat::DIK_C, plat::DIK_A,
                                           plat::DIK_S, plat::DIK_D, plat::DIK_Q, plat::DIK_W};
inline constexpr const char* kButtonKeyNames[9] = {"Z", "X", "C", "A", "S", "D", "Q", "W", "SPACE"};

class CzetDxInput {
 public:
  CzetDxInput();
  ~CzetDxInput();
  CzetDxInput(const CzetDxInput&) = delete;
  CzetDxInput& operator=(const CzetDxInput&) = delete;

  // 1 when the mouse and keyboard exist (joysticks are optional), else 0.
  int CreateDevices(HWND window, CzetDxInput* input, HINSTANCE instance);
  // 1 when this frame's input was read, 0 when the frame must be skipped. A
  // joystick found unplugged is dropped (play goes on with the keyboard and
  // the other stick, which becomes the first); a joystick plugged in while a
  // place is free is opened.
  int Poll(HWND window);

  // A 256-byte key state into input set `set` (a key is held when bit 7 is set;
  // either key of a pair counts).
  void ApplyKeyboard(const uint8_t* keys, int set);
  // A joystick state (axes -1024..1024) into input set `set`.
  void ApplyJoystick(const plat::JoyState& state, int set);
  void ApplyMouse(const plat::MouseState& state, int set);
  void ClearStates();

  int joystickCount = 0;
  int mouseSet = 0;
  int keyboardSet = 0;
  int joystickSet[2] = {0, 1};
  int mouseEnabled = 0;
  int keyboardEnabled = 0;
  int joystickEnabled[2] = {0, 0};
  plat::DevCaps joystickCaps[2];
  // Mouse movement and buttons count as directions and buttons only when set;
  // nothing in the game sets it.
  int readMouseState = 0;
  // Per input set, 1 while held this frame.
  int left[2] = {}, right[2] = {}, up[2] = {}, down[2] = {};
  int button[9][2] = {};
  // Previous cursor position minus the current one, and the current one.
  int cursorMoveX = 0, cursorMoveY = 0;
  int cursorX = 0, cursorY = 0;

 private:
  friend bool EnumJoystickCallback(const plat::DeviceInstance*, void*);
  void SetupJoystick(int index, HWND window);
  void ReleaseDevices();
  void DropJoystick(int index);
  void OpenNewJoysticks(HWND window);

  // The controller each open joystick is (its instance number), so that a
  // new enumeration opens only the ones not open yet.
  int joystickInstance_[2] = {-1, -1};
  // Controller changes seen when the sticks were last enumerated.
  uint32_t controllerChanges_ = 0;
};

// Whether a Ctrl key is held right now, read from the keyboard state rather
// than from this frame's input sets.
bool CtrlHeld();

}  // namespace zet
