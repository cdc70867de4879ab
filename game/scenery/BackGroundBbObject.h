#pragma once
// The billboard the scenery hangs on its background pieces: glowing puffs,
// the sun with its light and lens flare, blinking and pulsing lamps on
// ships and structures, and a slowly appearing glow. It always has a parent
// (a background piece), is placed relative to it every frame (following its
// position, not its turn), and dies with it or by its own timing.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum BackGroundBbKind : int32_t {
  kBgPuff = 0,          // grows to about 5 and burns out in 45 frames; mirrored when its anchor is behind the camera
  kBgSun = 1,           // the sun: the scene's key light while it lives, a lens flare while it is in view
  kBgLamp = 2,          // blinks 128 / 96 every frame; int parameter: cell of the particle sheet
  kBgPulseLamp = 3,     // dark for 65 frames, then pulses up to 192 in a 128-frame cycle; dies with its parent's life
  kBgPuffSmall = 4,     // a puff that grows only to about 0.2
  kBgPuffLong = 5,      // a puff that keeps its first cell and burns for 121 frames
  kBgGlow = 6,          // fades in over 255 frames, turning slowly; gone from stage phase 3
  kBgPulseLampAdd = 7,  // kBgPulseLamp drawn added instead of on a black key
};

class BackGroundBbObject001 final : public CEnemyClipBySecBB {
 public:
  // (x, y, z) is the anchor in the parent's frame, where the billboard
  // starts. The int parameter is the lamps' cell, the scale their size.
  // A kind above 7 gets only the parent link and never shows.
  BackGroundBbObject001(CEnemyGlobal* parent, int32_t kind, float x, float y, float z, int32_t intParameter,
                        float scale);

  void Move() override;
  // For makers whose own presence depends on the simple-effects setting
  // (far flashes on the sky): the billboard draws from the cosmetic
  // generator. Call before its first move.
  void DrawFromCosmeticGenerator() { cosmetic_ = true; }

  int32_t kind;

 private:
  void MovePuff();
  void MoveSun();
  void MoveLamp();
  void MoveGlow();
  // Billboard position = the anchor carried into the parent's frame.
  void PlaceAtAnchor();
  void ClearOffScreenCount();
  void MakeSunLight();
  // x, y on the layout.
  void MakeSunFlare(int32_t x, int32_t y);
  void SetGreyColour();

  bool cosmetic_ = false;
};
