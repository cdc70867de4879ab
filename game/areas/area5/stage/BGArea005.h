#pragma once
// Area 5's stage controller: an invisible object, made by the scene switch
// for scene 5, that owns the turn of the whole stage (every piece of
// scenery hangs below its world matrix) and runs the area's outer script
// in gStagePhase. It lays out the black sky, makes the scroll master
// (BG005BgObjMst.h), which carries the hall, the tunnel and the shaft and
// runs the inner script, and sets the fog and the glow pulse by phase.
//
// The phases, and who ends each:
//   0   set-up (fog, sky, scroll master), one frame;
//   1   the stage turns while the tunnel rises: the master, when the rise
//       is over;
//   2   the turn goes on to its full circle, then stops: itself;
//   3   the tunnel scroll: the mid-boss, once it is destroyed;
//   4-5 the white-out fog, 181 frames: itself;
//   6   the steel-blue fog, one frame: the master, as it brings the area
//       boss in;
//   7   the area boss: the master, once the boss is beaten;
//   8-9 the shaft: 601 frames, then the stage pitches down to 0.45: itself;
//   10  held pitched: the final boss's destruction adds one.
// The controller never ends the area: the final boss does. It never
// consults the ship.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Spawning.h"

inline constexpr int32_t kSceneArea5 = kSceneArea1 + 4;

class CBGArea005 : public CStageController {
 public:
  enum Phase : int32_t {
    kSetUp = 0,
    kRise = 1,
    kTurn = 2,
    kTunnel = 3,
    kMidBossDone = 4,
    kWhiteOut = 5,
    kBossFog = 6,
    kBoss = 7,
    kBossBeaten = 8,
    kShaft = 9,
    kPitched = 10,
  };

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

 private:
  void SetUp();
  // One frame of the turn; true in the frame the yaw passes the full
  // circle (and is brought back by it).
  bool TurnStage();
  void MoveShaft();
};

// The scene switch's maker for scene 5.
void MakeArea5Stage(int32_t scene);
