#pragma once
// The enemies area 3's map places, one class for every kind (the factory,
// EnemyFactoryArea03.h, makes them by id):
//   0-2    formation controllers: unseen, they bring a gunship and six
//          fighters up from below behind them (GEnemyA03P01.h) and, 1 and
//          2, slide them to one side
//   3, 5   small fighters diving in from above, 26 and 27 climbing in from
//          below: one attack run at their depth; shot down, 4, their wreck
//   6-9    wave controllers: unseen, they send five station gunships out
//          (six, the diver, seven, the climber, eight, the crosser) or a
//          ring of eight circling ones (9); a whole wave shot down lets the
//          map's extra wave in
//   10, 11 swerving fighters: an S-curve across the field, firing
//   13, 14 the battleship from the left and the right, its two batteries
//          firing; shot down, 15, it sinks at the field's edge
//   16     the heavy gunship: descends firing two patterns; shot down, 17,
//          its wreck breaks up, after a burst of items
//   18-21  side raiders: in flat from a side edge over the water, spraying,
//          then fans of bullets
//   22, 23 fighters with one parting volley (22, red, missiles and fans)
//   24, 25 gunships crossing the field with missile pairs
// Construction figures are one table in GEnemyA03S01.cpp, with the
// controllers' routines; the fighters' are in GEnemyA03S01Fighters.cpp, the
// gunships' in GEnemyA03S01Gunships.cpp, the battleship's in
// GEnemyA03S01Battleship.cpp.
#include <cstdint>

#include "game/areas/area3/CraftSteps.h"
#include "game/areas/contract/Objects.h"

class GEnemyA03S01 final : public CEnemyClipBySec3D {
 public:
  enum Kind : int32_t {
    kFormationRising = 0,
    kFormationToLeft = 1,
    kFormationToRight = 2,
    kFighterFromAbove = 3,
    kFighterWreck = 4,
    kFighterFromAboveFar = 5,
    kDiverWave = 6,
    kClimberWave = 7,
    kCrosserWave = 8,
    kCirclerWave = 9,
    kSwervingFighter = 10,
    kSwervingFighterFast = 11,
    kBattleshipFromLeft = 13,
    kBattleshipFromRight = 14,
    kBattleshipSinking = 15,
    kHeavyGunship = 16,
    kHeavyGunshipWreck = 17,
    kSideRaiderFromLeft = 18,
    kSideRaiderFromRight = 19,
    kSideRaiderLowFromLeft = 20,
    kSideRaiderLowFromRight = 21,
    kRedFighter = 22,
    kFighter = 23,
    kCrossingGunshipToRight = 24,
    kCrossingGunshipToLeft = 25,
    kFighterFromBelow = 26,
    kFighterFromBelowNear = 27,
  };

  // Work data, by kind.
  static constexpr int kFrame = 0;         // int
  static constexpr int kState = 1;         // int
  static constexpr int kShipSide = 2;      // int, 13-15: 0 from the left, 1 from the right
  static constexpr int kFiringSide = 2;    // int, 24, 25: 1 fires up the field, 0 down it
  static constexpr int kSwerveSide = 3;    // int, 10, 11: 1 when it came in at x <= 0
  static constexpr int kKillCount = 14;    // int, 6-9: its gunships shot down
  static constexpr int kShotsFired = 20;   // int, 3, 5, 26, 27: at most five in its life
  static constexpr int kShotHeading = 0;   // float, 3, 5, 26, 27: half-turns
  static constexpr int kHeading = 0;       // float, 10, 11: the flight's, half-turns in [0, 2)
  static constexpr int kSpeed = 1;         // float, 10, 11
  static constexpr int kTurnRate = 2;      // float, 10, 11: half-turns a frame
  static constexpr int kRollSpeed = 3;     // float, 10, 11
  static constexpr int kTargetX = 4;       // float, 18-21
  static constexpr int kShotBonus = 5;     // float, 16: added to its bullets' speeds
  static constexpr int kShotSpeed = 11;    // float, 3, 5, 26, 27: added to the next shot's
  static constexpr int kTargetDepth = 22;  // float: the z a fighter closes on

  // A wave controller's whole wave: this many shot down lets the extra wave in.
  static constexpr int32_t kStationWave = 5;
  static constexpr int32_t kCirclerRing = 8;
  static constexpr int32_t kWaveFrames = 1200;
  static constexpr int32_t kFormationFrames = 600;
  // The battleship's sinking, to its final blast.
  static constexpr int32_t kSinkingFrames = 181;

  // x = column - 15 from the top edge, or z = 15 - column from a side edge;
  // some kinds place themselves.
  GEnemyA03S01(int32_t kind, int32_t column);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  // A gunship this wave controller sent out has been shot down.
  void CountKill() { ++workInt[kKillCount]; }

  int32_t kind;

 private:
  void MoveFormation();
  void MoveStationWave();
  void MoveCirclerWave();
  void MoveSmallFighter();
  void MoveFighterWreck();
  void MoveSwervingFighter();
  void MoveSideRaider();
  void MoveVolleyFighter();
  void MoveCrossingGunship();
  void MoveHeavyGunship();
  void MoveHeavyGunshipWreck();
  void MoveBattleship();
  void MoveBattleshipSinking();

  // Shared steps of the routines.
  void MuzzleFlash(int32_t kind, float x, float y, float z);
  void EngineGlow(float z, float size);
  void ExhaustFlame(float x, float y, float z, float scale);
  float AimAtPlayer() const;
  void BankWithDrift();
  void LimitRoll();
  // Splashes of spray from the sea at its side, at the offset.
  void Splashes(plat::Vector3 offset, const float* speeds, int count);
  void Ripple(int32_t kind, float x, float scale);

  int32_t& Frame() { return workInt[kFrame]; }
  int32_t& State() { return workInt[kState]; }
};

// The factory's makers: the kind at the map column, or at column 0.
CEnemyGlobal* MakeGEnemyA03S01(int32_t kind, int32_t column);
CEnemyGlobal* MakeGEnemyA03S01AtColumnZero(int32_t kind, int32_t column);
