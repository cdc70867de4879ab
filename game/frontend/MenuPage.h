#pragma once
// What the title and every menu page share: how a page reads the pad (button
// edges, key repeat, decide and cancel), its two sounds, how a page reports
// to the controller that opened it, and how the page sprites slide in and
// out. A page keeps its state in work int 1 and a frame counter in work int
// 0; its controller waits in a state without a handler until the page raises
// that state by one.
#include <cstdint>
#include <memory>
#include <string>

#include "game/objects/EnemyRender.h"
#include "game/save/Settings.h"
#include "game/screen/ButtonCheck.h"

// Work ints of a menu controller or page.
enum MenuWork : int {
  kMenuFrame = 0,
  kMenuState = 1,
  kMenuCursor = 10,  // published every frame; the sprites highlight by it
  kMenuResult = 11,  // written by a page into its opener: the choice, or a back value
  kMenuArea = 12,    // written by the area-select page: the start area
  kMenuType = 13,    // written by the difficulty page: the rules type
  kMenuNotice = 14,  // the title's key-configuration page: the settings could not be written
};

// A page's pad for one frame. Decide is a fresh press of the FIGHTER or the
// PAUSE button, cancel one of ARMER; a button already held when the page
// opened counts only after it has been released. A direction acts on the
// first frame of a press, again after 31 frames held, then every 4 frames,
// and only when it is the whole pad word: with a second direction or any
// button held nothing moves. The pause menu keeps only the first frame of a
// press: it has no repeat.
class MenuKeys {
 public:
  enum RepeatMode : bool { kNoRepeat = false, kAutoRepeat = true };
  // Frames a direction is held before it repeats, and the repeat's period.
  static constexpr int32_t kRepeatDelay = 30;
  static constexpr int32_t kRepeatPeriod = 4;
  explicit MenuKeys(RepeatMode repeat = kAutoRepeat)
      : buttons_(std::make_shared<GButtonCheck>()), autoRepeat_(repeat) {}

  // First thing in a page's frame.
  void Read(int32_t padBits);
  // Last thing in a page's frame (pages that stop counting skip it).
  void EndFrame(int32_t padBits);

  // A direction may act this frame.
  bool Repeat() const { return repeat_; }
  // The pad word when a direction may act, else 0; compare it with one
  // direction value (kPadRight, kPadLeft, kPadDown, kPadUp).
  int32_t Step() const { return repeat_ ? pad_ : 0; }
  bool Decide() const { return buttons_->fighterPressed != 0 || buttons_->pausePressed != 0; }
  bool Cancel() const { return buttons_->armerPressed != 0; }
  bool PausePressed() const { return buttons_->pausePressed != 0; }
  // A fresh press of the FIGHTER button alone (the name entry's decide).
  bool FighterPressed() const { return buttons_->fighterPressed != 0; }
  // 0 after a frame with nothing held, then one more for each frame held.
  int32_t RepeatCounter() const { return repeatCounter_; }
  // Takes the item under the cursor at once, as a press of both decide
  // buttons would.
  void ForceDecide() { buttons_->fighterPressed = buttons_->pausePressed = 1; }

 private:
  std::shared_ptr<GButtonCheck> buttons_;
  bool autoRepeat_;
  int32_t repeatCounter_ = 1;
  int32_t pad_ = 0;
  bool repeat_ = false;
};

// Sound 30 for a cursor step or a changed value, 31 for a choice; centred.
void PlayCursorSound();
void PlayDecideSound();

// The best score of a ranking table: the category (difficulty + 3 x type),
// the return-shot setting and the start area (0 a full game, 1-5). 0 for a
// table that does not exist.
uint32_t BestScore(int32_t category, uint8_t returnShot, int32_t startArea);
// "     HIGH-SCORE :  " and the score, right-aligned in 13 characters with a
// comma between groups of three digits, as the pause menu and the area
// select show it.
std::string HighScoreLine(uint32_t score);

// Brings a cursor back into 0 to count - 1 after a step.
inline int32_t WrapCursor(int32_t cursor, int32_t count) { return (cursor + count) % count; }

// A menu page's controller: an invisible object owned by the controller that
// opened it (update mode 1, so it goes with it).
class CMenuPageCtrl : public CEnemyRenderBB {
 public:
  explicit CMenuPageCtrl(CEnemyGlobal* opener);

  CEnemyGlobal* Opener() const { return GetParent(this); }
  int32_t& State() { return workInt[kMenuState]; }
  int32_t& Frame() { return workInt[kMenuFrame]; }
  // The page's answer: the opener's state one on, which ends its wait.
  void ReportToOpener();
  // The frames after the choice, counted in the frame counter: the answer
  // in the first while the sprites leave, and the page gone in the last.
  void Linger(int32_t frames);

  MenuKeys keys;
};

// A sprite of a menu controller or page: owner and parent are the controller
// (update mode 1). The controller publishes its state in work int 1 and its
// cursor in work int 10; a sprite that belongs to one state of it keeps that
// state in its own work int 4.
class CMenuSprite : public CEnemyRender2D {
 public:
  static constexpr int kOwnState = 1, kRow = 2, kVariant = 3, kBelongsTo = 4;
  static constexpr float kOffRight = 1280.0f, kOffLeft = -1280.0f;

  explicit CMenuSprite(CEnemyGlobal* controller);

  CEnemyGlobal* Controller() const { return GetParent(this); }
  int32_t ControllerState() const;
  int32_t ControllerCursor() const;
  // The controller has left the state this sprite belongs to.
  bool StateLeft() const { return ControllerState() != workInt[kBelongsTo]; }

  // Eases in from the right: an eighth of the way per frame, at least 1.
  void SlideInFromRight(float targetX);
  // Eases in from the left: an eighth of the way per frame, at least
  // minimumStep (0 for none).
  void SlideInFromLeft(float targetX, float minimumStep);
  // Speeds off to the right by 3 more each frame and goes once past x =
  // 1280; true when it has gone.
  bool SlideOut();
  // White when lit, grey otherwise, at full opacity.
  void Highlight(bool lit);
};
