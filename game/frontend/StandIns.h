#pragma once
// Stand-in for the ending until the front end builds it: it does the least
// the flow needs of it and hands over as the real one will. The real
// controller replaces its entry in the scene makers and this goes.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/screen/ButtonCheck.h"

// Scene 7: records the clear in the save data, then the after-game flow (the
// title during replay playback).
class CEndingStandIn : public CEnemyRender2D {
 public:
  static constexpr int32_t kLength = 300;
  CEndingStandIn();
  void Move() override;
  void Draw() override;

  int32_t frames = 0;
  GButtonCheck buttons;
};

void MakeEndingStandIn(int32_t scene);
