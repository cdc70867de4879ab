#include "game/player/BulletClearSphere.h"

#include "engine/math/EngineMath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/player/WeaponStandIns.h"
#include "game/system/GameConstants.h"

namespace {

constexpr int kFrame = 0;
constexpr int kEffectsMade = 1;

constexpr float kSmallRadius = 4.0f;
constexpr float kLargeRadius = 6.0f;
constexpr float kDriftSpeed = 0.3f;  // the pops of a small sphere drift out from its centre

// The pop's colour row by the cleared object's destruction class.
int32_t FadeColour(int32_t kind, int32_t destruction) {
  switch (destruction) {
    case kDestroyLargeBullet:
      return 3;
    case kDestroyHomingLaser0:
      return kind == kSphereWholeField ? 0 : 2;
    case kDestroyHomingLaser1:
      return kind == kSphereWholeField ? 1 : 2;
    case kDestroyHomingLaser3:
      return kind == kSphereWholeField ? 3 : 2;
    default:
      return 2;
  }
}

}  // namespace

CEnemyPlayerEnemybulletBunishCheck::CEnemyPlayerEnemybulletBunishCheck(int32_t sphereKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(sphereKind), radius(sphereKind == kSphereLarge ? kLargeRadius : kSmallRadius) {
  listChoice = 0;
  hitFlags = HitFlags{};
  modelBlock.x = x;
  modelBlock.y = y;
  modelBlock.z = z;
  SetModel(this, kModelPlaceholder);
}

void CEnemyPlayerEnemybulletBunishCheck::CollideWithTargets(HitListEntry&, HitList& targets) {
  if (cleared_) return;
  cleared_ = true;
  ClearHitMarks();
  const plat::Vector3 centre = GetPosition();
  for (size_t i = 0; i < targets.size(); ++i) {
    CEnemyGlobal* t = targets[i].object;
    if (t->IsDead()) continue;
    const plat::Vector3 at = t->GetPosition();
    const int32_t colour = FadeColour(kind, t->destructionClass);
    if (kind == kSphereWholeField) {
      if (t->wideClear == 0) continue;
      new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, colour, 0.0f);
    } else {
      if ((t->hitFlags.blastHit & (kHitTakesDamage | kHitBlocks)) == 0 || t->clearWord != 1) continue;
      if (zet::GetDistance(centre, at) > radius) continue;
      const float a = zet::GetDirectionAngle(centre, at) * kPi;
      new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, kDriftSpeed * SinF(a), 0.0f, kDriftSpeed * CosF(a),
                             colour, 0.0f);
    }
    // Gone in its own death check, with no death effect and no score.
    t->destructionClass = kDestroyQuietly;
    t->life = 0;
  }
}

void CEnemyPlayerEnemybulletBunishCheck::Move() {
  // The look: a ring where a small sphere clears, two where the rifle's
  // large one does; the whole-field clear shows only its pops.
  if (workInt[kEffectsMade] == 0) {
    workInt[kEffectsMade] = 1;
    const plat::Vector3 at = GetPosition();
    if (kind == kSphereSmall) MakeDimRingHolder(at, radius * 0.4f, 1);
    if (kind == kSphereLarge) {
      for (int i = 0; i < 2; ++i) MakeDimRingHolder(at, radius * 0.4f, 0);
    }
  }
  if (workInt[kFrame] == 1) KillObject(this);
  ++workInt[kFrame];
}
