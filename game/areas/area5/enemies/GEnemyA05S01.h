#pragma once
// Area 5's one class of ordinary enemy, six kinds that the enemy map asks
// for by id; the kind is fixed at construction:
//
//   0-3  fighters from the top, the left, the right and from behind the
//        ship: fly in braking, turn toward the ship and fire a short fan
//        (three bullets, five on hard; the one from behind never fires and
//        comes marked by a sight), then speed away rolling
//   4    pod carrier: comes down rolling, slows in the upper field and
//        launches pairs of weapon pods with an aimed pair of bullets, five
//        times, then drifts off
//   5    heavy pod carrier: settles at z 5 following the ship sideways for
//        600 frames, launching pods and firing two opening streams and the
//        aimed pair, then leaves up the field; its destruction lets the
//        map's extra wave in, with a ring of 32 explosions
//
// Construction figures are one table in GEnemyA05S01.cpp; the routines
// follow it there.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyA05S01 final : public CEnemyClipBySec3D {
 public:
  enum Kind : int32_t {
    kFighterTop = 0,
    kFighterLeft = 1,
    kFighterRight = 2,
    kFighterBehind = 3,
    kPodCarrier = 4,
    kHeavyCarrier = 5,
  };

  // Work data.
  static constexpr int kCounter = 0;  // int: frames of the firing state
  static constexpr int kState = 1;    // int
  static constexpr int kHeading = 0;  // float, fighters: half-turns
  static constexpr int kSpeed = 1;    // float, fighters
  static constexpr int kSpread = 1;   // float, heavy carrier: its side streams' spread, half-turns
  static constexpr int kAim = 2;      // float, fighters: the aim taken when the approach ends

  // Exhaust modes (the flames read the glow level): approach, the frame of
  // the shot, departure.
  static constexpr int32_t kExhaustApproach = 1;
  static constexpr int32_t kExhaustShot = 3;
  static constexpr int32_t kExhaustDeparture = 2;

  // The fighters' fan, on normal and on hard.
  static constexpr int32_t kFanBullets = 3;
  static constexpr int32_t kHardFanBullets = 5;
  static constexpr int32_t kTurnFrames = 30;  // the fan comes on the frame after
  // The carriers' rhythm.
  static constexpr int32_t kPodEvery = 32;
  static constexpr int32_t kPodCarrierFrames = 180;
  static constexpr int32_t kHeavyCarrierFrames = 600;
  static constexpr int32_t kBlastRing = 32;

  // At the map column: x = column - 15 at the top or behind the ship, z =
  // 15 - column at a side.
  GEnemyA05S01(int32_t kind, int32_t column);

  void Move() override;

  int32_t kind;

 private:
  void MoveFighter();
  bool Arrive(float topSpeed);
  void MoveCarrier();
  void MoveHeavyCarrier();
  void FireSideStreams(int32_t every);
  void FlyFromHeading();
  void FireFan();
  void LaunchPods();
  void FireCentrePair();
  void Flames();
  void BlastRing();
  float AimAtPlayer() const;
};

// The factory's maker: the kind at the map column.
CEnemyGlobal* MakeGEnemyA05S01(int32_t kind, int32_t column);
