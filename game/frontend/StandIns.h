#pragma once
// Stand-in for the after-game flow until the front end builds it: it does
// the least the flow needs of it and hands over as the real one will. The
// real controller replaces its entry in the scene makers and this goes.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/screen/ButtonCheck.h"

// Scene 31: gives the credit a full game earns, then the title.
class CAfterGameStandIn : public CEnemyRender3D {
 public:
  static constexpr int32_t kLength = 120;
  CAfterGameStandIn();
  void Move() override;
  void Draw() override;

  int32_t frames = 0;
  GButtonCheck buttons;
};

// After a full game the saved credits go up by one, to at most 573; a stored
// value above 573 is damaged and starts again from 0.
void AddFullGameCredit();

void MakeAfterGameStandIn(int32_t scene);
