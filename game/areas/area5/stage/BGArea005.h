#pragma once
// Area 5's stage controller: an invisible object, made by the scene switch
// for scene 5, that owns the turn of the whole stage (every piece of
// scenery hangs below its world matrix) and runs the area's outer script
// in gStagePhase (../Area5Script.h). It lays out the black sky, makes the
// scroll master (BG005BgObjMst.h), which carries the hall, the tunnel and
// the shaft and runs the inner script, and sets the fog and the glow pulse
// by phase.
//
// The phases, and who ends each (by a signal but where the stage does):
//   0   set-up (fog, sky, scroll master), one frame;
//   1   the stage turns while the tunnel rises: the master, when the rise
//       is over (kSetPieceDone);
//   2   the turn goes on to its full circle, then stops: itself;
//   3   the tunnel scroll: the mid-boss, once it is destroyed
//       (kMidBossDone);
//   4-5 the white-out fog, 181 frames: itself;
//   6   the steel-blue fog, one frame: the master, as it brings the area
//       boss in (kSetPieceDone);
//   7   the area boss: its end (kBossDown) has the master lay out the
//       shaft, which the master reports the next frame (kSetPieceDone);
//   8-9 the shaft: 601 frames, then the stage pitches down to 0.45: itself;
//   10  held pitched: the final boss's destruction (kBossPhase);
//   11  the finale.
// The final boss's destruction moves the phase on by one wherever the
// shaft stands (from 9 it drops the stage to its pitch at once), and its
// end (kBossDown) ends the game in whichever phase it finds from 10 on:
// the ending of a full game, else the game-over caption.
// It never consults the ship.
#include <cstdint>

#include "game/areas/area5/Area5Script.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Spawning.h"

class CBG005_BgObjMst;

class CBGArea005 : public CStageController {
 public:
  // The phases (kSetUp ...).
  using Phase = area5::Phase;
  using enum area5::Phase;

  // The stage turns a thousandth of a half-turn a frame until its yaw has
  // passed a full circle.
  static constexpr float kTurnStep = 0.001f;
  static constexpr float kFullCircle = 2.0f;
  static constexpr int32_t kWhiteOutFrames = 180;  // phase 5 ends on the frame after
  static constexpr int32_t kShaftHold = 600;       // phase 9 pitches from the frame after
  static constexpr float kPitchStep = 0.0015f;
  static constexpr float kShaftPitch = 0.45f;

  CBGArea005();

 protected:
  void Script() override;
  // Each signal in the phase that waits for it (Area5Script.h); in
  // another it does nothing. The final boss's two are taken from the shaft
  // on.
  void OnSignal(StageSignal signal) override;

 private:
  void SetUp();
  // One frame of the turn; true in the frame the yaw passes the full
  // circle (and is brought back by it).
  bool TurnStage();
  void MoveShaft();

  ObjectRef<CBG005_BgObjMst> master_;
};

// The scene switch's maker for scene 5.
void MakeArea5Stage(int32_t scene);
