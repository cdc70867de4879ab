#pragma once
// The canvas's four screen-effect fields as game code writes them: scripted
// cameras and stage scripts start cross fades, explosions and bosses zoom
// blurs, some scenes switch the afterimage, the pause menu holds the fades.
// Without a canvas (before the device exists, in unit tests) they are a
// record of their own, so the game logic runs the same.
#include <cstdint>

struct ScreenEffectFields {
  float& zoomBlur;     // 1.0 off; decays by 0.01 per frame to 1.0
  float& afterimage;   // on while above 0.0
  float& crossFade;    // 1.0 captures the frame; decays by 0.0333 per frame
  int32_t& holdFades;  // non-zero stops the decay
};

ScreenEffectFields ScreenEffects();
