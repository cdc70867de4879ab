#pragma once
// One piece of area 5's scenery, hanging below its owner (the stage
// controller or the scroll master) and placed in the owner's frame every
// frame; the owner's turn and motion make the scroll, the pieces only add
// a slow spin or roll of their own:
//   0  the black sky around everything (the stage's, for the whole area);
//   1  the hall the area opens in (the master's, until the area boss);
//   2  the tunnel (the master's, until the area boss): twelve rings of four
//      lamps along it, and a slow roll about its axis from 180 frames after
//      the mid-boss;
//   3  a still piece of the hall's model (made by nothing in the area);
//   4  the shaft of the final fight (the master's), spinning slowly.
// The tunnel and the hall go at stage phase 6, as the area boss arrives.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBG005_BgObject : public CEnemyRender3D {
 public:
  enum Type : int32_t {
    kSkyDome = 0,
    kInnerDome = 1,
    kTunnel = 2,
    kStill = 3,
    kShaft = 4,
  };

  // Work data.
  static constexpr int kFrame = 0;   // int: the tunnel's frames from stage phase 4 on
  static constexpr int kState = 1;   // int: the tunnel's and the still piece's, 0 before their first frame
  static constexpr int kStart = 11;  // floats 11 to 13: the place in the owner's frame

  // The tunnel's lamps: four groups of three rings, 4 apart along the
  // piece (its period: 64 at its scale of 16), the rings 1.3 apart.
  static constexpr int32_t kRingGroups = 4;
  static constexpr int32_t kRingsPerGroup = 3;
  static constexpr int32_t kLampsPerRing = 4;
  static constexpr float kGroupSpacing = 4.0f;
  static constexpr float kRingSpacing = 1.3f;
  static constexpr float kFirstRing = -7.3f;
  static constexpr float kLampReach = 0.75f;  // x and y of the lamps, either way
  // The tunnel starts rolling this many frames into the phases after the
  // mid-boss, a little more every frame.
  static constexpr int32_t kRollDelay = 180;
  static constexpr float kRollStep = 0.002f;
  static constexpr float kShaftSpin = 0.002f;

  // At (x, y, z) in the owner's frame. A type above 4 only takes the owner
  // as its parent and does nothing.
  CBG005_BgObject(CEnemyGlobal* owner, int32_t type, float x, float y, float z);
  void Move() override;

  int32_t kind;  // its type, 0 to 4

 private:
  void MoveTunnel();
  void LightTunnel();
  // At the start place in the owner's frame.
  void PlaceAtStart();
  void PlaceAtOrigin();
};
