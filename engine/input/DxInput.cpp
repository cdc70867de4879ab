#include "engine/input/DxInput.h"

#include "engine/files/Log.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace zet {

namespace {

// The devices are process-wide, as the enumeration callback needs them.
plat::DirectInput* gDirectInput = nullptr;
plat::InputDevice* gKeyboard = nullptr;
plat::InputDevice* gMouse = nullptr;
plat::InputDevice* gJoystick[2] = {nullptr, nullptr};
CzetDxInput* gInputForCallbacks = nullptr;

constexpr uint32_t kKeyboardCooperation = plat::DISCL_NONEXCLUSIVE | plat::DISCL_FOREGROUND | plat::DISCL_NOWINKEY;
constexpr uint32_t kJoystickCooperation = plat::DISCL_NONEXCLUSIVE | plat::DISCL_FOREGROUND;

template <typename T>
void ReleaseDevice(T*& device) {
  delete device;
  device = nullptr;
}

}  // namespace

bool EnumJoystickCallback(const plat::DeviceInstance* instance, void*) {
  CzetDxInput* self = gInputForCallbacks;
  if (!self || !gDirectInput || self->joystickCount >= 2) return false;
  for (int i = 0; i < self->joystickCount; ++i) {
    if (gJoystick[i] != nullptr && self->joystickInstance_[i] == instance->instanceId) return true;  // open already
  }
  plat::InputDevice* device = nullptr;
  if (gDirectInput->CreateDevice(plat::DeviceKind::Joystick, instance, &device) < 0 || !device) return true;
  const int n = self->joystickCount;
  self->joystickCaps[n] = plat::DevCaps{};
  if (device->GetCapabilities(&self->joystickCaps[n]) < 0) {
    delete device;
    return true;
  }
  gJoystick[n] = device;
  self->joystickInstance_[n] = instance->instanceId;
  ++self->joystickCount;
  return self->joystickCount < 2;
}

CzetDxInput::CzetDxInput() {
  StartLog();
  gInputForCallbacks = this;
}

CzetDxInput::~CzetDxInput() {
  ReleaseDevices();
  if (gInputForCallbacks == this) gInputForCallbacks = nullptr;
}

void CzetDxInput::ReleaseDevices() {
  ReleaseDevice(gJoystick[0]);
  ReleaseDevice(gJoystick[1]);
  ReleaseDevice(gKeyboard);
  ReleaseDevice(gMouse);
  ReleaseDevice(gDirectInput);
  joystickCount = 0;
  mouseEnabled = keyboardEnabled = 0;
  joystickEnabled[0] = joystickEnabled[1] = 0;
  joystickInstance_[0] = joystickInstance_[1] = -1;
}

int CzetDxInput::CreateDevices(HWND window, CzetDxInput* input, HINSTANCE) {
  // Made once per device creation; a second call starts from scratch rather
  // than leaking the first set of devices.
  ReleaseDevices();
  if (plat::DirectInput8Create(&gDirectInput) < 0) return 0;
  if (input) gInputForCallbacks = input;

  if (gDirectInput->CreateDevice(plat::DeviceKind::Mouse, nullptr, &gMouse) < 0 ||
      gMouse->SetDataFormat(plat::DeviceKind::Mouse) < 0) {
    WriteLog("CreateDevice\tMouse\tFailed;");
    return 0;
  }
  mouseEnabled = 1;
  WriteLog("CreateDevice\tMouse\tSuccessful;");

  if (gDirectInput->CreateDevice(plat::DeviceKind::Keyboard, nullptr, &gKeyboard) < 0 ||
      gKeyboard->SetDataFormat(plat::DeviceKind::Keyboard) < 0 ||
      gKeyboard->SetCooperativeLevel(window, kKeyboardCooperation) < 0) {
    WriteLog("CreateDevice\tKeyboard\tFailed;");
    return 0;
  }
  WriteLog("CreateDevice\tKeyboard\tSuccessful;");
  keyboardEnabled = 1;

  controllerChanges_ = plat::GameControllerChanges();
  gDirectInput->EnumDevices(plat::DI8DEVCLASS_GAMECTRL, &EnumJoystickCallback, this, plat::DIEDFL_ATTACHEDONLY);
  for (int i = 0; i < joystickCount; ++i) SetupJoystick(i, window);

  if (mouseEnabled) gMouse->Acquire();
  if (keyboardEnabled) gKeyboard->Acquire();
  for (int i = 0; i < 2; ++i)
    if (joystickEnabled[i]) gJoystick[i]->Acquire();
  return 1;
}

void CzetDxInput::SetupJoystick(int index, HWND window) {
  plat::InputDevice* j = gJoystick[index];
  if (!j) return;
  if (j->SetDataFormat(plat::DeviceKind::Joystick) < 0) return;
  if (j->SetCooperativeLevel(window, kJoystickCooperation) < 0) return;
  if (j->SetAxisRange(-1024, 1024) < 0) return;
  if (j->SetAxisModeAbsolute() < 0) return;
  joystickEnabled[index] = 1;
}

// A stick that is gone for good: acquiring it again can never succeed, and
// skipping every frame until it does would freeze the game. The other stick
// moves up, so that a remaining stick drives play.
void CzetDxInput::DropJoystick(int index) {
  WriteLogF("ReleaseDevice\tJoystick %d\tUnplugged;", index + 1);
  ReleaseDevice(gJoystick[index]);
  for (int i = index; i + 1 < 2; ++i) {
    gJoystick[i] = gJoystick[i + 1];
    joystickEnabled[i] = joystickEnabled[i + 1];
    joystickCaps[i] = joystickCaps[i + 1];
    joystickInstance_[i] = joystickInstance_[i + 1];
  }
  gJoystick[1] = nullptr;
  joystickEnabled[1] = 0;
  joystickCaps[1] = plat::DevCaps{};
  joystickInstance_[1] = -1;
  --joystickCount;
}

