#pragma once
// Every armed or moving part on the fortress's sections
// (BG002BgObject.h): the missile hatch rows of the top section, the turret
// hub of each section with its ring of roll batteries, the square batteries
// with their pod launchers, the core top with its covers and its ring of
// mini batteries, and the core bottom that lets the serpent out
// (GEnemyBM02_02.h). They read the stage controller's sub-state (its steps
// in ../Area2Script.h) and frame counter to start their attacks, and two
// of them signal the stage on: the bottom hub once its ring is gone, the core top when it is
// destroyed. Destroyed parts rewrite their kind into a wreck kind that
// plays the explosions and then goes or keeps burning.
//
// Kinds:
//   0, 1     a missile hatch (invisible base) and its lid
//   2        a row of eight hatches
//   3, 4, 5  a turret hub, its lid and its bottom cover
//   6        a roll battery (12 its wreck)
//   7        the core top (13 once destroyed)
//   8        the core bottom
//   9        a cover of either core
//   10       a mini battery round the core top (16 its wreck)
//   11       a square battery (14 its wreck)
//   15       a pod launcher on a square battery
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class CEnemyZolBattery : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kHatch = 0,
    kHatchLid = 1,
    kHatchRow = 2,
    kHub = 3,
    kHubLid = 4,
    kHubBottom = 5,
    kRollBattery = 6,
    kCoreTop = 7,
    kCoreBottom = 8,
    kCoreCover = 9,
    kMiniBattery = 10,
    kSquareBattery = 11,
    kRollWreck = 12,
    kCoreDestroyed = 13,
    kSquareWreck = 14,
    kPodLauncher = 15,
    kMiniWreck = 16,
  };

  // Work ints.
  static constexpr int kFrame = 0;
  static constexpr int kState = 1;
  static constexpr int kIndex = 2;       // in its row or ring; hatch rows: the launch count; cores: 1 once open
  static constexpr int kHubMode = 3;     // hubs: 0 top section, 1 middle, 2 bottom
  static constexpr int kDestroyed = 4;   // hubs: roll batteries destroyed (17 once the stage moved on)
  static constexpr int kClearedFor = 5;  // bottom hub: frames since its ring was cleared
  static constexpr int kCeiling = 6;     // core top: its life while closed, the regeneration's ceiling
  static constexpr int kCycles = 10;     // roll batteries: attack cycles done; core top: 1 once destroyed
  static constexpr int kRunning = 31;    // charge effects and beam heads: the running count
  // Work floats.
  static constexpr int kSpiral = 1;      // mini batteries: half-turns
  static constexpr int kRingAngle = 2;   // radians; mini batteries: also their aimed pairs' speed bonus
  static constexpr int kRadius = 3;      // roll and mini batteries
  static constexpr int kOutward = 4;     // roll batteries: from the hub to itself, half-turns
  static constexpr int kBase = 11;       // 11 to 13: the own position in the parent's frame
  static constexpr int kBeamWidth = 29;  // core top
  static constexpr int kIntensity = 31;  // roll batteries of the bottom hub and the core top

  enum HubMode : int32_t { kTopHub = 0, kMiddleHub = 1, kBottomHub = 2 };

  // The core top's cycle once it can be hit: the giant beam at frame 1260
  // takes the ship's last reserves; at kSelfDestructFrame a core still
  // standing destroys itself without score, so the stage never waits
  // forever.
  static constexpr int32_t kCoreLastCall = 1260;
  static constexpr int32_t kCoreBeamEnd = 2460;
  static constexpr int32_t kSelfDestructFrame = 2460;
  static constexpr int32_t kRingSize = 16;

  CEnemyZolBattery(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;

 private:
  // ZolBattery.cpp
  void MoveHatchRow();
  void MoveHatch();
  void MoveHatchLid();
  void MoveHub();
  void MoveHubCover();
  void MoveSquareBattery();
  void MoveSquareWreck();
  void MovePodLauncher();
  // ZolBatteryRing.cpp
  void MoveRollBattery();
  void RollBatteryFire();
  void RollBatteryBeam();
  void MoveRollWreck();
  // ZolBatteryCore.cpp
  void MoveCoreTop();
  void CoreTopCycle();
  void MoveCoreDestroyed();
  void MoveCoreBottom();
  void MoveCoreCover();
  void MoveMiniBattery();
  void MiniBatteryFire();
  void MoveMiniWreck();

  // Shared steps.
  void Place(bool turnOnRing);
  CStageController* Stage();
  int32_t StageSubState();
  int32_t StageCounter();
  // The part's parent as a battery, or null.
  CEnemyZolBattery* ParentBattery() const;
  void BurstAround(int32_t explosion, int32_t sound);
};
