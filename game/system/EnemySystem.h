#pragma once
// The one game-system object; the record of the running game is in
// GameState.h.
#include <cstdint>

#include "game/system/EnemyBase.h"
#include "game/system/GameState.h"
#include "game/system/HitList.h"

// Made by the game application at its start, deleted at teardown. Holds the
// two collision lists and makes the shared camera, fog, lights and game
// state that the game reaches through global pointers.
class CEnemySystem : public CEnemyBase {
 public:
  CEnemySystem();
  ~CEnemySystem() override;

  HitList hitters;
  HitList targets;
};
