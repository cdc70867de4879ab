#include <gtest/gtest.h>

#include "engine/app/Vsync.h"
#include "engine/base/Globals.h"

namespace {

// Time moves only when the timer looks at it or sleeps.
class FakeClock : public plat::Clock {
 public:
  int64_t QueryPerformanceFrequency() override { return 10'000'000; }
  int64_t QueryPerformanceCounter() override {
    now += queryStep;
    return now;
  }
  void Sleep(uint32_t ms) override {
    ++sleeps[ms == 0 ? 0 : 1];
    now += ms == 0 ? 10 : ms * 10'000 + overSleep;
  }
  int64_t now = 1'000'000;
  int64_t queryStep = 20;   // 2 microseconds per look at the counter
  int64_t overSleep = 600;  // a 1 ms sleep takes 1.06 ms
  int sleeps[2] = {0, 0};
};

constexpr int64_t kPeriod60 = 10'000'000 / 60;

TEST(FrameTimer, FramesEndOneSixtiethApartWithCoarseSleeps) {
  FakeClock clock;
  zet::CZetVsync timer(clock);
  EXPECT_EQ(timer.rate, 60);
  EXPECT_EQ(timer.frequency, 10'000'000);
  EXPECT_EQ(timer.sleepCost, 10'600 + 20);
  int64_t previous = timer.lastFrameTime;
  for (int frame = 0; frame < 10; ++frame) {
    clock.now += 20'000;  // the frame's own work
    timer.Wait();
    EXPECT_GE(timer.lastFrameTime - previous, kPeriod60);
    EXPECT_LE(timer.lastFrameTime - previous, kPeriod60 + clock.queryStep);
    previous = timer.lastFrameTime;
  }
  // Mostly asleep: about 13 sleeps of 1 ms per frame, never a long spin.
  EXPECT_GT(clock.sleeps[1], 10 * 12);
  EXPECT_EQ(clock.sleeps[0], 0);
}

TEST(FrameTimer, LateFrameShiftsTheScheduleAndLowersTheSleepEstimate) {
  FakeClock clock;
  zet::CZetVsync timer(clock);
  timer.Wait();
  const int64_t onTime = timer.lastFrameTime;
  const int32_t cost = timer.sleepCost;
  clock.now += 3 * kPeriod60;  // an overrun frame
  timer.Wait();
  EXPECT_EQ(clock.sleeps[0], 1);  // no time for a sleep: a yield
  EXPECT_EQ(timer.sleepCost, cost - 10);
  const int64_t late = timer.lastFrameTime;
  EXPECT_GT(late, onTime + 3 * kPeriod60);
  timer.Wait();
  EXPECT_GE(timer.lastFrameTime - late, kPeriod60);  // a full period from the late end
  EXPECT_LE(timer.lastFrameTime - late, kPeriod60 + clock.queryStep);
}

TEST(FrameTimer, SleepEstimateNeverExceedsFiveMilliseconds) {
  FakeClock clock;
  clock.overSleep = 70'000;  // a sleep that takes 8 ms
  zet::CZetVsync timer(clock);
  EXPECT_EQ(timer.sleepCost, 50'000);
  timer.Wait();
  EXPECT_EQ(timer.sleepCost, 50'000);
  timer.rate = 300;
  const int64_t start = timer.lastFrameTime;
  timer.Wait();
  EXPECT_GE(timer.lastFrameTime - start, 10'000'000 / 300);
}

TEST(FrameTimer, ThreeHundredFramesOnlyWhileFastForwardingAReplayOrCamera) {
  struct Case {
    uint8_t ctrl, camera;
    int32_t mode;
    int rate;
  };
  const Case cases[] = {
      {0, 0, 0, 60},  {1, 0, 0, 60},  {0, 1, 0, 60}, {1, 1, 0, 300}, {0, 0, 1, 60},
      {1, 0, 1, 300}, {1, 1, 1, 300}, {1, 0, 3, 60}, {1, 1, 3, 300}, {0, 1, 3, 60},
  };
  for (const Case& c : cases) {
    zet::gFastForward = c.ctrl;
    zet::gCameraScriptRunning = c.camera;
    zet::gGameMode = c.mode;
    EXPECT_EQ(zet::FrameRate(), c.rate) << int(c.ctrl) << int(c.camera) << c.mode;
  }
  zet::gFastForward = 0;
  zet::gCameraScriptRunning = 0;
  zet::gGameMode = 0;
}

TEST(FrameTimer, FrameDividerFromTheSetting) {
  struct Case {
    int skip;
    bool fastForward;
    int rate;
    int divider;
  };
  // A huge setting must not overflow the divider: one frame in 60 (in 300
  // while fast-forwarding) still draws.
  const Case cases[] = {
      {0, false, 60, 1},
      {1, false, 60, 2},
      {2, false, 60, 3},
      {0, true, 300, 5},
      {1, true, 300, 10},
      {0, true, 60, 1},
      {-1, false, 60, 1},
      {-7, true, 300, 5},
      {59, false, 60, 60},
      {60, false, 60, 60},
      {2147483647, false, 60, 60},
      {429496729, true, 300, 300},
      {2147483647, true, 300, 300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zet::FrameDivider(c.skip, c.fastForward, c.rate), c.divider) << c.skip << c.fastForward << c.rate;
  }
}

}  // namespace
