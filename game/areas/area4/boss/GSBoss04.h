#pragma once
// Area 4's boss: a large flying machine that rises out of the vertical
// shaft once the scroll has stopped over it and fights in three phases:
// its two arms first, then its front plates while the body sweeps aimed
// bullets, and last the body itself with its side cannons, its dive into
// the shaft and its chase. Beaten or escaped, its controller tells the
// stage (kBossDown), which leads to the area's clear, and 120 frames later
// opens the hatch over the shaft.
//
// This class is the controller and the body; the kind picks the role:
//   0   the controller: unseen, made for the stage by the scroll master
//       when it stops;
//       it stops the map, switches the music and makes the body
//   1   the body: its script is GSBoss04Body.cpp
//   21  the body once destroyed (states 10 to 12) or escaping (98, 99)
// The arms, plates, links, rear, tail, batteries, drones and the arena's
// shaft and hatch are GSBoss04Parts (GSBoss04Parts.h). The body and its
// parts talk through the body's signal words (partsDown ... rearPhase):
// the body writes the phases, the parts count what is destroyed.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSBoss04 final : public CEnemyRender3D {
 public:
  enum Kind : int32_t { kController = 0, kBody = 1, kEnd = 21 };

  enum Work : int {
    kFrame = 0,         // int: the frame counter of the state
    kState = 1,         // int
    kChargeCount = 31,  // int: the age of the side cannons' charge
    kHeading = 0,       // float: half-turns, the chase
    kSweepPhase = 4,    // float: the aimed sweep of the front phase
  };

  enum BodyState : int32_t {
    kSetUp = 0,
    kEntrance = 1,    // 225 frames out of the shaft
    kArmPhase = 2,    // until both arms are broken, or five cycles
    kReturn = 3,      // back to the front, up to y 0
    kFrontPhase = 4,  // until both top plates are destroyed, or five cycles
    kTransition = 5,  // 220 frames: the arms flip, the tail grows
    kFinalPhase = 6,  // the body can be hit, five cycles at most
    kDestroyed = 10,  // one frame
    kBurning = 11,    // 420 frames of explosions
    kGone = 12,       // invisible, harmless, until the scene changes
    kTimedOut = 98,   // one frame
    kFlyingOff = 99,  // 120 frames up out of the shaft
  };

  enum ControllerState : int32_t {
    kMakeBody = 0,
    kFighting = 1,  // the body moves it on when its end begins
    kEndBegins = 2,
    kEnding = 3,  // and when its end has played out
    kEndPlayed = 4,
    kLingering = 5,  // 300 frames; the hatch at 120
  };

  // armPhase: what the arms do (the body and the right arm write it).
  enum ArmPhase : int32_t {
    kArmsFolded = 0,
    kArmsUnfold = 2,
    kArmsAttack = 3,     // to the attack places; the right arm then sets 4
    kArmsAttacking = 4,  // the 1300-frame attack cycle
    kArmsFoldBack = 5,   // the right arm then sets 6
    kArmsFolding = 6,    // 100 frames; the right arm then sets 2
    kArmsFront = 7,      // the right arm then sets 8
    kArmsOut = 8,        // the front phase
    kArmsDrawIn = 10,
    kArmsFlip = 11,
    kArmsBurst = 21,
    kArmsSlideOff = 22,
  };
  // frontPhase: the front plates.
  enum FrontPhase : int32_t { kFrontClosed = 0, kFrontOpen = 1, kFrontClosing = 2 };
  // rearPhase: the rear and the tail.
  enum RearPhase : int32_t { kRearIdle = 0, kRearFire = 1, kRearRetract = 2, kTailGrows = 11, kTailGrown = 12 };
  // partsDown in the final phase: the batteries destroyed, one bit a side.
  enum BatteryBit : int32_t { kLeftBatteryDown = 1, kRightBatteryDown = 2 };

  static constexpr int32_t kEntranceFrames = 225;
  static constexpr int32_t kArmCycle = 1300;
  static constexpr int32_t kFrontCycle = 1200;
  static constexpr int32_t kTransitionFrames = 220;
  static constexpr int32_t kFinalCycle = 1620;
  static constexpr int32_t kTimeOutCycles = 5;
  static constexpr int32_t kBurnFrames = 420;
  static constexpr int32_t kFlyOffFrames = 120;
  static constexpr int32_t kHatchFrame = 120;
  static constexpr int32_t kLingerFrames = 300;
  static constexpr int32_t kDrones = 9;
  static constexpr int32_t kDroneFrame = 815;
  static constexpr int32_t kArmLinks = 10;

  // The creator: the stage for the controller (may be null), the
  // controller for the body.
  GSBoss04(int32_t kind, CEnemyGlobal* creator);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override {
    words.Add(kind);
    for (const int32_t word : {partsDown, cycleCount, armPhase, frontPhase, rearPhase}) words.Add(word);
    for (const ArmPose& arm : armPose) {
      words.Add(arm.angle);
      words.Add(arm.radius);
      words.Add(arm.at);
    }
  }

  int32_t State() const { return workInt[kState]; }
  int32_t Frame() const { return workInt[kFrame]; }

  int32_t kind;
  // The body's signal words, read by the parts through their parent chain.
  int32_t partsDown = 0;   // parts destroyed in this phase; the battery bits in the final one
  int32_t cycleCount = 0;  // attack cycles done in this phase; five end it
  int32_t armPhase = kArmsFolded;
  int32_t frontPhase = kFrontClosed;
  int32_t rearPhase = kRearIdle;
  // The arms' poses for the links: angle, radius and local x, y, z a side.
  struct ArmPose {
    float angle = 0.0f, radius = 0.0f;
    plat::Vector3 at{};
  };
  ArmPose armPose[2];

  // The body: its controller (weak: the controller leaves 300 frames after
  // the end, the body stays until the scene changes).
  ObjectRef<GSBoss04> controller;
  // The controller: its stage, or null.
  ObjectRef<CStageController> stage;

 private:
  // GSBoss04.cpp
  void MoveController();
  void MoveEnd();
  void Burn();
  void BurstAround(int32_t explosion, float rise);
  void AdvanceController();

  // GSBoss04Body.cpp
  void MoveBody();
  void SetUp();
  void Entrance();
  void ArmPhase();
  void Return();
  void FrontPhase(plat::Vector3 player);
  void Transition();
  void FinalPhase(plat::Vector3 player, float playerDirection);
  void SideCannons(int32_t frame, plat::Vector3 player);
  void Chase(int32_t frame, float playerDirection);
};

// The scroll master's maker of the boss: the controller, for this stage.
GSBoss04* MakeGSBoss04(CStageController* stage);
// The body a part hangs from (through its parent chain), or null.
const GSBoss04* BodyOf(const CEnemyGlobal* part);
GSBoss04* BodyOf(CEnemyGlobal* part);
