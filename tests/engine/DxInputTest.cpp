#include <gtest/gtest.h>

#include <string>

#include "engine/input/DxInput.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"

using namespace zet;
using testing_support::ReadText;
using testing_support::ScopedProgramFolder;

namespace {

// Directions and buttons of one input set as a compact string: "U D L R 0..8".
std::string Held(const CzetDxInput& in, int set) {
  std::string s;
  if (in.up[set]) s += "U";
  if (in.down[set]) s += "D";
  if (in.left[set]) s += "L";
  if (in.right[set]) s += "R";
  for (int b = 0; b < 9; ++b)
    if (in.button[b][set]) s += static_cast<char>('0' + b);
  return s;
}

}  // namespace

TEST(InputMapping, KeyboardEitherKeyOfAPairCounts) {
  struct Case {
    std::vector<uint8_t> keys;
    const char* held;
  } cases[] = {
      {{0xC8}, "U"}, {{0x48}, "U"}, {{0xD0}, "D"},        {{0x50}, "D"}, {{0xCB}, "L"},      {{0x4B}, "L"},
      {{0xCD}, "R"}, {{0x4D}, "R"}, {{0xCB, 0x4D}, "LR"},  // left arrow and keypad 6 together
      {{0x2C}, "0"}, {{0x2D}, "1"}, {{0x2E}, "2"},        {{0x1E}, "3"}, {{0x1F}, "4"},      {{0x20}, "5"},
      {{0x10}, "6"}, {{0x11}, "7"}, {{0x39}, "8"},        {{0x9C}, "8"}, {{0x1C, 0x01}, ""},  // Return and Esc are not
                                                                                              // play keys
  };
  for (const Case& c : cases) {
    CzetDxInput in;
    uint8_t keys[256] = {};
    for (uint8_t k : c.keys) keys[k] = 0x80;
    in.ApplyKeyboard(keys, 0);
    EXPECT_EQ(Held(in, 0), c.held) << int(c.keys[0]);
    EXPECT_EQ(Held(in, 1), "");
  }
  // Only bit 7 means held.
  CzetDxInput in;
  uint8_t keys[256] = {};
  keys[0x2C] = 0x7F;
  in.ApplyKeyboard(keys, 0);
  EXPECT_EQ(Held(in, 0), "");
}

TEST(InputMapping, JoystickAxesHatAndButtons) {
  struct Case {
    int x, y;
    uint32_t pov;
    int button, buttonByte;
    const char* held;
  } cases[] = {
      {0, 0, 0xFFFFFFFFu, 0, 0, ""},
      {512, 512, 0xFFFFFFFFu, 0, 0, ""},  // exactly 512 sets nothing
      {-512, -512, 0xFFFFFFFFu, 0, 0, ""},
      {513, 0, 0xFFFFFFFFu, 0, 0, "R"},
      {-513, 0, 0xFFFFFFFFu, 0, 0, "L"},
      {0, 513, 0xFFFFFFFFu, 0, 0, "D"},
      {0, -513, 0xFFFFFFFFu, 0, 0, "U"},
      {0, 0, 0, 0, 0, "U"},
      {0, 0, 4500, 0, 0, "UR"},
      {0, 0, 9000, 0, 0, "R"},
      {0, 0, 13500, 0, 0, "DR"},
      {0, 0, 18000, 0, 0, "D"},
      {0, 0, 22500, 0, 0, "DL"},
      {0, 0, 27000, 0, 0, "L"},
      {0, 0, 31500, 0, 0, "UL"},
      {0, 0, 4501, 0, 0, ""},  // anything else is centred
      {0, 0, 36000, 0, 0, ""},
      {0, 0, 0xFFFFFFFFu, 3, 65, "3"},  // above 64 is held
      {0, 0, 0xFFFFFFFFu, 3, 64, ""},
      {0, 0, 0xFFFFFFFFu, 8, 0x80, "8"},
      {0, 0, 0xFFFFFFFFu, 9, 0x80, ""},  // only buttons 0 to 8 count
  };
  for (const Case& c : cases) {
    CzetDxInput in;
    plat::JoyState s;
    s.x = c.x;
    s.y = c.y;
    s.pov[0] = c.pov;
    s.buttons[c.button] = static_cast<uint8_t>(c.buttonByte);
    in.ApplyJoystick(s, 1);
    EXPECT_EQ(Held(in, 1), c.held) << c.x << "," << c.y << " pov " << c.pov << " b" << c.button;
    EXPECT_EQ(Held(in, 0), "");
  }
}

TEST(InputDevices, CreationLogsAndKeysDriveTheButtons) {
  ScopedProgramFolder folder;
  plat::SetInputForeground(true);
  {
    CzetDxInput in;
    ASSERT_EQ(in.CreateDevices(nullptr, &in, nullptr), 1);
    const std::string log = ReadText(folder.program() + "zetlog.txt");
    EXPECT_NE(log.find("CreateDevice\tMouse\tSuccessful;\n"), std::string::npos) << log;
    EXPECT_NE(log.find("CreateDevice\tKeyboard\tSuccessful;\n"), std::string::npos) << log;
    EXPECT_EQ(in.mouseEnabled, 1);
    EXPECT_EQ(in.keyboardEnabled, 1);

    ASSERT_TRUE(plat::InjectKeyEvent("Left", true));
    ASSERT_TRUE(plat::InjectKeyEvent("Keypad 6", true));
    ASSERT_TRUE(plat::InjectKeyEvent("X", true));
    ASSERT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "LR1");
    plat::InjectKeyEvent("Left", false);
    plat::InjectKeyEvent("Keypad 6", false);
    plat::InjectKeyEvent("X", false);
    ASSERT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "");

    // A keyboard that cannot be acquired makes the frame be skipped; on
    // return the first frame has no keys.
    plat::InjectKeyEvent("Z", true);
    plat::SetInputForeground(false);
    EXPECT_EQ(in.Poll(nullptr), 0);
    EXPECT_EQ(in.Poll(nullptr), 0);
    plat::SetInputForeground(true);
    EXPECT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "");
    EXPECT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "0");
    plat::InjectKeyEvent("Z", false);
  }
}

