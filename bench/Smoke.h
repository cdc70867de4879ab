#pragma once
// The smoke run of a frame benchmark (KORVANTH_BENCH_SMOKE=1, as the tests
// run them): the check that it still starts, reaches its moment and prints
// its row, on one short moment with a handful of frames. Its figures mean
// nothing; a run to read figures from leaves the variable unset.
#include <algorithm>
#include <cstdlib>

namespace bench {

inline bool SmokeRun() {
  static const bool smoke = [] {
    const char* value = std::getenv("KORVANTH_BENCH_SMOKE");
    return value != nullptr && value[0] == '1';
  }();
  return smoke;
}

// The frames a moment is timed or counted over: `frames`, or a handful in a
// smoke run.
inline int MomentFrames(int frames) { return SmokeRun() ? std::min(frames, 3) : frames; }

}  // namespace bench
