#include <chrono>
#include <thread>

#include "ShellFixture.h"
#include "support/WaitUntil.h"

using namespace plat;
using shell_test::ShellTest;

namespace {

void DispatchPending() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// Handles the window's messages for a while: the X server sends those of a
// switch in its own time.
void Pump() {
  for (int i = 0; i < 20; ++i) {
    DispatchPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Handles messages until the client area has this size; false when it still
// has another at the deadline.
bool PumpUntilClientSize(HWND window, int width, int height) {
  return testing_support::WaitUntil([&] {
    DispatchPending();
    int w = 0, h = 0;
    GetClientSize(window, w, h);
    return w == width && h == height;
  });
}

TEST_F(ShellTest, F4AndAltEnterSwitchToFullScreenAndBackToACentredWindow) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  HWND window = app.window->handle;
  struct Key {
    UINT message;
    WPARAM key;
  };
  for (const Key& k : {Key{WM_KEYDOWN, VK_F4}, Key{WM_SYSKEYDOWN, VK_RETURN}}) {
    SendMessage(window, k.message, k.key, 0);
    EXPECT_EQ(app.fullScreen, 1);
    EXPECT_EQ(app.canvas->presentParameters.Windowed, 0);
    EXPECT_EQ(app.canvas->presentParameters.SwapEffect, D3DSWAPEFFECT_FLIP);
    Pump();
    EXPECT_EQ(app.Frame(), 1);

    SendMessage(window, k.message, k.key, 0);
    EXPECT_EQ(app.fullScreen, 0);
    EXPECT_EQ(app.canvas->presentParameters.Windowed, 1);
    int w = 0, h = 0;
    EXPECT_TRUE(PumpUntilClientSize(window, 800, 600));
    GetClientSize(window, w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(app.Frame(), 1);
  }
  EXPECT_EQ(OpenGlDeviceCounters().sceneErrors, 0);
  // One reset per switch: activation messages in full screen do not start a
  // chain of further resets.
  EXPECT_LE(OpenGlDeviceCounters().resets, 4 + 2);
}

TEST_F(ShellTest, FailedSwitchKeepsTheOldParameters) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  InjectedDeviceFaults().failReset = 2;
  SendMessage(app.window->handle, WM_KEYDOWN, VK_F4, 0);
  EXPECT_EQ(app.fullScreen, 0);
  EXPECT_EQ(app.canvas->presentParameters.Windowed, 1);
  // The next check brings the device back with the old parameters.
  EXPECT_EQ(app.canvas->CheckDevice(), 0);
  EXPECT_EQ(app.canvas->CheckDevice(), 1);
  EXPECT_EQ(app.Frame(), 1);
}

TEST_F(ShellTest, WaitTypeDecidesTheStartingScreenMode) {
  struct Case {
    int waitType, fullScreenSetting, expected;
  };
  const Case cases[] = {{1, 0, 1}, {0, 1, 0}, {2, 0, 1}};
  for (const Case& c : cases) {
    SetSetting(c.waitType, SystemSetting::kWaitType);
    SetSetting(c.fullScreenSetting, SystemSetting::kFullScreen);
    // The file is read at start: write the case into it.
    std::string path = folder_.appData() + "/ORBAL VENTE/KORVANTH Second/KorvanthSecond.ini";
    testing_support::TempDir unused;
    zet::CzetApplication* app = nullptr;
    {
      CreateFolder(folder_.appData() + "/ORBAL VENTE");
      CreateFolder(folder_.appData() + "/ORBAL VENTE/KORVANTH Second");
      WriteSettings(path);
      app = &Start();
    }
    ASSERT_EQ(app->ready, 1);
    EXPECT_EQ(app->fullScreen, c.expected) << c.waitType;
    EXPECT_EQ(app->canvas->presentParameters.Windowed, c.expected == 1 ? 0 : 1);
    app_.reset();
    zet::gApplication = nullptr;
  }
}

TEST_F(ShellTest, BadScreenSizeFallsBackTo800x600) {
  SetSetting(-5, SystemSetting::kScreenWidth);
  SetSetting(0, SystemSetting::kScreenHeight);
  std::string path = folder_.appData() + "/ORBAL VENTE/KORVANTH Second/KorvanthSecond.ini";
  CreateFolder(folder_.appData() + "/ORBAL VENTE");
  CreateFolder(folder_.appData() + "/ORBAL VENTE/KORVANTH Second");
  WriteSettings(path);
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  EXPECT_EQ(app.canvas->presentParameters.BackBufferWidth, 800u);
  EXPECT_EQ(app.canvas->settingWidth, 800u);
  EXPECT_EQ(zet::gVirtualWidth, 800.0f);
  // The file keeps what the user wrote.
  EXPECT_EQ(GetPrivateProfileString("SYSTEM", "SCREEN_WIDTH", "", 16, path), "-5");
}

}  // namespace
