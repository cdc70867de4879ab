#pragma once
// Requests and modes shared between the window procedure, the frame loop and
// the game.
#include <cstdint>

namespace zet {

extern uint8_t gPauseRequest;         // set by Esc, focus loss, minimising; cleared by the game
extern uint8_t gFastForward;          // 1 from a Ctrl key-down until the next key-up
extern uint8_t gPauseMenuHidden;      // F3 toggles it
extern uint8_t gCameraScriptRunning;  // 1 while a scripted camera sequence runs
extern int32_t gGameMode;             // 0 normal, 1 replay playback, 3 tutorial
extern int32_t gSkipDraw;             // frame-divider counter; a frame draws while it is 0

// Frames per second the loop runs at: 60, or 300 while Ctrl fast-forwards a
// replay or a scripted camera sequence.
int FrameRate();

// Most frames "AUTO_FREAM_SKIP" may leave undrawn between two drawn ones:
// one frame in 60 still draws, once a second at the normal rate.
constexpr int kMaxAutoFrameSkip = 59;

// The frame divider: "AUTO_FREAM_SKIP" + 1 (a negative setting counts as
// 0, one above kMaxAutoFrameSkip as that), five times that while
// fast-forwarding at 300 frames per second.
int FrameDivider(int autoFrameSkip, bool fastForward, int rate);

// Advances gSkipDraw by one frame, modulo the divider of the current
// settings and rate; the game's update calls it first thing.
void AdvanceSkipDraw();

}  // namespace zet
