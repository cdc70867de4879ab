#pragma once
// The frame timer: waits on the performance counter until the next frame is
// due, with coarse 1 ms sleeps while a measured sleep still fits, a yield when
// less remains, and a short spin for the rest.
#include <cstdint>

#include "platform/os/Clock.h"

namespace zet {

class CZetVsync {
 public:
  explicit CZetVsync(plat::Clock& clock = plat::SystemClock());
  ~CZetVsync();
  CZetVsync(const CZetVsync&) = delete;
  CZetVsync& operator=(const CZetVsync&) = delete;

  void Wait();

  int32_t rate = 60;          // target frames per second
  int32_t sleepCost = 0;      // counter ticks one Sleep(1) takes, at most frequency / 200
  int64_t frequency = 0;      // counter ticks per second
  int64_t lastFrameTime = 0;  // when the previous wait ended
  plat::TimerCaps caps{};

 private:
  plat::Clock& clock_;
};

}  // namespace zet
