// The gunships' routines: the crossing gunships with their missile pairs,
// and the heavy gunship with its two patterns and its wreck.
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kGlowCruise = 1;
// This is a share, not a speed: the descent sets velocityY to 1/32 of the height left, so a
// gunship at height 16 sinks at 0.5 and one at height 1.6 at 0.05, easing towards height 0. The
// departure reuses it as a damping factor.
constexpr float kCatch = 0.03125f;

// Crossing gunships: down from high above while they come in from their
// edge, then across the field firing missile pairs every 8 frames, toward
// the far edge of the field from where they are.
constexpr float kUpperField = 1.0f;
constexpr float kCrossFlameX = 0.48f, kCrossFlameZ = -0.5f, kCrossFlameScale = 0.8f;
constexpr float kDescentSpeed = 0.07f, kCrossSpeed = 0.06f;
constexpr int32_t kDescentFrames = 120, kCrossFrames = 240;
constexpr int32_t kMissileEvery = 8;
constexpr int32_t kPlainMissile = 0;
constexpr float kMissileSpread = 1.0f, kMissileAhead = 1.0f;
constexpr float kMissilePace = 0.5f, kMissileTurn = 0.001f;
constexpr float kDepart = 0.005f;
constexpr float kDepartRoll = 0.001f;

// The heavy gunship: two patterns as it slides down the field at least
// 0.035 a frame, then away.
constexpr float kHeavyCatch = 0.0625f;
constexpr float kHeavyStopZ = 3.0f;
constexpr float kHeavyLeast = -0.035f;
constexpr float kHeavyGlowZ = -0.5f, kHeavyGlowSize = 4.7f;
constexpr float kHeavyFlames[4][2] = {{-0.58f, -0.4f}, {0.58f, -0.4f}, {-0.3f, -0.25f}, {0.3f, -0.25f}};
constexpr float kHeavyFlameScale = 0.4f;
// The bonus is added to the table speeds and grows by 0.1 after a volley. Counted from 0, the four
// triples leave at 0.25, 0.35, 0.45 and 0.55. The reset at frame 90 drops it again, so the fans
// begin at 0.5 to 0.8 and end at 0.7 to 1.0.
constexpr int32_t kBonusResets[2] = {0, 90};
constexpr int32_t kTripleFrames[4] = {50, 54, 58, 62};
constexpr int32_t kTripleBullet = 6;
constexpr float kTripleSpread = 0.15f, kTripleSpeed = 0.25f;
constexpr int32_t kFanFrames[3] = {100, 110, 120};
constexpr int32_t kFanBullet = 7;
constexpr float kFanGunX = 2.0f;
constexpr float kFanHeadings[4] = {0.1f, 0.15f, 0.2f, 0.25f};
constexpr float kFanSpeeds[4] = {0.5f, 0.6f, 0.7f, 0.8f};
constexpr float kBonusStep = 0.1f;
constexpr int32_t kHeavyAttackFrames = 180;
constexpr float kHeavyExit = 0.001f;

}  // namespace

