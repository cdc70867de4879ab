#pragma once
// Waiting on a condition with a deadline, never on a fixed sleep: a loaded
// machine only makes the wait longer.
#include <chrono>
#include <thread>

namespace testing_support {

// A generous limit for one condition on a loaded machine; the ctest timeout
// still ends a test that waits on several in a row.
inline constexpr std::chrono::milliseconds kGenerousDeadline{60'000};

// Checks `condition` every `poll` until it holds (true) or `limit` has passed
// (false, after one last check).
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = kGenerousDeadline,
               std::chrono::milliseconds poll = std::chrono::milliseconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const bool late = std::chrono::steady_clock::now() >= end;
    if (condition()) return true;
    if (late) return false;
    std::this_thread::sleep_for(poll);
  }
}

}  // namespace testing_support
