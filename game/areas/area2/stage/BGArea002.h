#pragma once
// Area 2's stage controller: an invisible object, made by the scene switch
// for scene 2, that runs the area's frame-counted script. It lays out the
// space backdrop (BG002BgObject.h), drifts through space, brings the
// fortress in, turns the whole backdrop by the stage view
// (game/areas/contract/StageView.h) around the fortress fight, changes to the
// stratosphere, cues the boss (GSBoss02.h) and, once the boss has been
// beaten, hands over to area 3 (a full game) or ends a game started from
// the area select with the game-over caption.
//
// The script in phases (gStagePhase) and sub-states:
//   0     set-up, one frame;
//   1     the drift in space: 1500 frames, then the blend that brings the
//         fortress in;
//   2     the fortress (sub-states 0-12): the controller's own timed steps,
//         and three waits that the fortress ends by its signal (one
//         sub-state on): its bottom turret ring (6 -> 7), its core's
//         destruction (10 -> 11) and its holder's sinking (11 -> 12);
//   3     the stratosphere, the boss cued at frame 60;
//   4     the boss fight: the boss's controller signals the stage (one
//         sub-state on) once its end has played out;
//   5     the clear, 300 frames later.
// It never consults the ship: without one the script runs on.
#include <cstdint>

#include "game/areas/area2/Area2Script.h"
#include "game/areas/common/StageController.h"

class CBGArea002 : public CStageController {
 public:
  // Work data of its own, beside the base's.
  static constexpr int kRollDrift = 3;  // float: the roll's change a frame in the long roll

  // The frames, and the sub-states the fortress keys on (kFortressArrival
  // ...).
  static constexpr int32_t kDriftCounts = 3000;  // phase 1 counts two a frame
  using enum area2::FortressStep;
  static constexpr int32_t kBossCueFrame = 60;
  static constexpr int32_t kClearFrame = 300;

  CBGArea002();

 protected:
  void Script() override;
  // The fortress's parts end its waits (kSetPieceDone): the bottom ring's
  // end also starts the counter and the blend rate afresh; the core's end
  // lays the view back for the sinking.
  void OnSignal(StageSignal signal) override;

 private:
  void SetUp();
  void MoveDrift();
  void MoveFortress();
  void MoveStratosphere();
  void MoveBossFight();
  void MoveClear();
};

// The scene switch's maker for scene 2.
void MakeArea2Stage(int32_t scene);
