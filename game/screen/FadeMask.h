#pragma once
// The screen fade: a full-screen sprite whose alpha runs between clear and
// opaque over a number of frames, in black or white, and which then removes
// itself. Creators never keep it.
#include <cstdint>

#include "game/objects/EnemyRender.h"

class CFadeMask : public CEnemyRender2D {
 public:
  enum Kind : int32_t {
    kToBlack = 1,
    kFromBlack = 2,
    kToWhite = 3,
    kFromWhite = 4,
    kToWhiteHeld = 21,  // stays opaque while the scene it was made in is current
  };

  // Drawn at depth + 0.00001, so just in front of its creator's depth; a
  // frame count of 0 counts as 1.
  CFadeMask(int32_t kind, int32_t frameCount, float depth, uint8_t runsWhilePaused);

  void Move() override;
  void MoveFadeIn();
  void MoveFadeOut();

  int32_t kind;
  int32_t scene;  // the current scene when it was made
  // Work ints: 0 frame counter, 3 frame count, 30 alpha, 31 grey level.
  int32_t Alpha() const { return workInt[30]; }
};
