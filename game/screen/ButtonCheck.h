#pragma once
// Menu button edges: a menu reacts to a press once, not while it is held,
// and only after the button has been seen up since the menu opened. Each
// menu owns one record and feeds it the frame's pad bits once per frame.
// Watched: the buttons the key mapping assigns to FIGHTER, ARMER and PAUSE;
// menus take FIGHTER or PAUSE as decide and ARMER as cancel.
#include <cstdint>

struct GButtonCheck {
  // 1 = seen up since its last press was taken. All 0 when made, so a button
  // held while the menu opens gives no edge until it is released.
  uint8_t fighterReleased = 0;
  uint8_t armerReleased = 0;
  uint8_t pauseReleased = 0;
  // Pressed this frame.
  uint8_t fighterPressed = 0;
  uint8_t armerPressed = 0;
  uint8_t pausePressed = 0;
  uint8_t armerHeld = 0;  // level, not edge
};

// The key mapping is read on every call, so a remapped key counts at once.
void UpdateButtonCheck(GButtonCheck& record, int32_t padBits);
