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

// Scene 31: gives the credit a full game earns and offers the replay menu to
// save the game, then the title.
class CAfterGameStandIn : public CEnemyRender3D {
 public:
  static constexpr int32_t kLength = 120;
  // Work int 1: the replay menu raises it when it closes.
  enum OfferState : int32_t { kShowing = 0, kOffering = 1, kOffered = 2 };
  CAfterGameStandIn();
  void Move() override;
  void Draw() override;

  int32_t frames = 0;
  GButtonCheck buttons;
};

// After a full game the saved credits go up by one, to at most 573; a stored
// value above 573 is damaged and starts again from 0.
void AddFullGameCredit();

void MakeEndingStandIn(int32_t scene);
void MakeAfterGameStandIn(int32_t scene);