void GEnemyA03S01::MoveCrossingGunship() {
  zet::ModelDrawBlock& m = modelBlock;
  const float toward = kind == kCrossingGunshipToRight ? 1.0f : -1.0f;
  int32_t& firingSide = workInt[kFiringSide];
  switch (State()) {
    case 0:
      // In the upper field it turns about and fires down the field.
      if (m.z <= kUpperField) {
        // The side is chosen once and kept in the work slot, so the missiles hold their direction
        // whatever z does later.
        firingSide = 1;
      } else {
        firingSide = 0;
        m.yaw = kPi;
      }
      glowLevel = kGlowCruise;
      ExhaustFlame(-kCrossFlameX, 0.0f, kCrossFlameZ, kCrossFlameScale);
      ExhaustFlame(kCrossFlameX, 0.0f, kCrossFlameZ, kCrossFlameScale);
      State() = 1;
      break;
    case 1:
      ++Frame();
      velocityY = -m.y * kCatch;
      velocityX = toward * kDescentSpeed;
      // Counting before the test gives 120 frames of descent. The reset lets the next state fire
      // on its first frame, since 0 is a multiple of 8.
      if (Frame() == kDescentFrames) {
        Frame() = 0;
        State() = 2;
      }
      break;
    case 2:
      velocityY = -m.y * kCatch;
      velocityX = toward * kCrossSpeed;
      // The frame advances after this test, so the volleys fall on frames 0, 8 and so on up to
      // 232: 30 pairs in the 240 frames.
      if (Frame() % kMissileEvery == 0) {
        Sound(kSeMissile);
        const bool up = firingSide == 1;
        const float z = up ? m.z + kMissileAhead : m.z - kMissileAhead;
        // Headings count in half turns: 0 runs up the field with z and 1 runs down it, matching
        // the side of the gunship on which the missile starts.
        const float angle = up ? 0.0f : 1.0f;
        for (float dx : {-kMissileSpread, kMissileSpread})
          new CEneyMissile(kPlainMissile, m.x + dx, m.y, z, angle, kMissilePace, kMissileTurn);
      }
      if (++Frame() == kCrossFrames) {
        State() = 3;
        Frame() = 0;
      }
      break;
    default:
      velocityZ += kDepart;
      // Multiplying by 1/32 all but stops the sideways motion in one frame, 0.06 falling to
      // 0.001875, while the speed along z and the roll build up step by step.
      velocityX *= kCatch;
      rollVelocity += m.x > 0.0f ? kDepartRoll : -kDepartRoll;
      break;
  }
}

void GEnemyA03S01::MoveHeavyGunship() {
  zet::ModelDrawBlock& m = modelBlock;
  const float h = AimAtPlayer();
  float& bonus = workFloat[kShotBonus];
  const int32_t frame = Frame();
  if (State() == 0) {
    EngineGlow(kHeavyGlowZ, kHeavyGlowSize);
    glowLevel = kGlowCruise;
    for (const auto& flame : kHeavyFlames) ExhaustFlame(flame[0], 0.0f, flame[1], kHeavyFlameScale);
    State() = 1;
  } else if (State() == 1) {
    velocityY = -m.y * kHeavyCatch;
    // Both figures are negative near the stop line, so Min takes the faster slide. At z 11 the
    // share gives -0.5; below about z 3.56 it is weaker than -0.035, so the gunship keeps that
    // pace and passes z 3.
    velocityZ = Min((kHeavyStopZ - m.z) * kHeavyCatch, kHeavyLeast);
    for (int32_t reset : kBonusResets)
      if (frame == reset) bonus = 0.0f;
    for (int32_t volley : kTripleFrames) {
      if (frame != volley) continue;
      MuzzleFlash(kEffectHitFlashSmall, m.x, m.y, m.z);
      for (float spread : {-kTripleSpread, 0.0f, kTripleSpread})
        FireBullet(kTripleBullet, {m.x, 0.0f, m.z}, h + spread, bonus + kTripleSpeed);
      Sound(kSeEnemyBulletLarge);
      bonus += kBonusStep;
    }
    for (int32_t volley : kFanFrames) {
      if (frame != volley) continue;
      for (float side : {-1.0f, 1.0f}) {
        const float x = m.x + side * kFanGunX;
        MuzzleFlash(kEffectHitFlashSmall, x, m.y, m.z);
        // Each gun fans out towards its own side of the aim.
        for (int i = 0; i < 4; ++i)
          FireBullet(kFanBullet, {x, 0.0f, m.z}, h - side * kFanHeadings[i], bonus + kFanSpeeds[i]);
      }
      Sound(kSeEnemyBulletSmall);
      bonus += kBonusStep;
    }
    if (frame == kHeavyAttackFrames) State() = 2;
  } else {
    velocityZ -= kHeavyExit;
  }
  ++Frame();
  // The kind changes in place, so frame and state are cleared after the increment above. Otherwise
  // the wreck would begin with the gunship's last values.
  if (life < 1) {
    kind = kHeavyGunshipWreck;
    Frame() = 0;
    State() = 0;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

void GEnemyA03S01::MoveHeavyGunshipWreck() { GunshipWreckStep(*this, WreckSounds::kHeavy); }
