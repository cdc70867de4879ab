#pragma once
// The hand-overs that run up the layers. Where a lower folder must start
// something an upper one owns, it calls the hook here, and the upper side
// installs it, as the engine reaches the game through its hooks: the game
// puts its own in place at start (InstallGameSeams, game/app/GameSeams.h),
// and so does the tests' main; a game application made while none are in
// place (a harness in a benchmark) installs them itself. A test may swap one
// for a recorder and put the previous one back; a hook left null does
// nothing.
#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyGlobal;

struct PlayHooks {
  // The ship's death sequence after its last ship (player): the continue
  // screen; when no ship comes of it, the game-over caption (front end).
  void (*openContinueScreen)() = nullptr;
  void (*showGameOver)() = nullptr;
  // A scripted camera's first frame (camera), and the letterbox bars every
  // frame of a camera sequence (screen): a sphere that clears every bullet on
  // the field (player).
  void (*clearWholeField)(plat::Vector3 at) = nullptr;
  // The heavy enemy beams destroy what stands in their way with boxes of the
  // ship's buster rifle, made by the enemy (they score nothing under
  // ORIGINAL rules); a reaching beam that stops shows the rifle's hit flash
  // there (combat -> player).
  void (*rifleBox)(CEnemyGlobal* parent, plat::Vector3 offset, plat::Vector3 halfExtents) = nullptr;
  void (*rifleHitFlash)(plat::Vector3 at) = nullptr;
  // The first area's launch lets go of the ship it carried out (areas ->
  // player): the ship begins play as its entry flight would end.
  void (*shipBeginsPlay)() = nullptr;

  bool Empty() const {
    return openContinueScreen == nullptr && showGameOver == nullptr && clearWholeField == nullptr &&
           rifleBox == nullptr && rifleHitFlash == nullptr && shipBeginsPlay == nullptr;
  }
};

PlayHooks& GetPlayHooks();
