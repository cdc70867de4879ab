#pragma once
// The visible ship: eight model parts hung under the invisible player object
// and two rings around it. Each part places itself every frame between its
// fighter and armer pose by the ship's transform blend, tilts with the
// steering and, in the armer, swings the sword arm and holds the rifle.
// CEnemyPlayerForcedMovement is the rifle's recoil: a short push of the ship
// straight back from its facing.
#include <cstdint>

#include "game/objects/EnemyRender.h"

class CEnemyPlayer;

enum PlayerPartKind : int32_t {
  kPartBody = 0,
  kPartWaist = 1,
  kPartLeftArm = 2,
  kPartRightArm = 3,
  kPartLeftShoulder = 4,
  kPartRightShoulder = 5,
  kPartLeftLeg = 6,
  kPartRightLeg = 7,
  kPartRing = 8,       // the armer's ring, owned by the ship but not hung on it
  kPartRingArrow = 9,  // the arrow on the ring: the aim
};

// Each part's fighter and armer pose: position, and pitch, yaw, roll in
// half-turns.
struct PartPose {
  float position[3];
  float rotation[3];
};
extern const PartPose PartFighterPose[10];
extern const PartPose PartArmerPose[10];

class CEnemyPlayerParts : public CEnemyRender3D {
 public:
  // Under the parent (the ship, or the part it hangs on); the ship builds
  // the body and the two rings, and each part builds what hangs on it.
  CEnemyPlayerParts(CEnemyGlobal* parent, int32_t kind);

  void Move() override;

  int32_t kind;

 private:
  void MovePose(const CEnemyPlayer& ship);
  void MoveRing(const CEnemyPlayer& ship);
  void MoveRingArrow(const CEnemyPlayer& ship);
  // Engine glows go out during the first area's launch and come back.
  void StepGlowRestart();
  void MakeGlowAnchor(bool rebuilt);
  int32_t OwnGlowLevel() const;
};

class CEnemyPlayerForcedMovement : public CEnemyRender3D {
 public:
  explicit CEnemyPlayerForcedMovement(CEnemyPlayer* player);

  void Move() override;

  int32_t kind = 0;

 private:
  void MoveRecoil();
};
