#pragma once
// The heads-up display of play: the ten-digit score with its thousands
// marks at the top centre, the spare ships at the top right, the multiplier
// (bar and whole number) at the top left, and along the bottom the gauge bar
// with its power level and the current ship's hits. Ordinary 2D objects that
// read the game state and the ship every frame, also while the game is
// paused, and slide in from the screen's edges or out again with the game
// state's status-display flag. StartGame makes it once per game; it goes
// when the player does.
#include <cstdint>

#include "game/objects/EnemyRender.h"

// The invisible owner of the score characters; it makes the whole display.
class CEnemyScore : public CEnemyRender2D {
 public:
  CEnemyScore();
  void Move() override;
};

// One place of the score: digits 0 to 9 from the left, then the three
// thousands marks.
class CEnemyScore_C001 : public CEnemyRender2D {
 public:
  static constexpr int kIndex = 10;  // work int
  static constexpr int32_t kDigitPlaces = 10;
  // Cells of the system font's score row.
  static constexpr int32_t kBlankDigitCell = 96;
  static constexpr int32_t kBlankMarkCell = 106;
  static constexpr int32_t kMarkCell = 122;

  CEnemyScore_C001(CEnemyGlobal* owner, int32_t index);
  void Move() override;

  float lowerY = -81.0f;
  float upperY = -1.0f;
};

class CEnemyPlayerStatus : public CEnemyRender2D {
 public:
  enum Type : int32_t {
    kScoreFrame = 0,
    kGaugeFrame = 1,
    kGaugeBar = 2,
    kPowerLevel = 3,
    kHitsLeft = 4,
    kMultiplierFrame = 5,
    kMultiplierBar = 6,
    kMultiplierNumber = 7,
    kHitsGlow = 8,
    kSpareShip = 9,
  };
  static constexpr int kIcon = 2;    // work int: the spare-ship icon, 0 to 7
  static constexpr int kPhase = 30;  // work float: the glow's pulse
  static constexpr int32_t kSpareShipIcons = 8;

  // The icon counts for type 9 only.
  explicit CEnemyPlayerStatus(int32_t type, int32_t icon = 0);
  void Move() override;

  void MoveGaugeBar();
  void MovePowerLevel();
  void MoveHitsLeft();
  void MoveMultiplierBar();
  void MoveHitsGlow();
  void MoveSpareShip();

  int32_t type;
  float lowerY;
  float upperY;
};

// Last in every display sprite's frame: 2 units a frame towards the screen
// (away from it while the status-display flag is clear), from the top for a
// sprite above y 300 and from the bottom otherwise, y kept within the
// bounds; the object pass then adds the velocity, so a settled sprite stands
// 2 units past its bound.
void SlideStatusSprite(CEnemyRender2D& sprite, float lowerY, float upperY);
