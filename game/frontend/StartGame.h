#pragma once
// The start of a game from the title.
#include <cstdint>

enum StartMode : int32_t {
  kStartNewGame = 0,
  kStartReplay = 1,
  kStartTutorial = 3,
};

// Difficulty 0-2; start area 0 for a full game or 1-5 for one area; number:
// the replay (0-99) or tutorial section (0-2); rules type 0 ORIGINAL, 1
// APPENDIX. Sets up the game state and the replay record and requests the
// first scene.
void StartGame(int32_t difficulty, int32_t mode, int32_t startArea, int32_t number, int32_t type);
