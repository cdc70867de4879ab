#pragma once
// Area 3's enemies that other objects launch or carry, one class for every
// kind (the launcher passes the kind and the arguments a3 to a11, whose
// meaning the kind gives):
//   0, 1   a small fighter and a medium gunship that follow their
//          formation controller (GEnemyA03S01.h) up from below for a time,
//          climb to the field and make one attack; shot down, 2 and 3,
//          their wrecks
//   4, 5   the small craft the boss's hatches launch: they rise out of the
//          hatch, go to the field, home in, brake, fire and back away
//          (GEnemyA03P01Craft.cpp); 6 their wreck
//   7-10   station gunships a wave controller sends out: they fly to a
//          station and fire two streams (7 down the field, 8 up it, 9
//          across it) or circle the field's middle firing inwards (10);
//          each shot down counts for its wave
//   11     the battleship's batteries: they turn towards the ship and fire
//          fans while the ship lives
//   12     falling debris: it falls in an arc and splashes into the sea
// The launcher is held by weak reference: a follower whose leader has gone
// keeps to where it saw it last, and a gunship shot down after its wave
// controller has gone counts for nobody. Construction figures are one
// table in GEnemyA03P01.cpp, with the followers' routines; the station
// gunships', the batteries' and the debris's are in
// GEnemyA03P01Stations.cpp.
#include <cstdint>

#include "game/areas/area3/CraftSteps.h"
#include "game/areas/contract/Objects.h"

class GEnemyA03P01 final : public CEnemyClipBySec3D {
 public:
  enum Kind : int32_t {
    kFighter = 0,
    kGunship = 1,
    kFighterWreck = 2,
    kGunshipWreck = 3,
    kCraftLeft = 4,
    kCraftRight = 5,
    kCraftWreck = 6,
    kDiver = 7,
    kClimber = 8,
    kCrosser = 9,
    kCircler = 10,
    kBattery = 11,
    kDebris = 12,
  };

  // Work data, by kind.
  static constexpr int kFrame = 0;         // int
  static constexpr int kState = 1;         // int
  static constexpr int kMirror = 2;        // int, 11: 1 on a ship from the right
  static constexpr int kFollowFrames = 3;  // int, 0, 1
  static constexpr int kShotsFired = 20;   // int, 0: at most five in its life
  static constexpr int kHeading = 0;       // float, 0: its next shot's; 1: its spirals'; 11: its aim (half-turns)
  static constexpr int kCirclePhase = 1;   // float, 10: half-turns round the middle
  static constexpr int kPhaseOffset = 2;   // float, 10: its place on the ring
  static constexpr int kShotSpeed = 11;    // float, 0: added to its next shot's speed
  static constexpr int kStation = 11;      // floats 11 to 13, 7-10: the point it flies to; 11: its mount;
                                           // 4, 5: its place in the hatch's frame while attached
  static constexpr int kCraftSpeed = 1;    // float, 4, 5
  static constexpr int kRadius = 14;       // float, 10
  static constexpr int kLateral = 21;      // float, 0: its x off its leader; then the x it climbed from
  static constexpr int kClimbFrom = 22;    // floats 22, 23, 0, 1: the height and z it climbed from

  // A circler's ring: 0.25 half-turns apart.
  static constexpr float kRingSpacing = 0.25f;
  // A fighter's shots in its life.
  static constexpr int32_t kFighterShots = 5;

  GEnemyA03P01(CEnemyGlobal* leader, int32_t kind, float a3, float a4, float a5, float a6, float a7, float a8,
               int32_t a9, int32_t a10, int32_t a11);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override {
    words.Add(kind);
    words.Add(leaderSeen_);
  }

  int32_t kind;
  ObjectRef<> leader;

 private:
  void MoveFighter();
  void MoveGunship();
  void MoveFighterWreck();
  void MoveGunshipWreck();
  void MoveDiver();
  void MoveClimber();
  void MoveCrosser();
  void MoveCircler();
  void MoveBattery();
  void MoveDebris();
  // GEnemyA03P01Craft.cpp
  void MoveLaunchedCraft();
  void MoveLaunchedWreck();
  // Off the hatch, turned as the hatch and the stage turn it.
  void LeaveHatch(const CEnemyGlobal& hatch);

  // Follows the leader (where it was last seen) for its follow frames;
  // true in the frame the follow ends.
  bool Follow(float lateral);
  // Up to the field from where the follow left it; true in the frame it
  // arrives. Only the lower half of the climb leaves the sideways drift
  // alone.
  bool Climb(bool* upperHalf);
  // The divers and the climbers, down or up the field.
  void MoveAlongTheField(bool down);
  void Approach();
  // Kinds 7 to 10 shot down: counted for the wave controller once.
  void CountDeath();
  void StreamShot(float x, float z, float heading);

  void MuzzleFlash(int32_t kind, float x, float y, float z);
  void ExhaustFlame(float x, float z, float scale);

  int32_t& Frame() { return workInt[kFrame]; }
  int32_t& State() { return workInt[kState]; }
  plat::Vector3 Station() const { return {workFloat[kStation], workFloat[kStation + 1], workFloat[kStation + 2]}; }

  plat::Vector3 leaderSeen_{};
};
