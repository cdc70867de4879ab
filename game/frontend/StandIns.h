#pragma once
// Stand-ins for the ending and the after-game flow until the front end
// builds them: each does the least the flow needs of it and hands over as the
// real one will. The real controllers replace their entries in the scene
// makers and these go.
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

void MakeEndingStandIn(int32_t scene);
void MakeAfterGameStandIn(int32_t scene);
