#include "platform/os/Clock.h"

#include <sched.h>
#include <time.h>

namespace plat {
namespace {

class MonotonicClock final : public Clock {
 public:
  int64_t QueryPerformanceFrequency() override { return 10'000'000; }
  int64_t QueryPerformanceCounter() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 10'000'000 + ts.tv_nsec / 100;
  }
  void Sleep(uint32_t milliseconds) override {
    if (milliseconds == 0) {
      sched_yield();
      return;
    }
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000};
    while (nanosleep(&ts, &ts) != 0) {
    }
  }
};

}  // namespace

Clock& SystemClock() {
  static MonotonicClock clock;
  return clock;
}

void timeGetDevCaps(TimerCaps* caps) {
  if (caps != nullptr) *caps = {1, 1000000};
}
void timeBeginPeriod(uint32_t) {}
void timeEndPeriod(uint32_t) {}

}  // namespace plat
