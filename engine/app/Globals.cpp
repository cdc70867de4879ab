#include "engine/base/Globals.h"

#include "engine/app/Application.h"
#include "engine/app/Vsync.h"
#include "engine/base/GameHooks.h"

namespace zet {

uint8_t gPauseRequest = 0;
uint8_t gFastForward = 0;
uint8_t gPauseMenuHidden = 0;
uint8_t gCameraScriptRunning = 0;
int32_t gGameMode = 0;
int32_t gSkipDraw = 0;

int FrameRate() {
  if (gFastForward != 0 && (gCameraScriptRunning != 0 || gGameMode == 1)) return 300;
  return 60;
}

int FrameDivider(int autoFrameSkip, bool fastForward, int rate) {
  // A negative setting would make the divider 0 or less; a huge one would
  // overflow it and never draw again. At least one frame in a second draws.
  const int skipped = autoFrameSkip < 0 ? 0 : (autoFrameSkip > kMaxAutoFrameSkip ? kMaxAutoFrameSkip : autoFrameSkip);
  const int base = skipped + 1;
  return fastForward && rate == 300 ? 5 * base : base;
}

void AdvanceSkipDraw() {
  int rate = 60;
  if (gApplication != nullptr && gApplication->frameTimer) rate = gApplication->frameTimer->rate;
  const int divider = FrameDivider(GetSetting(SystemSetting::kAutoFrameSkip), gFastForward != 0, rate);
  gSkipDraw = (gSkipDraw + 1) % divider;
}

}  // namespace zet
