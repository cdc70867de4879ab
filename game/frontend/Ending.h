#pragma once
// The ending (scene 7), after the final boss of a full game: it records the
// clear in the save data, rolls the credits with pictures over black, shows
// a closing image and hands over to the after-game flow (the title after a
// replay). Players with an earlier ORIGINAL clear without return shot may
// skip to the closing image with PAUSE. ARMER held asks for the fast rate,
// which the frame loop grants only during a scripted camera sequence or a
// replay.
#include <cstdint>
#include <memory>

#include "game/objects/EnemyRender.h"
#include "game/screen/ButtonCheck.h"

class CEndingCtrl : public CEnemyRender3D {
 public:
  enum EndingState : int32_t {
    kSetUp = 0,
    kCreditRoll = 1,
    kClosingLines = 2,
    kClosingImage = 5,  // where a skip leads
    kClosingHold = 6,
    kFadeOut = 7,
    kHandOver = 8,
  };
  static constexpr int32_t kRollFrames = 3328;
  static constexpr int32_t kClosingLineFrames = 320;
  static constexpr int32_t kClosingImageFrames = 556;
  static constexpr int32_t kFadeFrames = 30;
  // A skip counts only after this many frames of a state.
  static constexpr int32_t kSkipGuard = 60;
  // One credit-table entry is taken every this many frames of the roll.
  static constexpr int32_t kCreditPeriod = 64;
  static constexpr int32_t kCreditEntries = 64;

  CEndingCtrl();
  void Move() override;

  int32_t& Frame() { return workInt[0]; }
  int32_t& State() { return workInt[1]; }
  int32_t& CreditIndex() { return workInt[2]; }

  uint8_t clearedBefore = 0;
  std::shared_ptr<GButtonCheck> buttons;

 private:
  void CreditRoll();
};

// Records the clear of the game in the game state in the save data: the
// cleared flag, one more clear in the counter of the game's category and
// return-shot setting, its one-credit flag when no continue was used, the
// APPENDIX type unlock for a NORMAL or HARD clear and the return-shot
// unlock for a HARD one.
void RecordGameClear();

class CEnding2DGraphics : public CEnemyRender2D {
 public:
  enum Kind : int32_t {
    kBackdrop = 0,
    kCreditLine = 1,   // argument: the line, 1-22
    kClosingLine = 2,  // argument 0 or 1
    kClosingImage = 3,
    kPicture = 11,  // argument: the picture, 0-7
  };
  // Work ints: 0 frame counter, 1 state (0 fading in, 1 held, 2 fading
  // out), 2 the argument, 30 alpha.
  static constexpr int kFrame = 0, kState = 1, kArgument = 2, kAlpha = 30;
  enum SpriteState : int32_t { kFadingIn = 0, kHeld = 1, kFadingOut = 2 };

  CEnding2DGraphics(CEnemyGlobal* ending, int32_t kind, int32_t argument);
  void Move() override;

  int32_t kind;

 private:
  void MoveCreditLine(bool endingClosed);
  // Up by a step to full, held for some frames, down by the step; true when
  // it has gone.
  bool FadeThrough(int32_t step, int32_t holdFrames, bool endingClosed);
};
