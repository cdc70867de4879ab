// Fast-forward lasts from a Ctrl key-down to the next key-up of any key, so
// every key-up must reach the window procedure: the numeric keypad's keys
// and keys without a code of their own too.
#include "ShellFixture.h"
#include "platform/input/InputDevice.h"

namespace key_release_test {

using namespace plat;
using shell_test::ShellTest;

namespace {

void DispatchPending() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

TEST_F(ShellTest, ReleasingAnyKeyEndsFastForward) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  for (const char* key :
       {"Keypad 4", "Keypad 8", "Keypad 0", "Keypad +", "Keypad Enter", "Z", "Right", "Insert", "ScrollLock", "Menu"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(InjectKeyEvent("Left Ctrl", true));
    DispatchPending();
    EXPECT_EQ(zet::gFastForward, 1);
    ASSERT_TRUE(InjectKeyEvent(key, true));
    DispatchPending();
    EXPECT_EQ(zet::gFastForward, 1) << "a key-down of another key keeps it";
    ASSERT_TRUE(InjectKeyEvent(key, false));
    DispatchPending();
    EXPECT_EQ(zet::gFastForward, 0);
    ASSERT_TRUE(InjectKeyEvent("Left Ctrl", false));
    DispatchPending();
  }
}

}  // namespace

}  // namespace key_release_test
