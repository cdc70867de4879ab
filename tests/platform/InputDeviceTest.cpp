/*
 * Checks the platform's DirectInput-style devices against SDL input made by the tests themselves:
 * injected key events and a virtual joystick. The fixture creates the DirectInput object and hands
 * out keyboards that are set up but not yet acquired, so each test controls when acquisition
 * happens. The tests then follow the cycle a game would: acquire, poll where the device needs it,
 * read the state, and lose and regain the foreground. The foreground flag is shared by the tests,
 * so the fixture sets it before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/InputDevice.h"

using namespace plat;

namespace {

struct InputFixture : ::testing::Test {
  DirectInput* input = nullptr;
  void SetUp() override {
    SetInputForeground(true);
    ASSERT_EQ(DirectInput8Create(&input), DI_OK);
  }
  // Runs even when an ASSERT ends the test early, so a test that stops in the background does not
  // leave the next one there. The devices are locals of the test body and are gone before input is
  // deleted.
  void TearDown() override {
    delete input;
    SetInputForeground(true);
  }
  std::unique_ptr<InputDevice> Keyboard(uint32_t flags = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND) {
    InputDevice* d = nullptr;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_EQ(input->CreateDevice(DeviceKind::Keyboard, nullptr, &d), DI_OK);
    EXPECT_EQ(d->SetDataFormat(DeviceKind::Keyboard), DI_OK);
    EXPECT_EQ(d->SetCooperativeLevel(nullptr, flags), DI_OK);
    return std::unique_ptr<InputDevice>(d);
  }
};

// Copies the first device into the DeviceInstance that ref points to; returning false ends the
// enumeration there.
bool FirstStick(const DeviceInstance* d, void* ref) {
  *static_cast<DeviceInstance*>(ref) = *d;
  return false;
}

}  // namespace

TEST_F(InputFixture, PhysicalKeysMapToScanCodes) {
  auto kb = Keyboard();
  ASSERT_EQ(kb->Acquire(), DI_OK);
  struct Case {
    const char* sdlName;
    uint8_t code;
  } cases[] = {
      {"Up", DIK_UP},
      {"Down", DIK_DOWN},
      {"Left", DIK_LEFT},
      {"Right", DIK_RIGHT},
      {"Keypad 8", DIK_NUMPAD8},
      {"Keypad 2", DIK_NUMPAD2},
      {"Keypad 4", DIK_NUMPAD4},
      {"Keypad 6", DIK_NUMPAD6},
      {"Z", DIK_Z},
      {"X", DIK_X},
      {"C", DIK_C},
      {"A", DIK_A},
      {"S", DIK_S},
      {"D", DIK_D},
      {"Q", DIK_Q},
      {"W", DIK_W},
      {"Space", DIK_SPACE},
      {"Keypad Enter", DIK_NUMPADENTER},
      {"Escape", 0x01},
      {"Return", 0x1C},
  };
  for (const Case& c : cases) {
    uint8_t keys[256];
    ASSERT_TRUE(InjectKeyEvent(c.sdlName, true)) << c.sdlName;
    ASSERT_EQ(kb->GetDeviceState(256, keys), DI_OK);
    EXPECT_EQ(keys[c.code], 0x80) << c.sdlName;
    int held = 0;
    // Counting the held bytes catches a key that also sets a second code, such as Up setting the
    // keypad's 8 as well. The release further down keeps the count at 1 for the next key.
    for (uint8_t k : keys) held += k != 0;
    EXPECT_EQ(held, 1) << c.sdlName;
    ASSERT_TRUE(InjectKeyEvent(c.sdlName, false));
    ASSERT_EQ(kb->GetDeviceState(256, keys), DI_OK);
    EXPECT_EQ(keys[c.code], 0) << c.sdlName;
  }
}

// Between two reads (two frames) a key may go down and up again, or up and
// down: each read gives what a frame must see for the press to count. "d"
// and "u" are the key's events, a digit a read and whether Z reads as held.
TEST_F(InputFixture, NoPressIsLostBetweenTwoReads) {
  struct Case {
    const char* what;
    const char* steps;
  } cases[] = {
      {"held across reads", "0d1u0"},
      {"a tap between two reads reads as held once", "0du10"},
      {"two taps between two reads: one press", "0dudu10"},
      {"let go and pressed again while it read as held: up once, then held", "d1ud01u0"},
      {"let go and pressed again, then let go", "d1udu010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new keyboard for each case keeps one case's presses out of the next.
    auto kb = Keyboard();
    ASSERT_EQ(kb->Acquire(), DI_OK);
    int read = 0;
    // In "d1ud01u0" the key goes down and reads held; it is let go and pressed again before the
    // next read, which must show it up once so that the second press is seen; the read after shows
    // it held, and the last, after the release, up.
    for (const char* step = c.steps; *step != '\0'; ++step) {
      if (*step == 'd' || *step == 'u') {
        ASSERT_TRUE(InjectKeyEvent("Z", *step == 'd'));
        continue;
      }
      uint8_t keys[256];
      ASSERT_EQ(kb->GetDeviceState(256, keys), DI_OK);
      EXPECT_EQ(keys[DIK_Z], *step == '1' ? 0x80 : 0) << "read " << read;
      ++read;
    }
    // A keyboard made later knows nothing of the presses before it.
    ASSERT_TRUE(InjectKeyEvent("Z", true));
    ASSERT_TRUE(InjectKeyEvent("Z", false));
    auto later = Keyboard();
    ASSERT_EQ(later->Acquire(), DI_OK);
    uint8_t keys[256];
    ASSERT_EQ(later->GetDeviceState(256, keys), DI_OK);
    EXPECT_EQ(keys[DIK_Z], 0);
  }
}

TEST_F(InputFixture, ForegroundDevicesLoseAcquisitionInTheBackground) {
  auto kb = Keyboard();
  InputDevice* m = nullptr;
  ASSERT_EQ(input->CreateDevice(DeviceKind::Mouse, nullptr, &m), DI_OK);
  std::unique_ptr<InputDevice> mouse(m);
  uint8_t keys[256];
  MouseState ms;
  EXPECT_EQ(kb->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
  EXPECT_LT(mouse->Acquire(), 0);  // no data format yet
  ASSERT_EQ(mouse->SetDataFormat(DeviceKind::Mouse), DI_OK);
  ASSERT_EQ(mouse->Acquire(), DI_OK);
  ASSERT_EQ(kb->Acquire(), DI_OK);
  EXPECT_EQ(kb->GetDeviceState(256, keys), DI_OK);

  SetInputForeground(false);
  // The first read after the loss reports it and ends the acquisition, so the second finds the
  // keyboard not acquired. Swapping the two expectations would fail.
  EXPECT_EQ(kb->GetDeviceState(256, keys), DIERR_INPUTLOST);
  EXPECT_EQ(kb->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
  EXPECT_LT(kb->Acquire(), 0);
  EXPECT_EQ(mouse->GetDeviceState(sizeof ms, &ms), DI_OK);  // the mouse has no foreground level

  SetInputForeground(true);
  // The loss ended the acquisition, so the keyboard is acquired again before it is read.
  EXPECT_EQ(kb->Acquire(), DI_OK);
  EXPECT_EQ(kb->GetDeviceState(256, keys), DI_OK);
  EXPECT_EQ(kb->GetDeviceState(255, keys), DIERR_INVALIDPARAM);
}

TEST_F(InputFixture, VirtualJoystickAxesHatAndButtons) {
  const int handle = AttachVirtualJoystick();
  ASSERT_GE(handle, 0) << "SDL has no virtual joystick support";
  DeviceInstance instance;
  input->EnumDevices(DI8DEVCLASS_GAMECTRL, &FirstStick, &instance, DIEDFL_ATTACHEDONLY);
  ASSERT_GE(instance.sdlIndex, 0);
  InputDevice* d = nullptr;
  ASSERT_EQ(input->CreateDevice(DeviceKind::Joystick, &instance, &d), DI_OK);
  std::unique_ptr<InputDevice> stick(d);
  DevCaps caps;
  ASSERT_EQ(stick->GetCapabilities(&caps), DI_OK);
  EXPECT_EQ(caps.axes, 6u);
  EXPECT_EQ(caps.buttons, 16u);
  EXPECT_EQ(caps.povs, 1u);
  ASSERT_EQ(stick->SetDataFormat(DeviceKind::Joystick), DI_OK);
  ASSERT_EQ(stick->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  ASSERT_EQ(stick->SetAxisRange(-1024, 1024), DI_OK);
  ASSERT_EQ(stick->Acquire(), DI_OK);

  struct AxisCase {
    int16_t sdl;
    int32_t scaled;
  } axes[] = {{-32768, -1024}, {0, 0}, {32767, 1024}, {-1, 0}, {16384, 512}, {16416, 513}, {-16417, -513}};
  // The results are cut towards zero: 16416 scales to just over 513 and gives 513, and -1 gives 0,
  // where rounding down would give -1.
  for (const AxisCase& a : axes) {
    SetVirtualJoystickAxis(handle, 0, a.sdl);
    // The y axis gets the mirrored value. The extra -1 keeps it within 16 bits: -32768 becomes
    // 32767, where plain negation would give 32768.
    SetVirtualJoystickAxis(handle, 1, static_cast<int16_t>(-a.sdl - 1));
    ASSERT_EQ(stick->Poll(), DI_OK);
    JoyState s;
    ASSERT_EQ(stick->GetDeviceState(sizeof s, &s), DI_OK);
    EXPECT_EQ(s.x, a.scaled) << a.sdl;
    EXPECT_EQ(s.y, -a.scaled) << a.sdl;
  }

  struct HatCase {
    uint8_t bits;
    uint32_t pov;
  } hats[] = {{0, 0xFFFFFFFFu}, {1, 0},      {3, 4500},  {2, 9000}, {6, 13500},
              {4, 18000},       {12, 22500}, {8, 27000}, {9, 31500}};
  // The hat's bits are SDL's up 1, right 2, down 4 and left 8, and the result is in hundredths of
  // a degree clockwise from up: 3 is up and right, so 4500. Button 4 follows the up bit, so it is
  // seen both pressed and let go, while button 3 must stay untouched.
  for (const HatCase& h : hats) {
    SetVirtualJoystickHat(handle, h.bits);
    SetVirtualJoystickButton(handle, 4, h.bits & 1);
    ASSERT_EQ(stick->Poll(), DI_OK);
    JoyState s;
    ASSERT_EQ(stick->GetDeviceState(sizeof s, &s), DI_OK);
    EXPECT_EQ(s.pov[0], h.pov) << int(h.bits);
    EXPECT_EQ(s.buttons[4], (h.bits & 1) ? 0x80 : 0) << int(h.bits);
    EXPECT_EQ(s.buttons[3], 0);
  }

  SetInputForeground(false);
  // For the joystick the loss is already reported by Poll, before any state is read.
  EXPECT_EQ(stick->Poll(), DIERR_INPUTLOST);
  SetInputForeground(true);
  // The device is released before the joystick it reads from is detached; left to the end of the
  // scope, it would outlive it.
  stick.reset();
  DetachVirtualJoystick(handle);
}
