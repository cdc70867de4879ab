#pragma once
// The end of the last ship. The continue screen freezes play (gPause 2) and
// offers, for one credit, three new ships with the score cleared; the
// game-over caption, when no continue is taken, stops the music, fades the
// picture out and ends the game: the after-game flow, or the title after a
// replay.
#include <cstdint>

#include "game/frontend/MenuPage.h"
#include "game/objects/EnemyRender.h"

// The ship's hand-over after its last ship (its play hooks): the continue
// screen, and when no ship comes of it the game-over caption.
void OpenContinueScreen();
void ShowGameOver();

// The continue screen's invisible controller: the credits line, the cursor
// and the decision. Made by the ship's death sequence; without a credit it
// ends on its first frame and shows nothing.
class CContinueCtrl : public CEnemyRenderBB {
 public:
  enum Row : int32_t { kContinue = 0, kGiveUp = 1 };
  enum ContinueState : int32_t { kStart = 0, kOpening = 1, kChoosing = 2 };
  // Work ints: the frame of the state, the state, and the cursor published
  // for the cursor sprite.
  static constexpr int kFrame = 0, kState = 1, kCursorCopy = 10;
  // The sprites come on the first frame of the opening; choices count from
  // its 45th.
  static constexpr int32_t kOpeningFrames = 45;

  CContinueCtrl();
  void Move() override;
  // The credits left, one glyph a character, under the panel.
  void ShowCredits();

  int32_t cursor = kContinue;
  // Its button edges and key repeat; a direction held from play does not
  // move the cursor at once.
  MenuKeys keys;

 private:
  void End();
};

// The continue screen's sprites: the panel, the caption with both rows, and
// the cursor bar. Owned by the controller and gone with it.
class CContinue2DGraphics : public CEnemyRender2D {
 public:
  enum Kind : int32_t { kBox = 0, kCaption = 2, kCursor = 8 };
  static constexpr int kState = 1, kAlpha = 30;  // work ints

  CContinue2DGraphics(CEnemyGlobal* parent, int32_t kind);
  void Move() override;
  // The panel and the caption open in height over 8 frames.
  void MoveCaption();
  // The cursor eases to the chosen row, halving the distance each frame.
  void MoveCursor(const CEnemyGlobal& parent);

  int32_t kind;
};

// "GAME OVER": shrinks into place, stops every track each frame, starts a
// fade to black at frame 240 and at frame 300 clears the field and asks for
// the next scene.
class CGameOverCtrl : public CEnemyRender2D {
 public:
  static constexpr int kFrame = 0, kState = 1, kAlpha = 30;  // work ints
  enum GameOverState : int32_t { kStart = 0, kRunning = 1, kDone = 2 };
  static constexpr int32_t kFadeFrame = 240;
  static constexpr int32_t kFadeOutFrame = 280;  // the caption fades from here
  static constexpr int32_t kEndFrame = 300;

  CGameOverCtrl();
  void Move() override;
  void MoveCaption();

  int32_t kind = 0;
};