TEST(InputDevices, FailedMouseOrKeyboardIsLoggedAndReported) {
  struct Case {
    plat::DeviceKind kind;
    const char* line;
    const char* absent;
  } cases[] = {
      {plat::DeviceKind::Mouse, "CreateDevice\tMouse\tFailed;\n", "CreateDevice\tKeyboard"},
      {plat::DeviceKind::Keyboard, "CreateDevice\tKeyboard\tFailed;\n", "CreateDevice\tKeyboard\tSuccessful;"},
  };
  for (const Case& c : cases) {
    ScopedProgramFolder folder;
    CzetDxInput in;
    plat::FailNextInputDeviceCreation(c.kind);
    EXPECT_EQ(in.CreateDevices(nullptr, &in, nullptr), 0);
    const std::string log = ReadText(folder.program() + "zetlog.txt");
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_EQ(log.find(c.absent), std::string::npos) << log;
    EXPECT_EQ(in.Poll(nullptr), 1);  // whatever exists is still polled
  }
}

TEST(InputDevices, TwoVirtualSticksFeedTheTwoInputSets) {
  ScopedProgramFolder folder;
  plat::SetInputForeground(true);
  const int a = plat::AttachVirtualJoystick();
  const int b = plat::AttachVirtualJoystick();
  const int c = plat::AttachVirtualJoystick();  // a third is not opened
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  {
    CzetDxInput in;
    ASSERT_EQ(in.CreateDevices(nullptr, &in, nullptr), 1);
    EXPECT_EQ(in.joystickCount, 2);
    EXPECT_EQ(in.joystickEnabled[0], 1);
    EXPECT_EQ(in.joystickEnabled[1], 1);
    EXPECT_EQ(in.joystickCaps[0].buttons, 16u);

    plat::SetVirtualJoystickAxis(a, 1, -32768);  // up
    plat::SetVirtualJoystickButton(a, 2, true);
    plat::SetVirtualJoystickHat(b, 2);  // right
    plat::SetVirtualJoystickButton(b, 8, true);
    plat::SetVirtualJoystickAxis(c, 0, 32767);  // not read
    ASSERT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "U2");
    EXPECT_EQ(Held(in, 1), "R8");

    plat::SetVirtualJoystickAxis(a, 1, 16384);  // exactly 512: nothing
    plat::SetVirtualJoystickButton(a, 2, false);
    plat::SetVirtualJoystickHat(b, 0);
    plat::SetVirtualJoystickButton(b, 8, false);
    ASSERT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "");
    EXPECT_EQ(Held(in, 1), "");
  }
  plat::DetachVirtualJoystick(c);
  plat::DetachVirtualJoystick(b);
  plat::DetachVirtualJoystick(a);
}

// Unplugging a stick used to skip every frame from then on: acquiring it
// "succeeded", reading it failed again. Now it is dropped after at most one
// skipped frame, the other stick moves up to drive play, and a stick plugged
// in again is picked up.
TEST(InputDevices, AnUnpluggedStickIsDroppedAndPlayGoesOn) {
  ScopedProgramFolder folder;
  plat::SetInputForeground(true);
  const int a = plat::AttachVirtualJoystick();
  const int b = plat::AttachVirtualJoystick();
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  int c = -1;
  {
    CzetDxInput in;
    ASSERT_EQ(in.CreateDevices(nullptr, &in, nullptr), 1);
    ASSERT_EQ(in.joystickCount, 2);
    ASSERT_EQ(in.Poll(nullptr), 1);

    plat::SetVirtualJoystickButton(b, 3, true);
    plat::DetachVirtualJoystick(a);
    int read = 0;
    for (int frame = 0; frame < 10; ++frame) read += in.Poll(nullptr);
    EXPECT_GE(read, 9) << "one frame may be skipped, no more";
    EXPECT_EQ(in.joystickCount, 1);
    ASSERT_TRUE(plat::InjectKeyEvent("X", true));
    ASSERT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "13") << "the keyboard and the remaining stick drive play";
    EXPECT_EQ(Held(in, 1), "");
    plat::InjectKeyEvent("X", false);
    const std::string log = ReadText(folder.program() + "zetlog.txt");
    const std::string line = "ReleaseDevice\tJoystick 1\tUnplugged;\n";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "logged once";

    c = plat::AttachVirtualJoystick();
    ASSERT_GE(c, 0);
    plat::SetVirtualJoystickAxis(c, 0, 32767);
    ASSERT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(in.joystickCount, 2);
    EXPECT_EQ(in.Poll(nullptr), 1);
    EXPECT_EQ(Held(in, 0), "3");
    EXPECT_EQ(Held(in, 1), "R");

    // Both gone: the keyboard alone.
    plat::DetachVirtualJoystick(b);
    plat::DetachVirtualJoystick(c);
    read = 0;
    for (int frame = 0; frame < 10; ++frame) read += in.Poll(nullptr);
    EXPECT_GE(read, 8);
    EXPECT_EQ(in.joystickCount, 0);
    EXPECT_EQ(in.Poll(nullptr), 1);
  }
  plat::DetachVirtualJoystick(c);
  plat::DetachVirtualJoystick(b);
  plat::DetachVirtualJoystick(a);
}
