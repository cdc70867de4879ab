#pragma once
// The high-resolution counter and sleeps the frame timer paces with. The
// counter ticks at 10 MHz (100 ns), so the timer's tick constants keep the
// size they were tuned for. Tests step frames with a fake clock.
#include <cstdint>

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t QueryPerformanceFrequency() = 0;
  virtual int64_t QueryPerformanceCounter() = 0;
  // Sleep(0) gives up the rest of the time slice.
  virtual void Sleep(uint32_t milliseconds) = 0;
};

// The monotonic clock of the machine.
Clock& SystemClock();

// The finest and coarsest system timer periods in milliseconds, and the calls
// that would raise the timer resolution: Linux sleeps are fine-grained
// already, so these only report 1 ms and do nothing.
struct TimerCaps {
  uint32_t periodMin;
  uint32_t periodMax;
};
void timeGetDevCaps(TimerCaps* caps);
void timeBeginPeriod(uint32_t milliseconds);
void timeEndPeriod(uint32_t milliseconds);

}  // namespace plat
