#pragma once
// Area 5's boss: a huge machine that rises out of the tunnel floor below
// the play field. One class serves every piece of the machine itself; the
// kind, given at construction, picks its figures and its routine:
//
//   0  the controller: made for the stage by the scroll master, it stops
//      the enemy map, makes the body group, plays the boss track and, once
//      the machine has blown up, tells the stage (kBossDown) and calls the
//      final boss in
//   1  the body group (scale 16, unseen): rises, runs the fight's master
//      state, turns in the second phase, explodes and sinks
//   2  the main body: builds the rest, fires the leg lasers
//   3  the head: the first phase's target and both attack timelines
//   4  the core, below: the second phase's target
//   7  a scenery pipe it carries
//   8  the four head shields
//
// The satellite parts (legs, lower pipe, the head's pattern pivots and
// their bits) are GSBoss05parts (GSBoss05parts.h), the cage of light panels
// GSBoss05BbObject (GSBoss05BbObject.h). The pieces hang in one tree of
// parent links, so the group's scale of 16 applies to every offset below
// it; a piece whose parent is gone removes itself.
//
// The group's state is the fight (others read it every frame):
//   0-1 the rise, pushing the ship down; 2 the first phase (the head ends
//   it); 3-5 the legs fold, the cage changes, the machine lifts; 6 the
//   second phase, turning (the core ends it); 7 the end's camera; 8 the
//   explosions; 9 it sinks and is gone.
//
// Construction figures: one table (GSBoss05.cpp). Routines: the controller,
// the group and the main body in GSBoss05.cpp, the head in GSBoss05Head.cpp,
// the core, shields and pipe in GSBoss05Core.cpp.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSBoss05 final : public CBossPart {
 public:
  enum Kind : int32_t {
    kController = 0,
    kGroup = 1,
    kMainBody = 2,
    kHead = 3,
    kCore = 4,
    kPipe = 7,
    kShield = 8,
  };

  // Work ints.
  enum WorkInt : int {
    kFrame = 0,
    kState = 1,
    kTurns = 10,      // group: whole 1600-frame turns of the second phase
    kCycles = 10,     // head: first-phase cycles begun
    kBroken = 10,     // shield: 1 once broken
    kBitLosses = 21,  // head: 21 to 25, bits of pattern kinds 0 to 4 shot down (21 to 30 cleared together)
    kCharge = 31,     // head and main body: the charge effects' count
  };

  // Work floats.
  enum WorkFloat : int {
    kHeadingCopy = 1,  // group: its yaw in half-turns; main body: the next leg burst's angle
    kLaserSpeed = 4,   // head: added to the volleys' base speed
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the place in the parent's frame
  };

  // The group's states.
  enum GroupState : int32_t {
    kGroupSetUp = 0,
    kGroupRise = 1,
    kFirstPhase = 2,
    kFirstPhaseOver = 3,
    kLift = 4,
    kLiftHold = 5,
    kSecondPhase = 6,
    kSecondPhaseOver = 7,
    kExploding = 8,
    kSinking = 9,
  };

  // The controller's states.
  enum ControllerState : int32_t {
    kControllerStart = 0,
    kControllerFighting = 1,  // the group raises it when the second phase ends
    kControllerBeaten = 2,
    kControllerExploding = 3,  // the group raises it when its explosions end
    kControllerHandOver = 4,
    kControllerLeaving = 5,
  };

  // The head's states.
  enum HeadState : int32_t {
    kHeadSetUp = 0,
    kHeadWaits = 1,
    kHeadFirstPhase = 2,
    kHeadFolding = 3,  // 3 to 5 follow the main body
    kHeadSecondPhase = 6,
    kHeadDone = 7,
  };

  static constexpr float kGroupScale = 16.0f;
  static constexpr int32_t kTurnFrames = 1600;      // a second-phase turn
  static constexpr int32_t kTimeLimitTurns = 5;     // the core's time limit
  static constexpr int32_t kCycleFrames = 2340;     // a first-phase cycle of the head
  static constexpr int32_t kTimeLimitCycles = 6;    // the first phase ends as this cycle begins
  static constexpr int32_t kExplosionFrames = 360;  // group state 8
  static constexpr int32_t kControllerLingers = 300;

  // The link: the stage for the controller (see MakeGSBoss05), the
  // controller for the group, the parent (and for the pipe also owner) for
  // the rest.
  GSBoss05(CEnemyGlobal* link, int32_t kind);

  void Move() override;

  int32_t kind;
  // Controller: the stage it tells; may be none.
  ObjectRef<CStageController> stage;
  // Group: the controller whose state it raises.
  ObjectRef<GSBoss05> controller;

  // The parent as a GSBoss05 (null when gone or not one).
  GSBoss05* Parent() const;
  // The body group above this piece, through its parents (null without one).
  GSBoss05* Group() const;

 private:
  // GSBoss05.cpp
  void MoveController();
  void MoveGroup();
  void GroupExplosions();
  void MoveMainBody();
  void BuildMachine();
  void LegLasers(int32_t f);

  // GSBoss05Head.cpp
  void MoveHead();
  void StartFirstPhase();
  void FirstPhase();
  void RingBurst();
  void EndFirstPhase();
  void SecondPhase();

  // GSBoss05Core.cpp
  void MoveCore();
  void EndCore();
  void CoreBlast();
  void MoveShield();
  void MovePipe();
};

// The scroll master's cue: the boss's controller, for the stage. With a
// stage it tells the stage and calls the final boss in once the machine
// has blown up;
// without one (null) the fight ends with no final boss.
CEnemyGlobal* MakeGSBoss05(CStageController* stage);
