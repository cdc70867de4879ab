#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/window/ScreenCapture.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"

namespace screen_mode_test {

using namespace plat;
using shell_test::ShellTest;

namespace {

constexpr const char* kTitle = "KORVANTH Second ver1.03";

void DispatchPending() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// Every frame draws four quadrants of four colours, none of them dark: where
// the picture lands on the screen, how large, and whether all of it shows
// read from the screen.
constexpr uint32_t kQuadrants[4] = {0xC03030, 0x30C030, 0x3030C0,
                                    0xC0C030};  // top left, top right, bottom left, bottom right

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

std::string Text(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// Where an 800 x 600 back buffer belongs in a window of this size: as large as
// fits with its aspect kept, centred, black bars on the two other sides.
Rect Fitted(const Rect& window) {
  Rect r{0, 0, window.width, window.width * 600 / 800};
  if (r.height > window.height) r = {0, 0, window.height * 800 / 600, window.height};
  r.x = window.x + (window.width - r.width) / 2;
  r.y = window.y + (window.height - r.height) / 2;
  return r;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12) return false;
  }
  return true;
}

// What the screen shows over the window: empty when it is the whole picture
// at `expected` (screen coordinates) and black around it; otherwise what is
// wrong.
std::string PictureFault(const std::vector<uint32_t>& pixels, const Rect& window, const Rect& expected) {
  const auto at = [&](int x, int y) {
    return pixels[static_cast<size_t>(y - window.y) * static_cast<size_t>(window.width) +
                  static_cast<size_t>(x - window.x)];
  };
  // The picture's bounds: every pixel that is not black.
  int left = window.x + window.width, top = window.y + window.height, right = window.x - 1, bottom = window.y - 1;
  for (int y = window.y; y < window.y + window.height; ++y) {
    for (int x = window.x; x < window.x + window.width; ++x) {
      const uint32_t p = at(x, y);
      if (((p >> 16) & 0xFF) <= 16 && ((p >> 8) & 0xFF) <= 16 && (p & 0xFF) <= 16) continue;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  std::ostringstream fault;
  if (std::abs(left - expected.x) > 1 || std::abs(top - expected.y) > 1 ||
      std::abs(right - (expected.x + expected.width - 1)) > 1 ||
      std::abs(bottom - (expected.y + expected.height - 1)) > 1) {
    fault << "picture drawn at " << Text({left, top, right - left + 1, bottom - top + 1}) << ", expected "
          << Text(expected) << " in the window " << Text(window) << "; ";
  }
  // Each quadrant whole: its own colour in its middle and up to 4 pixels
  // from each of its outer corners (a crop loses a corner, a shift moves a
  // colour).
  const int halfW = expected.width / 2, halfH = expected.height / 2;
  for (int q = 0; q < 4; ++q) {
    const int quadrantX = expected.x + (q % 2) * halfW, quadrantY = expected.y + (q / 2) * halfH;
    const int cornerX = q % 2 == 0 ? expected.x + 4 : expected.x + expected.width - 5;
    const int cornerY = q / 2 == 0 ? expected.y + 4 : expected.y + expected.height - 5;
    for (const auto& [x, y] : {std::pair{quadrantX + halfW / 2, quadrantY + halfH / 2}, std::pair{cornerX, cornerY}}) {
      if (x < window.x || y < window.y || x >= window.x + window.width || y >= window.y + window.height) {
        fault << "quadrant " << q << " lies outside the window; ";
      } else if (!Near(at(x, y), kQuadrants[q])) {
        fault << "quadrant " << q << " at (" << x - window.x << ", " << y - window.y << ") shows " << std::hex
              << at(x, y) << std::dec << "; ";
      }
    }
  }
  // The quadrants meet in the middle: the picture is scaled as a whole, not
  // cut. (The scan starts a few pixels inside: against the bars the
  // picture's edge may lie a pixel off.)
  int splitX = -1, splitY = -1;
  const int rowY = expected.y + halfH / 2, columnX = expected.x + halfW / 2;
  if (rowY < window.y + window.height && columnX < window.x + window.width) {
    for (int x = std::max(expected.x, window.x) + 4; x < window.x + window.width && splitX < 0; ++x) {
      if (!Near(at(x, rowY), kQuadrants[0])) splitX = x;
    }
    for (int y = std::max(expected.y, window.y) + 4; y < window.y + window.height && splitY < 0; ++y) {
      if (!Near(at(columnX, y), kQuadrants[0])) splitY = y;
    }
  }
  if (std::abs(splitX - (expected.x + halfW)) > 2 || std::abs(splitY - (expected.y + halfH)) > 2) {
    fault << "quadrants meet at (" << splitX - window.x << ", " << splitY - window.y << "), expected ("
          << expected.x + halfW - window.x << ", " << expected.y + halfH - window.y << ")";
  }
  return fault.str();
}

// Runs frames until the screen shows the picture fitted to the window as the
// display server has it; the fault last seen when it never does. With
// kFirstFrame only one frame runs, before any message is handled: the frame
// right after a switch must already fit.
enum class Frames { kFirstFrame, kEachLook };
std::string WaitForFittedPicture(zet::CzetApplication& app, const std::string& step, Frames frames) {
  std::string fault = "no window on the screen";
  std::vector<uint32_t> pixels;
  Rect window;
  if (frames == Frames::kFirstFrame && app.Frame() != 1) return "a frame failed";
  const bool shown = testing_support::WaitUntil([&] {
    if (frames == Frames::kEachLook) {
      DispatchPending();
      if (app.Frame() != 1) {
        fault = "a frame failed";
        return false;
      }
    }
    if (!WindowOnScreen(kTitle, window.x, window.y, window.width, window.height) ||
        !CaptureScreen(window.x, window.y, window.width, window.height, pixels)) {
      return false;
    }
    fault = PictureFault(pixels, window, Fitted(window));
    return fault.empty();
  });
  if (!shown && !pixels.empty()) {
    const auto shot = testing_support::FailureScreenshot(step);
    testing_support::SavePpm(shot, pixels, window.width, window.height);
    fault += " (screen in " + shot.string() + ")";
  }
  return fault;
}

// The switch lays the picture out for the size the window really got: with
// no window manager (the test display has none) the window keeps its 800 x
// 600 whatever the full-screen request asked, and a window manager that
// carries the request out later resizes it under the game.
TEST_F(ShellTest, F4AndAltEnterSwitchToFullScreenAndBackToACentredWindow) {
  auto picture = std::make_shared<shell_test::ColourCells>(2, 2, std::vector<uint32_t>(std::begin(kQuadrants), std::end(kQuadrants)));
  zet::GetGameHooks().createUserApplication = [picture] { return picture; };
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  HWND window = app.window->handle;
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(screenW, 800 + 80);
  ASSERT_GT(screenH, 600);
  ASSERT_EQ(WaitForFittedPicture(app, "window", Frames::kEachLook), "");
  struct Key {
    UINT message;
    WPARAM key;
    const char* name;
  };
  for (const Key& k : {Key{WM_KEYDOWN, VK_F4, "F4"}, Key{WM_SYSKEYDOWN, VK_RETURN, "Alt+Enter"}}) {
    SCOPED_TRACE(k.name);
    SendMessage(window, k.message, k.key, 0);
    EXPECT_EQ(app.fullScreen, 1);
    EXPECT_EQ(app.canvas->presentParameters.Windowed, 0);
    EXPECT_EQ(app.canvas->presentParameters.SwapEffect, D3DSWAPEFFECT_FLIP);
    ASSERT_EQ(WaitForFittedPicture(app, std::string(k.name) + "-full-screen", Frames::kFirstFrame), "");
    // The client size is what the window got, not the desktop it asked for.
    Rect got;
    ASSERT_TRUE(WindowOnScreen(kTitle, got.x, got.y, got.width, got.height));
    int clientW = 0, clientH = 0;
    GetClientSize(window, clientW, clientH);
    EXPECT_EQ(clientW, got.width);
    EXPECT_EQ(clientH, got.height);
    // A window manager's answer to the request, and one that gives a wide
    // strip: bars above and below, then left and right.
    const Rect placed[] = {{0, 0, screenW, screenH}, {40, (screenH - 600) / 2, screenW - 80, 600}};
    for (const Rect& r : placed) {
      SCOPED_TRACE(Text(r));
      ASSERT_TRUE(PlaceWindowFromOutside(kTitle, r.x, r.y, r.width, r.height));
      ASSERT_EQ(WaitForFittedPicture(app, std::string(k.name) + "-placed-" + Text(r), Frames::kEachLook), "");
      Rect seen;
      ASSERT_TRUE(WindowOnScreen(kTitle, seen.x, seen.y, seen.width, seen.height));
      EXPECT_EQ(Text(seen), Text(r));
    }

    SendMessage(window, k.message, k.key, 0);
    EXPECT_EQ(app.fullScreen, 0);
    EXPECT_EQ(app.canvas->presentParameters.Windowed, 1);
    // Back to an 800 x 600 window in the middle of the screen, the picture
    // filling it.
    ASSERT_EQ(WaitForFittedPicture(app, std::string(k.name) + "-back", Frames::kFirstFrame), "");
    Rect seen;
    ASSERT_TRUE(WindowOnScreen(kTitle, seen.x, seen.y, seen.width, seen.height));
    EXPECT_EQ(Text(seen), Text({(screenW - 800) / 2, (screenH - 600) / 2, 800, 600}));
    int w = 0, h = 0;
    GetClientSize(window, w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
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

}  // namespace screen_mode_test
