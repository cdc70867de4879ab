#pragma once
// The small objects other area-2 objects launch or carry, one class whose
// kind is fixed at construction:
//
//   0   craft: a small fighter riding at a fixed offset on its parent (a ring
//       carrier or a loop launcher), spinning, firing short aimed bursts
//       while it is inside the field and near the play plane
//   2   loop launcher: an unseen pivot on the armoured carrier that swings
//       one craft through a full roll, then goes (after 126 frames)
//   8   second claw of the area's boss: dives down the field and fires one
//       missile salvo (and, on hard, bullets to both sides)
//   9   laser bit and 10 missile bit of the boss's second form: drift out
//       beside the boss, fire, drift back and go; they cannot be hit for
//       their first 70 frames
//   15  debris drifting under the play plane through the boss fight
//
// Parent-linked kinds (0, 2, 9, 10) keep their offset in the parent's frame
// and go, without an explosion, once their parent is gone. The map never
// makes any of them.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyA02P01 final : public BossPartOf<CEnemyClipBySec3D> {
 public:
  enum Kind : int32_t {
    kCraft = 0,
    kLoopLauncher = 2,
    kSecondClaw = 8,
    kLaserBit = 9,
    kMissileBit = 10,
    kDebris = 15,
  };

  // Work words.
  enum Work : int {
    kCounter = 0,      // int
    kState = 1,        // int
    kSide = 3,         // int: a bit's side, 0 or 1
    kPiece = 6,        // int: the debris piece, 0 to 4
    kSalvoFired = 10,  // int: the second claw has fired its missiles
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the offset in the parent's frame
  };

  // The parent's work int that tells its bits to destroy themselves.
  static constexpr int kBitsEndWord = 14;
  static constexpr int32_t kBitUnhittableFrames = 70;
  static constexpr int32_t kBitLifetime = 650;

  // (x, y, z) is the offset in the parent's frame for kinds 0, 2, 9 and 10,
  // the world position for kind 8 (y unused); kind 15 ignores it. The int
  // parameter is a bit's side.
  GEnemyA02P01(int32_t kind, CEnemyGlobal* parent, float x, float y, float z, int32_t intParameter);

  void Move() override;

  int32_t kind;

 private:
  void MoveCraft();
  void MoveLoopLauncher();
  void MoveSecondClaw();
  void MoveBit();
  void MoveDebris();
};
