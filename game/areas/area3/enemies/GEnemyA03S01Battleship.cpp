// The battleship: it glides in on the water beside the field, crosses it
// once, holds and leaves while its two batteries fire (GEnemyA03P01.h);
// shot down, it sinks at the field's edge in explosions and splashes and
// lets the extra wave in with its last blast.
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using L = GEnemyA03P01;

constexpr int32_t kGlowCruise = 1;
constexpr float kCatch = 0.03125f;

// The hull's own box, and two boxes that carry most of its hit area.
constexpr plat::Vector3 kHullHalf{0.5f, 1.85f, 5.2f};
constexpr HitBoxRow kHullBoxes[] = {
    {{0.0f, 0.1f, -0.6f}, {1.0f, 1.0f, 3.3f}},
    {{0.0f, -0.2f, -1.2f}, {0.5f, 0.4f, 1.65f}},
};
// Its batteries on the deck edge, fore and aft, mirrored on a ship from
// the right.
constexpr float kBatteryX = 0.68f, kBatteryY = 0.05f;
constexpr float kBatteryZ[2] = {0.18f, -0.86f};
constexpr float kFlameX[3] = {0.5f, 0.0f, -0.5f};
constexpr float kFlameZ = -2.0f;

// Entry and hold: 241 frames each, easing towards x -6 (or 6) and keeping
// near z 5; the crossing accelerates to the middle and brakes beyond it.
constexpr float kEntryX = 6.0f;
constexpr float kKeepZ = 5.0f, kKeepStep = 0.0005f;
constexpr int32_t kEntryFrames = 240;
constexpr float kCrossStep = 0.002f;
constexpr float kLeave = 0.005f;

// The sinking: explosions every 4 frames, large ones from frame 120, big
// blasts at 120, 140 and 160; it drifts to the edge and stops there, its
// ripples on the water and splashes every other frame.
constexpr plat::Vector3 kBlastDrift{0.0f, 0.0f, -0.5f};
constexpr int32_t kSinkBlastEvery = 4;
constexpr int32_t kLargeFrom = 120;
constexpr int32_t kBigBlasts[3] = {120, 140, 160};
constexpr float kSinkDrift = 0.001f, kSinkFall = -0.005f, kSinkBack = 0.0005f;
constexpr float kEdgeStop = 13.0f, kEdgeSplash = 12.0f;
constexpr float kRippleX = 11.0f;
constexpr float kSinkRipple = 0.7f;
constexpr float kSeaFloor = -10.0f;
constexpr float kSplashAtLeft[3] = {0.0f, 0.25f, 0.5f};  // away from the edge it sinks by
constexpr float kSplashAtRight[3] = {0.0f, -0.25f, -0.5f};
// The last blast: splashes and ripples at whichever edge it lies by.
constexpr float kLastBlastZ = 3.0f;
constexpr float kNearEdge = 10.0f;
constexpr int32_t kLastSplashes = 32;
constexpr float kLastSplashLeft[4] = {0.0f, 0.25f, 0.5f, 0.75f};
constexpr float kLastSplashRight[4] = {0.0f, -0.25f, -0.5f, -0.75f};
constexpr float kLastRipples[3] = {0.7f, 0.9f, 1.2f};
constexpr float kLastFlash = 2.0f;

}  // namespace

