#pragma once
// Stands in for the final boss (GSLastBoss, still to be built) with what
// its controller and its body's end do for the game: called in by the area
// boss's controller, it stops the enemy map, switches to the final boss's
// track and asks for the play camera's framing, shows the boss caption
// with the alert when the body would, and once the fight would be over (a
// fixed time here) plays the destruction's signals: the stage one phase
// on, the track stopped, the score display slid off 240 frames later, and
// 842 frames after the end the controller's own 60 frames. Then a full
// game in normal play asks for the ending (and counts area 5 reached);
// any other game (one area from the area select, a replay) stops the ship
// and shows the game-over caption. Nothing of it is seen or can be hit.
// The final boss's own controller takes its place through the same make
// function.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CLastBossStandIn final : public CEnemyRender3D {
 public:
  // The controller's states, as the final boss's own.
  enum State : int32_t {
    kStart = 0,
    kFighting = 1,  // the body's entrance, battles and destruction
    kEnding = 2,
  };

  static constexpr int kFrame = 0;      // int: the controller's frames in its state
  static constexpr int kState = 1;      // int
  static constexpr int kBodyFrame = 2;  // int: the body's frames, its fight and its end as one count

  // The body's moments, counted from its first frame.
  static constexpr int32_t kAlertFrame = 180;
  static constexpr int32_t kDestroyedFrame = 3000;  // the entrance (about 1540 frames) and the battles
  static constexpr int32_t kFallFrames = 240;       // the burning fall, then the score display goes
  static constexpr int32_t kDestructionFrames = 842;
  static constexpr int32_t kChoiceFrames = 60;  // the controller's wait before the ending or the game over

  // The save's highest area once the final boss is down.
  static constexpr int32_t kHighestArea = 4;

  CLastBossStandIn();
  void Move() override;

 private:
  void MoveBody();
  void Choose();
};

// The final boss, as the area boss's controller calls it in: its controller.
CEnemyGlobal* MakeGSLastBoss();
