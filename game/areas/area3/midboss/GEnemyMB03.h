#pragma once
// Area 3's first mid-boss, placed by the map (id 6): a broad machine that
// rises from below the field and fights in three phases.
//   - its wings' phase: the body weaves, dips below the field, fires
//     missiles and two counter-turning rings, the wings sweep a stream and
//     fire widening volleys; both wings broken (or three 800-frame cycles
//     over) end it: the stage starts tumbling (kMidBossPhase);
//   - its arms' phase: the body rolls once, its arms unfold and open their
//     claws; it dashes about firing fans and aimed rings, the claws fire
//     homing lasers; both arms broken (or five 512-frame cycles) end it;
//   - its own phase: it turns to face the ship, shows its gauge, fires twin
//     beams and homing lasers, its shields fire rings. Destroyed it sinks
//     burning as a wreck; after three 500-frame cycles it flies off. Either
//     way the stage moves on to the sea (kMidBossDone), which lets the
//     map, stopped since the controller was made, scroll again.
// It is the map's, so it tells the running stage (RunningStage).
//
// One class for every piece; the kind, fixed at construction or rewritten
// when a piece breaks, picks its role:
//   0      the controller: never seen; makes the body and stays
//   1      the body
//   2, 3   left and right shield: never hurt
//   4, 5   left and right wing
//   6, 7   left and right arm (each makes its claw)
//   8, 9   left and right claw: never hurt
//   10     a wing's wreck, 11 an arm's, 12 the body's
// Construction figures, the controller, the body and its wreck are in
// GEnemyMB03.cpp; the shields, wings, arms, claws and their wrecks in
// GEnemyMB03Parts.cpp. The pieces reach the body through their parent link
// only, so a piece whose body has gone ends itself.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyMB03 final : public CBossPart {
 public:
  enum Kind : int32_t {
    kController = 0,
    kBody = 1,
    kLeftShield = 2,
    kRightShield = 3,
    kLeftWing = 4,
    kRightWing = 5,
    kLeftArm = 6,
    kRightArm = 7,
    kLeftClaw = 8,
    kRightClaw = 9,
    kWingWreck = 10,
    kArmWreck = 11,
    kBodyWreck = 12,
  };

  // The body's states, which every piece keys on.
  enum BodyState : int32_t {
    kSetUp = 0,
    kAlert = 1,
    kRise = 2,
    kWingsPhase = 3,
    kTurnOver = 4,
    kArmsPhase = 5,
    kTurnToFace = 6,
    kBodyPhase = 7,
    kDeparture = 8,
  };
  // The body wreck's last states: the shields go dark at the first.
  static constexpr int32_t kWreckVanished = 99;
  static constexpr int32_t kWreckDone = 100;

  // Work words.
  enum Work : int {
    kCounter = 0,      // int
    kState = 1,        // int
    kCycles = 10,      // int, body: cycles of the phase; kFinished once destroyed or leaving
    kPartsLost = 14,   // int, body: raised by each wing and arm wreck
    kBeamFrames = 31,  // int, body: frames of the charge and the beams; claws: of their charge
    kRingSpin = 2,     // float, body and shields
    kSwayPhase = 3,    // float, body: the missiles' heading swings with it
    kVolleyWidth = 3,  // float, wings
    kAimHeading = 7,   // float, body (copied by the wings): half-turns to the ship
    kSweepOffset = 8,  // float, wings
    kTargetX = 11,     // float, body
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): pieces: the place in the parent's frame
    kStepX = 14,      // float, body: the arms' phase's dashes
    kStepZ = 16,      // float
    kBeamWidth = 31,  // float, body
  };
  static constexpr int32_t kFinished = 100;

  // Cycle lengths and counts of the three phases.
  static constexpr int32_t kWingsCycle = 800, kWingsCycles = 3;
  static constexpr int32_t kArmsCycle = 512, kArmsCycles = 5;
  static constexpr int32_t kBodyCycle = 500, kBodyCycles = 3;
  // A wing's wreck counts as lost on its first frame, an arm's on its last.
  static constexpr int32_t kArmWreckFrames = 30;

  // The controller and the body take no parent; each piece its creator.
  GEnemyMB03(CEnemyGlobal* parent, int32_t kind);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;

 private:
  void MoveController();
  void MoveBody();
  void MoveShield();
  void MoveWing();
  void MoveArm();
  void MoveClaw();
  void MoveWingWreck();
  void MoveArmWreck();
  void MoveBodyWreck();

  // The body's phases.
  void Rise();
  void WingsPhase(plat::Vector3 player);
  void TurnOver();
  void ArmsPhase(plat::Vector3 player);
  void TurnToFace();
  void BodyPhase(plat::Vector3 player);
  void Departure();
  void FanVolley();
  void AimedRingVolley(plat::Vector3 player);
  void HomingVolley();
  void TwinBeams();

  // The body (the parent, or the arm's parent for a claw); null once gone.
  CEnemyGlobal* Body() const;
  void Effect(int32_t effectKind, plat::Vector3 at, int32_t intParameter = 0);
  void Expose(int32_t gaugeRow);
  void BreakInto(int32_t wreckKind);
};

// The factory's maker: the controller, which places itself.
CEnemyGlobal* MakeGEnemyMB03(int32_t variant, int32_t column);
