#pragma once
// The record of the running game, the score, the continue, and the reset
// of an area's stage; without the game-system object and its collision
// lists (EnemySystem.h).
#include <cstdint>

class CEnemyBase;

struct GameState {
  GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;
  ~GameState();

  CEnemyBase* ownedObject = nullptr;  // deleted with the game state
  int32_t score = 0;
  int32_t scoreAtFirstContinue = 0;  // kept for the ranking of a continued game
  int32_t areaAtFirstContinue = 1;
  int32_t rankingCategory = 1;  // difficulty (0 easy, 1 normal, 2 hard) + 3 x type
  // The save's counter slot of this game: its ranking category, + 6 with
  // the return shot on.
  int32_t SaveSlot() const { return rankingCategory + 6 * (returnShot != 0 ? 1 : 0); }
  int32_t currentArea = 1;
  int32_t startArea = 0;  // 0 full game, 1 to 5 one area from the area select
  int32_t ships = 0;
  int32_t credits = 0;
  int32_t extendsGiven = 0;
  uint8_t continued = 0;   // 1 after the first continue; stops replay recording
  uint8_t returnShot = 0;  // 1 when destroyed enemies fire back
  int32_t maxChainStreak = 0;
  int32_t type = 0;  // rules type: 0 ORIGINAL, 1 APPENDIX
  // 1 slides the score and status display in, 0 out; also met as the
  // score-display flag.
  int32_t statusDisplay = 0;
};

// The running game's difficulty: easy 0, normal 1, hard 2; normal without a
// game state.
int32_t CurrentDifficulty();

// The one way points reach the score: every hit and kill that scores, and
// whatever an area awards. Nothing without a running game.
void AddScore(int32_t amount);

// The player takes a continue: the first one keeps the score and area of
// that moment for the ranking.
void ApplyContinue();
// Every area stage controller starts from phase 0 and a cleared stage view:
// gStagePhase and all seven fields of gStageViewBlend 0.
void ResetStagePhase();
