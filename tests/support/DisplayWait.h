#pragma once
// The window tests start once the test display takes connections: a virtual
// X server on a loaded machine may still be coming up when they are started.
#include <chrono>
#include <string>

namespace testing_support {

// Tries to connect to the display DISPLAY names until it answers or `limit`
// has passed. Empty when it answered (or when DISPLAY is not set: the tests
// then say for themselves that there is no display); otherwise why not.
std::string WaitForDisplay(std::chrono::milliseconds limit);

}  // namespace testing_support
