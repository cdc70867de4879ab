#include "support/DisplayWait.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <thread>

namespace testing_support {

std::string WaitForDisplay(std::chrono::milliseconds limit) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return "";
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (Display* display = XOpenDisplay(name)) {
      XCloseDisplay(display);
      return "";
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::string("the display ") + name + " took no connection within " +
         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s";
}

}  // namespace testing_support
