#pragma once
// The turret carrier of area 1: a broad hull that brings two guns into the
// field. Its gun mounts ride upside down under the hull; when the carrier
// slows in mid-field they flip over, the guns turn onto the ship for 35
// frames and then fire aimed bursts, longer on harder difficulties, after
// which they hold their last heading while the carrier leaves.
//
// Variants 0 and 1 come in from the left and the right edge, climbing from
// below the play plane while they unwind a spin, stop 4 units past the
// middle and drift away down the field; variant 2 comes straight down from
// the top, slows in mid-field and then leaves fast.
//
// Four classes, each the parent of the next; only the hull can be hit:
//   CEM002                  the hull, with five hit boxes
//   CEM002_C001             a gun mount, two per hull
//   CEM002_C001_C001        the gun on a mount
//   CEM002_C001_C001_C001   the muzzle at the gun's end (not drawn)
// Each piece hangs at a fixed offset in its parent's frame and is removed
// with it.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CEM002 final : public CEnemyClipBySec3D {
 public:
  // x, z from the map column: see the start table in CEM002.cpp.
  CEM002(int32_t variant, int32_t column);

  void Move() override;

  enum State : int32_t {
    kSetUp = 0,
    kApproach = 1,  // side: the crossing; top: coming down
    kSlow = 2,      // the mounts open and the guns fire
    kDrift = 3,     // side: drifting down; top: leaving fast
    kExit = 4,      // side only
  };
  enum Work : int {
    kCounter = 0,  // int
    kState = 1,    // int
    kSide = 3,     // int: 0 from the left, 1 from the right (variants 0, 1)
    kTargetX = 5,  // float: where a side carrier stops (variants 0, 1)
  };

  int32_t variant;

 private:
  void MoveFromSide();
  void MoveFromTop();
  void MakeMountsAndFlames();
};

class CEM002_C001 final : public CEnemyRender3D {
 public:
  enum State : int32_t { kSetUp = 0, kClosed = 1, kOpening = 2, kOpen = 3 };
  static constexpr int kIndex = 10;  // work int: 0 hangs at +x of the hull, 1 at -x
  static constexpr int32_t kOpeningFrames = 25;

  CEM002_C001(CEM002* carrier, int32_t index);
  void Move() override;
};

class CEM002_C001_C001 final : public CEnemyRender3D {
 public:
  enum State : int32_t { kWaiting = 0, kAiming = 1, kFiring = 2, kIdle = 3 };
  static constexpr int kAimingFlag = 3;  // work int: 1 while the gun turns onto the ship
  static constexpr int kAim = 0;         // work float: the aim heading, half-turns in [0, 2]
  static constexpr int32_t kAimingFrames = 35;
  // Frames of firing (easy, normal, hard).
  static constexpr int32_t kFiringFrames[3] = {20, 30, 50};

  explicit CEM002_C001_C001(CEM002_C001* mount);
  void Move() override;
};

class CEM002_C001_C001_C001 final : public CEnemyRender3D {
 public:
  static constexpr int32_t kShotEvery = 4;  // frames of the muzzle's own counter

  explicit CEM002_C001_C001_C001(CEM002_C001_C001* gun);
  void Move() override;
};

// The factory's maker: the variant at the map column.
CEnemyGlobal* MakeCEM002(int32_t variant, int32_t column);
