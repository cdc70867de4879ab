#pragma once
// The input devices the game was written for: a system keyboard (256 bytes of
// key state by scan code), a system mouse and game controllers with axes, a
// point-of-view hat and button bytes, each acquired before it can be read.
// Here they are read from SDL: the keyboard by physical key (SDL scancodes
// mapped to the scan codes below), joysticks through SDL's joystick API.
// A keyboard's read gives every key pressed since the last read as held, so
// that no tap is lost between two slow frames.
#include <cstdint>

#include "platform/os/Handle.h"

namespace plat {

constexpr int DI_OK = 0;
constexpr int DI_NOEFFECT = 1;
constexpr int DIERR_INPUTLOST = static_cast<int>(0x8007001Eu);
constexpr int DIERR_NOTACQUIRED = static_cast<int>(0x8007000Cu);
constexpr int DIERR_OTHERAPPHASPRIO = static_cast<int>(0x80070005u);
constexpr int DIERR_INVALIDPARAM = static_cast<int>(0x80070057u);
constexpr int DIERR_DEVICENOTREG = static_cast<int>(0x80040154u);
constexpr int DIERR_UNPLUGGED = static_cast<int>(0x80040209u);
constexpr int DIERR_GENERIC = static_cast<int>(0x80004005u);

constexpr uint32_t DISCL_EXCLUSIVE = 1;
constexpr uint32_t DISCL_NONEXCLUSIVE = 2;
constexpr uint32_t DISCL_FOREGROUND = 4;
constexpr uint32_t DISCL_BACKGROUND = 8;
constexpr uint32_t DISCL_NOWINKEY = 16;

constexpr uint32_t DI8DEVCLASS_GAMECTRL = 4;
constexpr uint32_t DIEDFL_ATTACHEDONLY = 1;

// Scan codes of the keys the game reads.
constexpr uint8_t DIK_Q = 0x10, DIK_W = 0x11, DIK_A = 0x1E, DIK_S = 0x1F, DIK_D = 0x20;
constexpr uint8_t DIK_Z = 0x2C, DIK_X = 0x2D, DIK_C = 0x2E, DIK_SPACE = 0x39;
constexpr uint8_t DIK_NUMPAD8 = 0x48, DIK_NUMPAD4 = 0x4B, DIK_NUMPAD6 = 0x4D, DIK_NUMPAD2 = 0x50;
constexpr uint8_t DIK_NUMPADENTER = 0x9C;
constexpr uint8_t DIK_UP = 0xC8, DIK_LEFT = 0xCB, DIK_RIGHT = 0xCD, DIK_DOWN = 0xD0;

enum class DeviceKind { Keyboard, Mouse, Joystick };

// Mouse state, 20 bytes: movement since the last read and button bytes.
struct MouseState {
  int32_t x = 0, y = 0, z = 0;
  uint8_t buttons[8] = {};
};
static_assert(sizeof(MouseState) == 20);

// Joystick state, 272 bytes: axes in the range set on the device, four hats in
// hundredths of a degree (0xFFFFFFFF centred), 128 button bytes (0x80 held),
// then velocity, acceleration and force blocks that no stick here reports.
struct JoyState {
  int32_t x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0;
  int32_t slider[2] = {};
  uint32_t pov[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  uint8_t buttons[128] = {};
  int32_t unused[24] = {};
};
static_assert(sizeof(JoyState) == 272);

// Device capabilities, 44 bytes.
struct DevCaps {
  uint32_t size = 44;
  uint32_t flags = 0, devType = 0, axes = 0, buttons = 0, povs = 0;
  uint32_t ffSamplePeriod = 0, ffMinTimeResolution = 0, firmwareRevision = 0, hardwareRevision = 0, ffDriverVersion = 0;
};
static_assert(sizeof(DevCaps) == 44);

// One attached game controller, as the enumeration reports it. The instance
// number stays the same while the controller is plugged in; one plugged in
// again gets a new one.
struct DeviceInstance {
  int sdlIndex = -1;
  int instanceId = -1;
  char name[64] = {};
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual DeviceKind Kind() const = 0;
  // The state layout matching the kind (keyboard 256, mouse 20, joystick 272).
  virtual int SetDataFormat(DeviceKind format) = 0;
  virtual int SetCooperativeLevel(HWND window, uint32_t flags) = 0;
  virtual int GetCapabilities(DevCaps* caps) = 0;
  // Range of every absolute axis (the default is 0..65535).
  virtual int SetAxisRange(int32_t minimum, int32_t maximum) = 0;
  virtual int SetAxisModeAbsolute() = 0;
  // A joystick that has been unplugged cannot be acquired: DIERR_UNPLUGGED.
  virtual int Acquire() = 0;
  virtual int Unacquire() = 0;
  virtual int Poll() = 0;
  virtual int GetDeviceState(uint32_t size, void* state) = 0;
};

class DirectInput {
 public:
  virtual ~DirectInput() = default;
  // Keyboard and mouse take no instance; a joystick needs one from EnumDevices.
  virtual int CreateDevice(DeviceKind kind, const DeviceInstance* instance, InputDevice** device) = 0;
  // Calls back once per attached game controller until the callback returns false.
  virtual int EnumDevices(uint32_t deviceClass, bool (*callback)(const DeviceInstance*, void*), void* ref,
                          uint32_t flags) = 0;
};

// Starts SDL's joystick and event subsystems and begins following key events.
int DirectInput8Create(DirectInput** input);

// The window layer tells input whether the game's window is in the foreground.
// Devices with the foreground cooperative level lose acquisition when it goes
// to the background and cannot be acquired again until it returns. Defaults
// to foreground.
void SetInputForeground(bool foreground);
bool InputForeground();

// Counts game controllers plugged in or unplugged since the start: a change
// means the attached controllers are worth enumerating again.
uint32_t GameControllerChanges();

// Cursor position in the client area of the window that has the mouse.
void GetCursorClientPosition(HWND window, int& x, int& y);

// Scan code for an SDL scancode, 0 when the game has none for that key.
uint8_t ScanCodeFromSdl(int sdlScancode);

// Tests only. Key events as SDL would deliver them (by SDL's key name, e.g.
// "Left", "Keypad 6", "Keypad Enter"); false when the name is unknown.
bool InjectKeyEvent(const char* sdlKeyName, bool down);
// A virtual joystick attached to SDL (6 axes, 16 buttons, one hat); returns
// its handle or -1.
int AttachVirtualJoystick();
void DetachVirtualJoystick(int handle);
void SetVirtualJoystickAxis(int handle, int axis, int16_t value);
void SetVirtualJoystickButton(int handle, int button, bool down);
// Hat by direction bits: 1 up, 2 right, 4 down, 8 left (0 centred).
void SetVirtualJoystickHat(int handle, uint8_t bits);
// The next creation of this kind of device fails (once).
void FailNextInputDeviceCreation(DeviceKind kind);

}  // namespace plat
