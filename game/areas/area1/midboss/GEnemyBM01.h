#pragma once
// Area 1's mid-boss. The enemy map's id 27 makes its controller, which
// sounds the alert and brings in the body: it rises from below and behind
// the field to its post at z 7 under a scripted camera, spins while its two
// side pods open and settles, untouchable. Then it fights: fans of missiles,
// spreads of bullets, and swings to either side of the ship while the pods
// fire their fireballs, for at most two cycles. Destroyed, it blows up over
// 100 frames, drops a ring of items and opens the map's extra wave until the
// controller ends (1501 frames after it came); after two cycles it flies off
// instead and opens nothing.
//
// One class for four roles, fixed by the variant at construction; the body
// rewrites its own from 1 to 4 when it starts to fight. Construction figures
// are one table in GEnemyBM01.cpp.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyBM01 final : public CEnemyRender3D {
 public:
  enum Variant : int32_t {
    kController = 0,  // made by the area's factory; invisible
    kBody = 1,        // the entrance, untouchable
    kLeftPod = 2,     // parts of the body (parent and owner): they absorb shots
    kRightPod = 3,
    kBodyFighting = 4,  // only reached by the body rewriting its variant
  };

  // Work data.
  enum Work : int {
    kCounter = 0,     // int
    kState = 1,       // int
    kPodSide = 2,     // int, pods: 0 left, 1 right
    kPodOpen = 3,     // int, pods: the body's request, 0 close, 1 open
    kSteering = 4,    // int, body: 0 none, 1 to the right of the ship, 2 to its left
    kPodFire = 4,     // int, pods: the body's request, 1 fire once, 2 hide
    kCycles = 20,     // int, body: attack cycles done
    kSpreadStep = 5,  // float, body: the spreads' speed step
    kSpreadTurn = 6,  // float, body: how far out the spreads turn, half-turns
    kPodX = 11,       // float, pods: x in the body's frame
  };

  // States of the controller.
  static constexpr int32_t kCounting = 1;
  static constexpr int32_t kEnding = 101;
  static constexpr int32_t kLifeFrames = 1500;  // it ends once its counter passes this
  // States of the body.
  static constexpr int32_t kSetUp = 0;
  static constexpr int32_t kRising = 1;  // variant 1; the counter counts two a frame
  static constexpr int32_t kSpinning = 5;
  static constexpr int32_t kFighting = 1;  // variant 4
  static constexpr int32_t kBlowingUp = 2;
  static constexpr int32_t kRetreating = 4;
  static constexpr int32_t kCycleFrames = 530;
  static constexpr int32_t kMaxCycles = 2;

  // The creator: the body's controller, the pods' body; none for the controller.
  GEnemyBM01(int32_t variant, CEnemyGlobal* creator);

  void Move() override;

  int32_t variant;
  ObjectRef<> creator;  // the body's controller; kept, not read
  ObjectRef<GEnemyBM01> leftPod, rightPod;

 private:
  void MoveController();
  void MoveEntrance();
  void EntranceStep();
  void MoveFighting();
  void Fight();
  void BlowUp();
  void Retreat();
  void MovePod();

  void MissileSalvo();
  void BulletSpread();
  void SetPodsOpen(int32_t open);
};

// The factory's maker: the mid-boss's controller, which places itself.
CEnemyGlobal* MakeGEnemyBM01(int32_t variant, int32_t column);