void GEnemyA03S01::MoveBattleship() {
  zet::ModelDrawBlock& m = modelBlock;
  const bool fromLeft = kind == kBattleshipFromLeft;
  workInt[kShipSide] = fromLeft ? 0 : 1;
  const auto keepNearZ = [&] { velocityZ += m.z <= kKeepZ ? kKeepStep : -kKeepStep; };
  switch (State()) {
    case 0: {
      halfExtentX = kHullHalf.x;
      halfExtentY = kHullHalf.y;
      halfExtentZ = kHullHalf.z;
      MakeHitBoxes(this, BoxList(kHullBoxes));
      const float s = fromLeft ? 1.0f : -1.0f;
      for (float z : kBatteryZ)
        new GEnemyA03P01(this, L::kBattery, s * kBatteryX, kBatteryY, z, 0.0f, 0.0f, 0.0f, workInt[kShipSide], 0, 0);
      glowLevel = kGlowCruise;
      for (float x : kFlameX) ExhaustFlame(x, 0.0f, kFlameZ, 1.0f);
      ShowLifeGauge(this);
      new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      State() = 1;
      break;
    }
    case 1:
      velocityX = ((fromLeft ? -kEntryX : kEntryX) - m.x) * kCatch;
      keepNearZ();
      if (++Frame() > kEntryFrames) {
        State() = 2;
        Frame() = 0;
      }
      break;
    case 2:
      if (fromLeft) {
        velocityX += m.x <= 0.0f ? kCrossStep : -kCrossStep;
        if (velocityX < 0.0f) {
          velocityX = 0.0f;
          State() = 3;
          Frame() = 0;
        }
      } else {
        velocityX += m.x < 0.0f ? kCrossStep : -kCrossStep;
        if (velocityX > 0.0f) {
          velocityX = 0.0f;
          State() = 3;
          Frame() = 0;
        }
      }
      break;
    case 3:
      keepNearZ();
      if (++Frame() > kEntryFrames) State() = 4;
      break;
    default:
      velocityZ += kLeave;
      break;
  }
  if (life <= 0) {
    velocityX = velocityY = velocityZ = 0.0f;
    kind = kBattleshipSinking;
    Frame() = 0;
    State() = 0;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

void GEnemyA03S01::Ripple(int32_t rippleKind, float x, float scale) {
  new CEnemyEffectCommonParent(this, rippleKind, x, modelBlock.y, modelBlock.z, velocityX, 0.0f, -1.0f, scale, 0, 0.0f,
                               0.0f, 0.0f);
}

void GEnemyA03S01::Splashes(plat::Vector3 offset, const float* speeds, int count) {
  const zet::ModelDrawBlock& m = modelBlock;
  for (int i = 0; i < count; ++i)
    new CEnemyEffectCommon(this, kEffectSmokePuff, m.x + offset.x, m.y + offset.y, m.z + offset.z, speeds[i], 0.0f,
                           0.0f, 0, 0.0f);
}

void GEnemyA03S01::MoveBattleshipSinking() {
  zet::ModelDrawBlock& m = modelBlock;
  // No enemy bullet lives near it while it goes down.
  if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
  // A ship from the right sinks at the left edge, one from the left at the
  // right edge.
  const bool atLeft = workInt[kShipSide] == 1;
  const float edge = atLeft ? -1.0f : 1.0f;
  switch (State()) {
    case 0:
      new CEnemyExplode(kExplosionBig, m.x, m.y + 1.0f, m.z, kBlastDrift.x, kBlastDrift.y, kBlastDrift.z);
      Sound(kSeExplode3);
      State() = 1;
      break;
    case 1: {
      const int32_t frame = Frame();
      if (frame % kSinkBlastEvery == 0) {
        const float dx = GameJitter(32);
        const float dy = GameJitter(64);
        const float dz = GameJitter(128);
        const plat::Vector3 at{m.x + dx, m.y + dy, m.z + dz};
        if (frame < kLargeFrom) {
          new CEnemyExplode(kExplosionMedium, at.x, at.y, at.z, kBlastDrift.x, kBlastDrift.y, kBlastDrift.z);
          PlaySoundEffect(kSeExplode2, 0);
        } else {
          new CEnemyExplode(kExplosionBlast, at.x, at.y, at.z, kBlastDrift.x, kBlastDrift.y, kBlastDrift.z);
          PlaySoundAt(kSeExplode2, at);
        }
      }
      for (int32_t big : kBigBlasts) {
        if (frame != big) continue;
        new CEnemyExplode(kExplosionBig, m.x, m.y + 1.0f, m.z, kBlastDrift.x, kBlastDrift.y, kBlastDrift.z);
        Sound(kSeExplode3);
      }
      const int32_t now = ++Frame();
      velocityX += edge * kSinkDrift;
      velocityY = kSinkFall;
      velocityZ -= kSinkBack;
      if (edge * m.x >= kEdgeStop) {
        velocityX = 0.0f;
        if (now % kSinkBlastEvery == 0)
          Ripple(atLeft ? kHolderRippleLeft : kHolderRippleRight, edge * kRippleX, kSinkRipple);
      }
      if (m.y <= kSeaFloor) velocityY = 0.0f;
      if (edge * m.x >= kEdgeSplash && now % 2 == 0) {
        const float dx = GameJitter(50);
        const float dy = GameJitter(50);
        const float dz = GameJitter(150);
        Splashes({dx, dy, dz}, atLeft ? kSplashAtLeft : kSplashAtRight, 3);
        Sound(kSeSplash);
      }
      if (now >= kSinkingFrames) {
        Frame() = 0;
        State() = 2;
      }
      break;
    }
    default: {
      new CEnemyExplode(kExplosionBigRings, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
      Sound(kSeExplode3);
      for (float dz : {kLastBlastZ, -kLastBlastZ}) {
        new CEnemyExplode(kExplosionBig, m.x, m.y, m.z + dz, 0.0f, 0.0f, 0.0f);
        Sound(kSeExplode3);
      }
      gExtraWave = 1;
      for (float side : {1.0f, -1.0f}) {
        if (side * m.x < kNearEdge) continue;
        for (int i = 0; i < kLastSplashes; ++i) {
          const float dx = GameJitter(50);
          const float dy = GameJitter(50);
          const float dz = GameJitter(200);
          Splashes({dx, dy, dz}, side > 0.0f ? kLastSplashRight : kLastSplashLeft, 4);
          Sound(kSeSplash);
        }
        for (float scale : kLastRipples)
          Ripple(side > 0.0f ? kHolderRippleRight : kHolderRippleLeft, side * kRippleX, scale);
      }
      ScreenEffects().zoomBlur = kLastFlash;
      KillObject(this);
      break;
    }
  }
}
