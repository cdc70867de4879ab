/*
 * Drives the application through single Frame() calls and through whole Run() loops, and checks
 * which frames update the game, which are presented, and how the loop ends. A test starts the
 * application with Start() and requires ready to be 1 before it goes on. The game side is a user
 * application made by the createUserApplication hook: the fixture's user_ counts its updates,
 * while some tests install a small one of their own. Presents and scene errors are read from the
 * device counters, which are shared state, so tests reset them or compare against an earlier
 * reading.
 */
#include "ShellFixture.h"
#include "platform/os/Termination.h"

namespace frame_loop_test {

using namespace plat;
using shell_test::ShellTest;

namespace {

TEST_F(ShellTest, FrameDividerDrawsOneFrameInDWithBalancedScenes) {
  struct Case {
    int autoFrameSkip;
    bool fastForwardReplay;
    int frames;
    int presents;
  };
  // Presents are frames over the divider, which is the skip plus one: 6 / 1 = 6, 6 / 2 = 3, 6 / 3
  // = 2. A fast-forwarded replay draws one frame in five (10 / 5 = 2), and a negative skip draws
  // every frame.
  const Case cases[] = {{0, false, 6, 6}, {1, false, 6, 3}, {2, false, 6, 2}, {0, true, 10, 2}, {-3, false, 4, 4}};
  for (const Case& c : cases) {
    zet::CzetApplication& app = Start();
    ASSERT_EQ(app.ready, 1);
    SetSetting(c.autoFrameSkip, SystemSetting::kAutoFrameSkip);  // after the start, which reads the file
    user_->updates = 0;
    user_->advanceDivider = true;
    zet::gSkipDraw = 0;
    zet::gFastForward = c.fastForwardReplay ? 1 : 0;
    zet::gGameMode = c.fastForwardReplay ? 1 : 0;
    // Set after the skip setting and both globals, so the timer runs at the rate FrameRate() gives
    // for this case.
    app.frameTimer->rate = zet::FrameRate();
    // Cleared after Start(), so presents made while starting up are not counted.
    OpenGlDeviceCounters() = {};
    for (int i = 0; i < c.frames; ++i) EXPECT_EQ(app.Frame(), 1);
    EXPECT_EQ(user_->updates, c.frames) << c.autoFrameSkip;  // the game advances every frame
    EXPECT_EQ(OpenGlDeviceCounters().presents, c.presents) << c.autoFrameSkip << c.fastForwardReplay;
    EXPECT_EQ(OpenGlDeviceCounters().sceneErrors, 0);
    // The frame counts are whole multiples of their dividers, so the run ends where it began, at
    // 0.
    EXPECT_EQ(zet::gSkipDraw, 0);
    app_.reset();
    zet::gApplication = nullptr;
  }
}

TEST_F(ShellTest, FailedInputPollSkipsUpdateDrawingAndFades) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  app.pollInput = [](HWND) { return 0; };
  app.canvas->zoomBlur = 2.0f;
  app.canvas->crossFade = 1.0f;
  const int presents = OpenGlDeviceCounters().presents;
  // A failed poll costs the frame its work but still returns 1, so the loop would go on.
  EXPECT_EQ(app.Frame(), 1);
  EXPECT_EQ(user_->updates, 0);
  EXPECT_EQ(OpenGlDeviceCounters().presents, presents);
  EXPECT_EQ(app.canvas->zoomBlur, 2.0f);
  EXPECT_EQ(app.canvas->crossFade, 1.0f);

  app.pollInput = [](HWND) { return 1; };
  EXPECT_EQ(app.Frame(), 1);
  EXPECT_EQ(user_->updates, 1);
  EXPECT_EQ(OpenGlDeviceCounters().presents, presents + 1);
  // One drawn frame takes one fade step: 2.0 - 0.01 here and 1.0 - 0.0333 below.
  EXPECT_FLOAT_EQ(app.canvas->zoomBlur, 1.99f);
  EXPECT_FLOAT_EQ(app.canvas->crossFade, 1.0f - 0.0333f);
}

// The composition's full-screen quad covers every pixel, the edge rows too.
TEST_F(ShellTest, FrameReachesTheBackBufferThroughTheOffScreenFrame) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  ASSERT_EQ(app.canvas->tripleBuffer, 1);
  user_->clearColour = 0xFF3366CC;
  app.Frame();
  std::vector<uint32_t> pixels;
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(ReadSurfacePixels(app.canvas->backBufferSurface, pixels, w, h));
  EXPECT_EQ(w, 800u);
  EXPECT_EQ(h, 600u);
  EXPECT_EQ(pixels[0], 0xFF3366CCu);
  EXPECT_EQ(pixels[pixels.size() - 1], 0xFF3366CCu);
}

TEST_F(ShellTest, CloseRequestEndsTheLoopWithExitCodeZero) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  // Kept now because the check after Run() needs the handle of a window that is gone by then.
  HWND window = app.window->handle;
  // A few frames, then a termination signal's request.
  int frames = 0;
  user_->advanceDivider = false;
  zet::GetGameHooks().createUserApplication = [&frames] {
    struct Stopper : zet::CzetUserApplicationBase {
      int* frames;
      int Update(const zet::CzetDxInput*) override {
        // The fifth update still returns 1, so it is the request that stops the loop, before a
        // sixth update.
        if (++*frames == 5) plat::RequestTermination();
        return 1;
      }
    };
    auto s = std::make_shared<Stopper>();
    s->frames = &frames;
    return s;
  };
  app.Run();
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(app.message.message, WM_QUIT);
  EXPECT_EQ(app.message.wParam, 0u);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ShellTest, CloseBoxEndsTheLoopWithExitCodeZero) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  HWND window = app.window->handle;
  ASSERT_TRUE(RequestClose(window));
  ASSERT_TRUE(RequestClose(window));  // a second click while closing changes nothing
  app.Run();
  EXPECT_EQ(app.message.message, WM_QUIT);
  EXPECT_EQ(app.message.wParam, 0u);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(ShellTest, UpdateReturningZeroEndsTheLoop) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  zet::GetGameHooks().createUserApplication = [] {
    struct Once : zet::CzetUserApplicationBase {
      int Update(const zet::CzetDxInput*) override { return 0; }
    };
    return std::make_shared<Once>();
  };
  app.Run();
  // Ending by the return value leaves the window standing, unlike the two close paths above.
  EXPECT_TRUE(IsWindow(app.window->handle));
}

TEST_F(ShellTest, LoopRunsWithoutAUserApplication) {
  zet::GetGameHooks().createUserApplication = nullptr;
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  EXPECT_EQ(app.Frame(), 1);
  EXPECT_FALSE(app.GetUserApplication());
  EXPECT_EQ(OpenGlDeviceCounters().sceneErrors, 0);
}

}  // namespace

}  // namespace frame_loop_test