// Sticks plugged in since the last look fill the free places.
void CzetDxInput::OpenNewJoysticks(HWND window) {
  const uint32_t changes = plat::GameControllerChanges();
  if (changes == controllerChanges_ || !gDirectInput) return;
  controllerChanges_ = changes;
  const int before = joystickCount;
  if (before >= 2) return;
  gInputForCallbacks = this;
  gDirectInput->EnumDevices(plat::DI8DEVCLASS_GAMECTRL, &EnumJoystickCallback, this, plat::DIEDFL_ATTACHEDONLY);
  for (int i = before; i < joystickCount; ++i) {
    SetupJoystick(i, window);
    if (joystickEnabled[i]) gJoystick[i]->Acquire();
  }
}

void CzetDxInput::ClearStates() {
  for (int s = 0; s < 2; ++s) {
    left[s] = right[s] = up[s] = down[s] = 0;
    for (auto& b : button) b[s] = 0;
  }
}

void CzetDxInput::ApplyKeyboard(const uint8_t* keys, int set) {
  auto held = [keys](uint8_t code) { return (keys[code] & 0x80) != 0; };
  if (held(plat::DIK_UP) || held(plat::DIK_NUMPAD8)) up[set] = 1;
  if (held(plat::DIK_DOWN) || held(plat::DIK_NUMPAD2)) down[set] = 1;
  if (held(plat::DIK_LEFT) || held(plat::DIK_NUMPAD4)) left[set] = 1;
  if (held(plat::DIK_RIGHT) || held(plat::DIK_NUMPAD6)) right[set] = 1;
  for (int b = 0; b < 8; ++b)
    if (held(kButtonKeys[b])) button[b][set] = 1;
  if (held(plat::DIK_SPACE) || held(plat::DIK_NUMPADENTER)) button[8][set] = 1;
}

void CzetDxInput::ApplyJoystick(const plat::JoyState& state, int set) {
  if (state.y < -512) up[set] = 1;
  if (state.y > 512) down[set] = 1;
  if (state.x < -512) left[set] = 1;
  if (state.x > 512) right[set] = 1;
  switch (state.pov[0]) {
    case 0:
      up[set] = 1;
      break;
    case 4500:
      up[set] = 1;
      right[set] = 1;
      break;
    case 9000:
      right[set] = 1;
      break;
    case 13500:
      right[set] = 1;
      down[set] = 1;
      break;
    case 18000:
      down[set] = 1;
      break;
    case 22500:
      left[set] = 1;
      down[set] = 1;
      break;
    case 27000:
      left[set] = 1;
      break;
    case 31500:
      left[set] = 1;
      up[set] = 1;
      break;
    default:
      break;
  }
  for (int b = 0; b < 9; ++b)
    if (state.buttons[b] > 64) button[b][set] = 1;
}

void CzetDxInput::ApplyMouse(const plat::MouseState& state, int set) {
  if (state.x < -1) left[set] = 1;
  if (state.x > 1) right[set] = 1;
  if (state.y < -1) up[set] = 1;
  if (state.y > 1) down[set] = 1;
  for (int b = 0; b < 3; ++b)
    if (state.buttons[b] > 1) button[b][set] = 1;
}

int CzetDxInput::Poll(HWND window) {
  ClearStates();

  if (mouseEnabled && gMouse) {
    int x = 0, y = 0;
    plat::GetCursorClientPosition(window, x, y);
    cursorMoveX = cursorX - x;
    cursorMoveY = cursorY - y;
    cursorX = x;
    cursorY = y;
    if (readMouseState == 1) {
      plat::MouseState m;
      const int r = gMouse->GetDeviceState(sizeof m, &m);
      if (r >= 0)
        ApplyMouse(m, mouseSet);
      else if (r == plat::DIERR_INPUTLOST)
        gMouse->Acquire();
    }
  }

  if (keyboardEnabled && gKeyboard) {
    uint8_t keys[256];
    if (gKeyboard->GetDeviceState(sizeof keys, keys) < 0) {
      // Got it back: this frame simply has no keys.
      if (gKeyboard->Acquire() < 0) return 0;
    } else {
      ApplyKeyboard(keys, keyboardSet);
    }
  }

  OpenNewJoysticks(window);
  for (int i = 0; i < 2; ++i) {
    if (!joystickEnabled[i] || !gJoystick[i]) continue;
    const int p = gJoystick[i]->Poll();
    if (p == plat::DIERR_INPUTLOST || p == plat::DIERR_NOTACQUIRED) {
      if (gJoystick[i]->Acquire() != plat::DIERR_UNPLUGGED) return 0;
      DropJoystick(i--);
      continue;
    }
    plat::JoyState js;
    const int r = gJoystick[i]->GetDeviceState(sizeof js, &js);
    if (r == plat::DIERR_NOTACQUIRED) continue;
    if (r < 0) {
      if (gJoystick[i]->Acquire() != plat::DIERR_UNPLUGGED) return 0;
      DropJoystick(i--);
      continue;
    }
    ApplyJoystick(js, joystickSet[i]);
  }
  return 1;
}

bool CtrlHeld() { return plat::GetKeyState(static_cast<int>(plat::VK_CONTROL)) < 0; }

}  // namespace zet
