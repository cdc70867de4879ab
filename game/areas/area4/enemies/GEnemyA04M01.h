#pragma once
// Area 4's medium enemies, placed by the enemy map through the area's
// factory: larger machines with hit boxes of their own that carry fittings
// of the launched-enemy class (GEnemyA04P01.h). One class; the kind, fixed
// at construction (a carrier rewrites its own to its wreck's), picks the
// role:
//   0      the missile carrier: rolls level as it comes down to the upper
//          field, opens its missile hatch, fires homing lasers (three
//          times on hard) and climbs away; burns as its wreck (3) once
//          destroyed
//   1, 2   markers: nothing
//   4-6    battery carriers: come down, drift on slowly with two laser
//          batteries and leave down the field; their wreck (8) blows up at
//          once. While a kind 4 lives the extra wave stays shut; destroying
//          it opens the extra wave
//   7      built as a battery carrier, but nothing moves it
//   9      the rising gunship: climbs from below the field behind the
//          ship, stops, fires four twin volleys and falls back
//   12     the convoy caller: unseen; sends three carriers with heavy
//          tanks and opens the extra wave once all three tanks are done
// Construction figures are one table in GEnemyA04M01.cpp (with the missile
// carrier and the convoy caller); the battery carriers and the rising
// gunship are in GEnemyA04M01Batteries.cpp.
#include <cstdint>

#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/contract/Objects.h"

class GEnemyA04M01 final : public CEnemyClipBySec3D {
 public:
  enum Kind : int32_t {
    kMissileCarrier = 0,
    kMarker = 1,  // 1, 2
    kMarkerB = 2,
    kMissileCarrierWreck = 3,
    kBatteryCarrierLock = 4,  // holds the extra wave shut while it lives
    kBatteryCarrier = 5,      // 5, 6
    kBatteryCarrierB = 6,
    kIdleCarrier = 7,
    kBatteryCarrierWreck = 8,
    kRisingGunship = 9,
    kConvoyCaller = 12,
  };

  enum Work : int {
    kCounter = 0,      // int
    kState = 1,        // int
    kSide = 2,         // int: the missile carrier's, 1 when placed at x >= 0
    kSignal = 10,      // int: the missile carrier's word to its hatch; the caller's finished tanks
    kCharge = 31,      // int: the missile carrier's charge effects
    kBulletBonus = 0,  // float: the rising gunship's volley speed over 0.15
  };
  static_assert(kSignal == GEnemyA04P01::kFinishedTanksSlot, "the heavy tanks count on the caller's slot");

  // The missile carrier's attack, by its frame in the upper field.
  static constexpr int32_t kHatchOpensFrame = 10;
  static constexpr int32_t kLasersFrame = 160;
  static constexpr int32_t kLeavesFrame = 240;
  // The wreck of a missile carrier blows up after burning this long.
  static constexpr int32_t kWreckBurnFrames = 60;
  // The rising gunship's volleys, 0.025 faster each.
  static constexpr int32_t kVolleys = 4;
  static constexpr float kVolleySpeed = 0.15f, kVolleySpeedStep = 0.025f;

  // At (column - 15, 0, 15) unless the kind places itself.
  GEnemyA04M01(int32_t kind, int32_t column);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;

 private:
  void MoveMissileCarrier();
  void MoveMissileCarrierWreck();
  void MoveConvoyCaller();
  void MoveBatteryCarrier();
  void MoveBatteryCarrierWreck();
  void MoveRisingGunship();

  // An exhaust flame on each side at (+-x, y, z), burning as the glow level
  // (the exhaust mode) says.
  void AttachFlames(float x, float y, float z, float scale);
  // The carriers' end when their life runs out: at rest, as their wreck.
  void BecomeWreck(int32_t wreck);
};

// The factory's maker: `variant` is the kind.
CEnemyGlobal* MakeGEnemyA04M01(int32_t variant, int32_t column);
