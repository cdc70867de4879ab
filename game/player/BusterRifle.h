#pragma once
// The buster rifle's beam, rebuilt every frame the rifle level is above 0:
// a master at the ship, a chain of up to 18 segments straight ahead of it,
// and at full charge one hit box per segment. Each frame's beam dies with
// its master in the next frame. At full charge the beam ends at the first
// segment that touches a sturdy enemy (more than 10 life) or a blocker.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyPlayer;

class CEnemyPlayerBusterRifleMaster : public CEnemyRender3D {
 public:
  // Linked to the ship; makes segment 1.
  CEnemyPlayerBusterRifleMaster(CEnemyPlayer* player, int32_t level, int32_t powered);

  void Move() override;
};

class CEnemyPlayerBusterRifleShadow : public CEnemyRenderBB {
 public:
  static constexpr int32_t kSegments = 18;

  CEnemyPlayerBusterRifleShadow(CEnemyGlobal* master, CEnemyGlobal* previous, int32_t index, int32_t level,
                                int32_t powered);

  void Move() override;

  // True when the beam must end at this segment: it touches a living part
  // whose root has more than 10 life or blocks blasts.
  static bool IsBlocked(const CEnemyPlayerBusterRifleShadow& segment, const HitList& targets);

  // The half width of the beam by level and power.
  static float HalfWidth(int32_t level, int32_t powered);
  // The scrolling cell of segment i at a frame count, 0 to 31.
  static int32_t ScrollCell(int32_t index, int32_t frameCounter);

  int32_t index;
  int32_t level;
  ObjectRef<> previous;
  ObjectRef<> master;
};

class CEnemyPlayerBusterRifleHitCheck : public CEnemyRender3D {
 public:
  static constexpr int32_t kAttack = 48;

  // The rifle's box on its segment.
  explicit CEnemyPlayerBusterRifleHitCheck(CEnemyGlobal* segment);
  // A box an enemy beam puts on its parent; it scores nothing under the
  // ORIGINAL rules.
  CEnemyPlayerBusterRifleHitCheck(CEnemyGlobal* parent, float x, float y, float z, float halfX, float halfY,
                                  float halfZ);

  void Move() override;
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root);

  uint8_t playerMade = 0;
  plat::Vector3 offset{0.0f, 0.0f, 0.0f};
};
