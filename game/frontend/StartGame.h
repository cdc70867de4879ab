#pragma once
// The start of a game from the title: the game mode, the game state and the
// replay record, the save data's count of full games, the first scene, and
// the objects every game needs.
#include <cstdint>

enum StartMode : int32_t {
  kStartNewGame = 0,
  kStartReplay = 1,
  kStartTutorial = 3,
};

// Difficulty 0-2 and rules type 0 ORIGINAL or 1 APPENDIX (a new game only);
// start area 0 for a full game or 1-5 for one area; number: the replay
// (0-99) or tutorial section (0-2) to play back; a replay takes its
// difficulty, type, return-shot setting and key assignments from its file,
// a tutorial section (read from beside the program) its type and key
// assignments and plays as NORMAL without the return shot. A recording
// that cannot be read, or is refused, starts nothing and requests the title
// again.
void StartGame(int32_t difficulty, int32_t mode, int32_t startArea, int32_t number, int32_t type);
