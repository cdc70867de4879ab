#include "engine/app/Vsync.h"

namespace zet {

CZetVsync::CZetVsync(plat::Clock& clock) : clock_(clock) {
  rate = 60;
  plat::timeGetDevCaps(&caps);
  plat::timeBeginPeriod(caps.periodMin);
  frequency = clock_.QueryPerformanceFrequency();
  const int64_t t0 = clock_.QueryPerformanceCounter();
  clock_.Sleep(1);
  const int64_t t1 = clock_.QueryPerformanceCounter();
  sleepCost = static_cast<int32_t>(static_cast<uint32_t>(t1 - t0));
  if (sleepCost > frequency / 200) sleepCost = static_cast<int32_t>(frequency / 200);
  lastFrameTime = t1;
}

CZetVsync::~CZetVsync() { plat::timeEndPeriod(caps.periodMin); }

void CZetVsync::Wait() {
  const int64_t target = lastFrameTime + frequency / rate;
  int64_t now = clock_.QueryPerformanceCounter();
  if (now >= target - sleepCost) {
    if (sleepCost > 10) sleepCost -= 10;
    clock_.Sleep(0);
  } else {
    do {
      const int64_t before = now;
      clock_.Sleep(1);
      now = clock_.QueryPerformanceCounter();
      // Follow the real length of the last sleep, with a margin.
      int64_t cost = now - before + 100;
      if (cost > frequency / 200) cost = frequency / 200;
      sleepCost = static_cast<int32_t>(cost);
    } while (now < target - sleepCost);
  }
  while (now < target) now = clock_.QueryPerformanceCounter();
  // The next period counts from here, so a late frame moves every later one.
  lastFrameTime = now;
}

}  // namespace zet
