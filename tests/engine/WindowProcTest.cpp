#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/base/Globals.h"
#include "platform/window/Window.h"

using namespace plat;

namespace {

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zet::gApplication = &app_;
    zet::gPauseRequest = zet::gFastForward = zet::gPauseMenuHidden = 0;
    ClearMessageQueueForTest();
  }
  void TearDown() override {
    zet::gApplication = nullptr;
    zet::gPauseRequest = zet::gFastForward = zet::gPauseMenuHidden = 0;
    ClearMessageQueueForTest();
  }
  zet::CzetApplication app_;
};

TEST_F(WindowProcTest, MessagesSetTheGameRequests) {
  struct Step {
    UINT message;
    WPARAM wParam;
    uint8_t pause, fastForward, menuHidden;
    int32_t windowState;
  };
  // Each row runs after the ones before it.
  const Step steps[] = {
      {WM_KEYDOWN, VK_CONTROL, 0, 1, 0, 0}, {WM_KEYUP, 'A', 0, 0, 0, 0},  // any key's release ends fast-forward
      {WM_KEYDOWN, VK_CONTROL, 0, 1, 0, 0}, {WM_QUERYENDSESSION, 0, 0, 0, 0, 0},  {WM_KEYDOWN, VK_F3, 0, 0, 1, 0},
      {WM_KEYDOWN, VK_F3, 0, 0, 0, 0},      {WM_SIZE, SIZE_RESTORED, 0, 0, 0, 1}, {WM_KEYDOWN, VK_ESCAPE, 1, 0, 0, 1},
  };
  for (const Step& s : steps) {
    zet::WindowProc(nullptr, s.message, s.wParam, 0);
    EXPECT_EQ(zet::gPauseRequest, s.pause) << s.message << " " << s.wParam;
    EXPECT_EQ(zet::gFastForward, s.fastForward) << s.message << " " << s.wParam;
    EXPECT_EQ(zet::gPauseMenuHidden, s.menuHidden) << s.message << " " << s.wParam;
    EXPECT_EQ(app_.windowState, s.windowState) << s.message << " " << s.wParam;
  }
}

TEST_F(WindowProcTest, MinimisingFocusLossAndMenusRaiseThePauseRequest) {
  struct Case {
    UINT message;
    WPARAM wParam;
    uint8_t pause;
  };
  const Case cases[] = {
      {WM_SIZE, SIZE_MINIMIZED, 1}, {WM_SIZE, SIZE_MAXHIDE, 1}, {WM_SIZE, SIZE_RESTORED, 0},
      {WM_ACTIVATEAPP, 0, 1},       {WM_ACTIVATEAPP, 1, 0},     {WM_ENTERMENULOOP, 0, 1},
      {WM_KEYDOWN, 'Z', 0},         {WM_SYSKEYDOWN, VK_F4, 0},  {WM_SETFOCUS, 0, 0},
  };
  for (const Case& c : cases) {
    zet::gPauseRequest = 0;
    EXPECT_EQ(zet::WindowProc(nullptr, c.message, c.wParam, 0), 0);
    EXPECT_EQ(zet::gPauseRequest, c.pause) << c.message << " " << c.wParam;
  }
  // Restoring does not clear a request.
  zet::gPauseRequest = 1;
  zet::WindowProc(nullptr, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_EQ(zet::gPauseRequest, 1);
}

TEST_F(WindowProcTest, CursorFollowsFocusAndScreenMode) {
  zet::WindowProc(nullptr, WM_ACTIVATEAPP, 0, 0);
  EXPECT_TRUE(CursorShown());
  zet::WindowProc(nullptr, WM_ACTIVATEAPP, 1, 0);
  EXPECT_FALSE(CursorShown());
  zet::WindowProc(nullptr, WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(CursorShown());
  app_.fullScreen = 1;
  zet::WindowProc(nullptr, WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(CursorShown());
  app_.fullScreen = 0;
  zet::WindowProc(nullptr, WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(CursorShown());
}

TEST_F(WindowProcTest, ScreenSaverAndMonitorPowerAreRefused) {
  for (WPARAM command : {SC_SCREENSAVE, SC_MONITORPOWER}) {
    EXPECT_EQ(zet::WindowProc(nullptr, WM_SYSCOMMAND, command, 0), 0);
  }
  EXPECT_FALSE(PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowProcTest, DestroyPostsQuitWithExitCodeZero) {
  EXPECT_EQ(zet::WindowProc(nullptr, WM_DESTROY, 0, 0), 0);
  MSG msg;
  msg.wParam = 99;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u);
}

}  // namespace
