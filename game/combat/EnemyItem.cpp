#include "game/combat/EnemyItem.h"

#include "engine/math/EngineMath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int kFrame = 0;
constexpr int kAttracted = 2;

constexpr int32_t kAttractedAfter = 16;  // frames before the ship draws it in
constexpr float kFlightSpeed = 0.5f;
constexpr float kNoLongerDrawnBelow = -12.0f;

}  // namespace

CEnemyItem::CEnemyItem(int32_t itemKind, float x, float y, float z, float vx, float vz)
    : CEnemyClipBySec3D(0), kind(itemKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  velocityX = vx;
  velocityY = 0.0f;
  velocityZ = vz;
  listChoice = 0;
  SetModel(this, kModelItem);
  m.blendMode = zet::kBlendAlpha;
  m.red = m.green = m.blue = m.alpha = 1.0f;
  halfExtentX = halfExtentY = halfExtentZ = 0.75f;
  switch (kind) {
    case kItemGaugeSmall:
      m.scale = 0.5f;
      break;
    case kItemBurst:
      SetModel(this, kModelPlaceholder);
      halfExtentX = halfExtentY = halfExtentZ = 0.0f;
      break;
    default:
      m.scale = 1.0f;
      break;
  }
}

void CEnemyItem::Move() {
  if (IsDead()) return;  // collected this frame
  zet::ModelDrawBlock& m = modelBlock;
  m.y = 0.0f;
  int32_t& attracted = workInt[kAttracted];
  const bool inPlay = gPlayer != nullptr && GetPlayerState() == kPlayerPlay;
  switch (kind) {
    case kItemBurst:
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) * 0.25f;
        new CEnemyItem(kItemGauge, m.x, 0.0f, m.z, 0.5f * SinF(t * kPi), 0.2f * CosF(t * kPi));
      }
      KillObject(this);
      return;
    case kItemGaugeSmall:
      if (!inPlay) {
        attracted = 0;
      } else if (workInt[kFrame] > kAttractedAfter) {
        attracted = 1;
      }
      break;
    case kItemGauge:
      if (!inPlay || GetPlayerForm() != kFormFighter) {
        attracted = 0;
      } else if (workInt[kFrame] > kAttractedAfter) {
        attracted = 1;
      }
      break;
    default:
      break;
  }
  if (m.z < kNoLongerDrawnBelow) attracted = 0;
  if (workInt[kFrame] == 0) new CEnemyEffectCommon(this, kEffectItemGlow, 0, 0, 0, 0, 0, 0, 1, 2.0f);
  if (attracted == 0) {
    velocityZ -= 0.005f;
    velocityX *= 0.95f;
    yawVelocity = pitchVelocity = rollVelocity = 0.03f;
  } else {
    const float a = zet::GetDirectionAngle(GetPosition(), gPlayer->GetPosition());
    velocityX = kFlightSpeed * SinF(a * kPi);
    velocityZ = kFlightSpeed * CosF(a * kPi);
    yawVelocity = pitchVelocity = rollVelocity = 0.0f;
  }
  ++workInt[kFrame];
}

void CEnemyItem::CollideWithTargets(HitListEntry&, HitList&) {
  if (gPlayer == nullptr || !CheckObjectsOverlap(this, gPlayer)) return;
  KillObject(this);
  if (kind == kItemGauge) AddPlayerGauge(100);
  if (kind == kItemGaugeSmall) AddPlayerGauge(10);
  Sound(kSeItem);
}
