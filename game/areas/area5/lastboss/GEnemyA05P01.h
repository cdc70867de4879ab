#pragma once
// The black whirlpool that opens in front of the ship while the final boss
// makes its entrance: a harmless set piece of three translucent layers
// lying flat, two of them turning against each other, that grows for one
// second, holds for five and closes again (420 frames), then goes. Nothing
// of it can hit or be hit, and nothing refers to it: destroying the boss's
// parts does not end it early.
//
//   0      the root: an invisible holder whose scale the layers take
//   1-3    the layers: 1 the smaller, opaque one inside; 2 and 3 full size,
//          turning opposite ways, 3 a hair below 2
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyA05P01 final : public BossPartOf<CEnemyClipBySec3D> {
 public:
  enum Kind : int32_t { kRoot = 0, kInner = 1, kUpper = 2, kLower = 3 };
  enum State : int32_t { kOpening = 1, kHolding = 2, kClosing = 3, kGone = 4 };

  static constexpr int kFrame = 0;     // int: the root's frames in its state
  static constexpr int kState = 1;     // int: the root's state
  // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): a layer's place in the root's frame

  static constexpr float kGrowStep = 0.2f;  // scale a frame while it opens and closes
  static constexpr int32_t kGrowFrames = 60;
  static constexpr int32_t kHoldFrames = 300;

  // The owner is the root for the layers (their parent); the root ignores
  // it and stands at (x, y, z).
  GEnemyA05P01(int32_t kind, CEnemyGlobal* owner, float x, float y, float z);

  void Move() override;

  int32_t kind;

 private:
  void MoveRoot();
  void MoveLayer();
};
