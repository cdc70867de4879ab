#pragma once
// Every piece of area 1's backdrop: the star dome, the nebula, two planets,
// the streaming dust, the speed streaks, the rocks, the tube column before
// the boss, and the invisible holders that start the background fleet. Each
// piece hangs below the stage controller (BGArea001.h), directly or through
// a holder, so it turns with the stage view; it drifts by the controller's
// scroll velocity and times its comings and goings by the controller's
// sub-state or by gStagePhase. Scenery never collides, cannot be shot and
// is never removed for being off screen.
#include <cstdint>

#include "game/areas/contract/Objects.h"

enum SceneryKind : int32_t {
  kSceneryStarDome = 0,
  kSceneryNebula = 1,            // turns with the controller's yaw on top of the view
  kSceneryFleetHolder = 3,       // invisible: starts the fleet holders and the sparkles
  kSceneryFirstLineHolder = 4,   // invisible: the launch group, the first battle line, the enemy carriers
  kScenerySparkles = 5,          // invisible: far flashes on the sky
  kScenerySecondLineHolder = 6,  // invisible: the second battle line, from phase 2 sub-state 5
  kSceneryRock = 7,
  kSceneryTubeColumn = 8,
  kSceneryFirstPlanet = 10,
  kScenerySecondPlanet = 11,
  kSceneryDust = 12,    // invisible until phase 2
  kSceneryStreak = 13,  // flies past in about 24 frames
};

// Work data.
inline constexpr int kSceneryCounter = 0;  // int
inline constexpr int kSceneryState = 1;    // int
inline constexpr int kSceneryFade = 30;    // int: 0 to 255 (0 to 12 for the dust)
inline constexpr int kSceneryLocal = 11;   // floats 11 to 13: the own position in the parent's frame

class CBG001_BgObject : public CEnemyRender3D {
 public:
  // At (x, y, z) in the parent's frame; the parent (the stage controller
  // or a holder) is also the owner of most kinds, and every kind runs only
  // while its parent or owner exists.
  CBG001_BgObject(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;

  int32_t kind;

 private:
  void MoveFleetHolder();
  void MoveFirstLineHolder();
  void MoveSparkles();
  void MoveSecondLineHolder();
  void MoveRock();
  void MoveTubeColumn();
  void MoveFirstPlanet();
  void MoveSecondPlanet();
  // False when it removed itself.
  bool MoveDust();
  // Copies the own position into the drawn one and places it in the parent.
  void Place();
};
