#pragma once
// Every piece of area 2's scenery and the structure of the fortress: the
// star dome (the stratosphere dome from phase 3), the nebula, the earth,
// the drifting dust, the earth planes under the boss fight, and the
// fortress itself: an invisible holder that carries three stacked sections
// turning each its own way, the walls of hit boxes that shield them and the
// battleships parked on them. The turrets and cores on the sections are
// CEnemyZolBattery (ZolBattery.h). Every piece hangs below the stage
// controller (BGArea002.h), so the whole scene turns with the stage view;
// the holder follows the controller's sub-state step by step and, 300
// frames after it begins to sink, moves the stage on to the stratosphere.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBG002_BgObject : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kStarDome = 0,
    kHolder = 1,
    kMiddleSection = 2,
    kTopSection = 3,
    kBottomSection = 4,
    kWallSegment = 5,
    kColumnWall = 6,
    kWallCarrier = 8,  // the ring of walls that moves between the sections
    kEarth = 11,
    kEarthPlane = 12,
    kPlaneSpawner = 13,
    kNebula = 14,
    kDust = 15,
    kParkedShip = 16,
  };

  // Work data.
  static constexpr int kFrame = 0;    // int
  static constexpr int kState = 1;    // int
  static constexpr int kFade = 30;    // int: the earth's 0 to 255, the dust's 0 to 12
  static constexpr int kWallYaw = 2;  // float: the wall's turn on its ring, radians
  static constexpr int kMotionY = 5;  // floats: the holder's own motion a frame
  static constexpr int kMotionZ = 6;
  static constexpr int kBase = 11;  // floats 11 to 13: the own position in the parent's frame

  // The holder's states, which follow the controller's sub-state.
  static constexpr int32_t kHolderSinking = 11;
  static constexpr int32_t kFinaleFrame = 300;
  static constexpr int32_t kHolderGoneFrame = 428;

  // At (x, y, z) in the parent's frame; the sections make their own
  // children here.
  CBG002_BgObject(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;

  int32_t kind;
  // The holder's three sections; the wall carrier copies them.
  ObjectRef<> top, middle, bottom;

 private:
  void MoveStarDome();
  void MoveEarth();
  void MovePlaneSpawner();
  bool MoveDust();
  void MoveSection();
  void MoveWallCarrier();
  void MoveHolder();
  void HolderExplosions(int32_t frame);
  void HolderFinale();
  void Place();
  plat::Vector3 Base() const { return {workFloat[kBase], workFloat[kBase + 1], workFloat[kBase + 2]}; }
};
