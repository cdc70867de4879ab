// The two first targets of the final boss: the front, whose nine-block
// script holds the body in its drift until it breaks away, and the body
// halves, which stream bullets across the body, take a share of the body's
// hits, burn and blow apart when the first battle is over.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSLastBoss;

constexpr int32_t kHard = 2;

// The front's script over its 1600-frame cycle.
constexpr int32_t kChargeFrom = 600, kBeamsFrom = 660, kRingReset = 1000, kBeamsTo = 1200;
constexpr int32_t kMissileEvery[3] = {20, 16, 12};
constexpr float kSpreadStep[3] = {0.12f, 0.1f, 0.08f};
constexpr float kSpreadEnd = 0.4f;
constexpr float kGunOut = 1.8f;
constexpr float kMuzzleZ = 0.5f;
constexpr int32_t kChargeSparkFrames = 31;  // the charge's sparks, then its plain glow
constexpr float kBeamOut = 0.4f, kBeamDown = 4.0f;
constexpr float kStartWidth = 0.3f, kWidthRise = 0.03f, kWidthFall = 0.06f;
constexpr int32_t kWidthRisesAfter = 720, kWidthFallsAfter = 1140;
constexpr float kPodOut = 4.0f, kPodDown = 1.0f;
struct Homing {
  float heading, speed;
};
constexpr Homing kLeftPod[3] = {{1.5f, 0.25f}, {1.25f, 0.15f}, {1.75f, 0.35f}};
constexpr Homing kRightPod[3] = {{0.5f, 0.25f}, {0.75f, 0.15f}, {0.25f, 0.35f}};
constexpr float kRingSpeedStep = 0.0075f, kRingWobbleStep = 0.001f;
constexpr int32_t kFrontGone = 90;

// The halves: 1.7 out; their streams in frames 1200 to 1439, 4 units
// toward the other side so that they cross.
constexpr float kHalfOut = 1.7f;
constexpr int32_t kStreamFrom = 1200, kStreamTo = 1440, kStreamReset = 1000;
constexpr int32_t kStreamEvery[3] = {5, 4, 3};
constexpr float kStreamSpeeds[3] = {0.25f, 0.3125f, 0.375f};
constexpr float kStreamCross = 4.0f;
constexpr float kStreamTurn = 0.0625f;

constexpr float kBreakSteps[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};

void Bullet(int32_t kind, float x, float z, float heading, float speed) {
  FireBullet(kind, {x, 0.0f, z}, heading, speed);
}

float AimFrom(float x, float y, float z, plat::Vector3 player) { return zet::GetDirectionAngle({x, y, z}, player); }

// rand() mod `range` - `range` / 2, over ten.

}  // namespace

// The first target: untouchable until the body settles, then it runs its
// script while the body drifts; at life 0 (or the fourth end of the
// cycle) it breaks away and moves the body on 120 frames later.
void GSLastBossparts::MoveFront() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  Place();
  workFloat[kOpenValue] = body->workFloat[B::kOpenValue];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
    case 2:
      state = body->workInt[B::kState];
      break;
    case B::kSettled:
      BecomeTarget(0);
      state = B::kFrontFight;
      break;
    case B::kFrontFight:
      // The blocks see the frame the last step copied.
      FrontAttacks(f);
      f = body->workInt[B::kFrame];
      if (f == B::kFrontCycle - 1 && ++workInt[kCycles] == kFrontCycles) life = 0;
      if (life <= 0) {
        state = B::kFrontBroken;
        f = 0;
        for (float t : kBreakSteps) {
          Explode(kExplosionBlast, {m.x, m.y, m.z - 2.0f}, {0.0f, 0.0f, -t});
          Sound(kSeExplode2);
        }
        new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
      }
      break;
    case B::kFrontBroken:
      workFloat[kOffsetY] -= 0.01f;
      workFloat[kFall] += 0.0005f;
      workFloat[kOffsetZ] += workFloat[kFall];
      m.yaw += 0.001f;
      if (f == kFrontGone) {
        Explode(kExplosionBigRings, {m.x, m.y, m.z - 2.0f}, {0.0f, 0.0f, 0.0f});
        Sound(kSeExplode3);
        SetModel(this, kModelPlaceholder);
      }
      if (f == kFrontBreakFrames) {
        ++body->workInt[B::kState];
        KillObject(this);
      }
      ++f;
      break;
    default:
      break;
  }
}

void GSLastBossparts::FrontAttacks(int32_t f) {
  const zet::ModelDrawBlock& m = modelBlock;
  const float x = m.x, y = m.y, z = m.z;
  const int32_t difficulty = CurrentDifficulty();
  const plat::Vector3 player = Player();
  int32_t& beamFrames = workInt[kBeamFrames];
  float& width = workFloat[kBeamWidth];
  float& ringSpeed = workFloat[kSpin];
  float& wobble = workFloat[kWobble];

  // Marks.
  if (f == kChargeFrom) PlaySoundEffect(kSeCannon1, 0);
  if (f == kChargeFrom || f == kBeamsFrom) {
    beamFrames = 0;
    width = kStartWidth;
  }
  if (f == kRingReset) ringSpeed = wobble = 0.0f;

  // Missile fans from both sides.
  if (f > 60 && f < 300 && f % kMissileEvery[difficulty] == 0) {
    for (int32_t i = 0; i < 4; ++i) {
      const float step = 0.125f * static_cast<float>(i);
      new CEneyMissile(kMissileQuick, x - 2.0f, y, z, 1.25f + step, 0.35f, 0.01f);
      new CEneyMissile(kMissileQuick, x + 2.0f, y, z, 0.75f - step, 0.35f, 0.01f);
    }
    Sound(kSeMissile);
  }

  // Aimed twin fans: three rows, the spread widening by the difficulty's step.
  if (f > 200 && f < 500 && f % 64 == 0) {
    const auto fan = [&](float gunX) {
      const float a = AimFrom(gunX, y, z, player);
      for (int32_t i = 0; i < 3; ++i) {
        const float speed = 0.125f + 0.02f * static_cast<float>(i);
        for (float o = 0.0f; o < kSpreadEnd; o += kSpreadStep[difficulty]) {
          Bullet(2, gunX, z + kMuzzleZ, a + o, speed);
          Bullet(2, gunX, z + kMuzzleZ, a - o, speed);
        }
      }
    };
    Effect(kEffectHitFlash, {x - kGunOut, y, z});
    fan(x - kGunOut);
    Effect(kEffectHitFlash, {x + kGunOut, y, z + kMuzzleZ});
    Sound(kSeEnemyBulletLarge);
    fan(x + kGunOut);
  }

  // Twin streams.
  const int32_t mm = f % 64;
  if (f > 300 && f < 500 && mm >= 16 && mm <= 48 && f % 4 == 0) {
    for (float side : {-1.0f, 1.0f}) {
      const float a = AimFrom(x + side * kGunOut, y, z, player);
      Effect(kEffectHitFlash, {x, y, z});
      // Left to right: outer then inner barrel on the left, inner then outer on the right.
      Bullet(3, x + side * (side < 0.0f ? 1.9f : 1.7f), z + kMuzzleZ, a, 0.25f);
      Bullet(3, x + side * (side < 0.0f ? 1.7f : 1.9f), z + kMuzzleZ, a, 0.25f);
      Sound(kSeEnemyBulletSmall);
    }
  }

  // The charge under the beams' muzzles.
  if (f >= kChargeFrom && f < kBeamsFrom) {
    const int32_t glow = beamFrames < kChargeSparkFrames ? kEffectChargeGlow : kEffectChargeGlowPlain;
    for (float side : {-0.6f, 0.6f}) {
      new CEnemyEffectCommon(this, glow, x + side, y, z - kBeamDown, 1.0f, 0.0f, 0.0f, beamFrames, 0.0f);
    }
    ++beamFrames;
  }

  // Twin beams: harmless until their brightness reaches 1.
  if (f >= kBeamsFrom && f < kBeamsTo) {
    if (f == kBeamsFrom) {
      for (int32_t twice = 0; twice < 2; ++twice) {
        new CEnemyEffectCommonParent(this, kHolderRingTilted, x - kBeamOut, y, z - kBeamDown, 0.0f, 0.0f, 0.0f, 0.75f,
                                     0, 0.0f, m.yaw, 0.0f);
        new CEnemyEffectCommonParent(this, kHolderRing, x + kBeamOut, y, z - kBeamDown, 0.0f, 0.0f, 0.0f, 0.75f, 0,
                                     0.0f, 0.0f, 0.0f);
      }
      Sound(kSeCannon2);
      beamFrames = 0;
    } else if (f % 4 == 0) {
      Sound(kSeCannon3);
    }
    ++beamFrames;
    if (f > kWidthRisesAfter) width = Min(width + kWidthRise, 1.0f);
    for (float side : {-kBeamOut, kBeamOut}) {
      new CEneyBeam(this, nullptr, kBeamHead, x + side, y, z - kBeamDown, 1.0f, 0, beamFrames, 1.0f, width);
    }
    if (f > kWidthFallsAfter) width = Max(width - kWidthFall, 0.0f);
  }

  // Homing-laser volleys from the pods either side.
  if (f >= 780 && f < 1100 && (mm == 0 || mm == 32)) {
    const bool left = mm == 0;
    const float px = left ? x - kPodOut : x + kPodOut;
    const Homing* volley = left ? kLeftPod : kRightPod;
    Effect(kEffectPop, {px, y, z - kPodDown}, 1);
    const int32_t lasers = difficulty == kHard ? 3 : 2;
    for (int32_t i = 0; i < lasers; ++i) {
      new CEHomingLaser001(1, kHomingSnap, px, y, z - kPodDown, volley[i].heading, volley[i].speed, 6, 0.01f);
    }
    PlaySoundEffect(kSeEnemyLaser2, 0);
  }

  // 32-way rings, quickening and wobbling ring by ring.
  if (f >= kBeamsTo && f < 1420 && f % 8 == 0) {
    const float a = AimFrom(x, y, z, player);
    Effect(kEffectHitFlash, {x, y, z});
    Sound(kSeEnemyBulletLarge);
    for (int32_t i = 0; i < 32; ++i) {
      const float t = 0.0625f * static_cast<float>(i);
      Bullet(2, x, z + kMuzzleZ, a + t + 0.01f * SinF(wobble), ringSpeed + 0.1f);
    }
    ringSpeed += kRingSpeedStep;
    wobble += kRingWobbleStep;
  }
}

// The first battle's targets: hittable from the opening on, they take the
// body's relayed damage (never to their last point) and their own hits,
// burn for 121 frames, count for the body, and blow apart when the battle
// is over.
void GSLastBossparts::MoveHalf() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  const bool left = kind == kHalfLeft;
  workFloat[kOffsetX] = (left ? -kHalfOut : kHalfOut) / BodyScale();
  Place();
  const float x = m.x, y = m.y, z = m.z;
  const auto burn = [&](int32_t explosion, float up) {
    const float dx = GameJitter(32), dy = GameJitter(32), dz = GameJitter(32);
    const float dv = GameJitter(100, 800.0f);
    Explode(explosion, {x + dx, y + dy, z + dz + up}, {0.0f, 0.0f, dv - 0.4f});
  };
  if (state == 0) {
    state = 1;
  } else if (state < B::kExposed) {
    state = body->workInt[B::kState];
  } else if (state == B::kExposed) {
    BecomeTarget(left ? 0 : 1);
    state = B::kFirstBattle;
  } else if (state == B::kFirstBattle) {
    f = body->workInt[B::kFrame];
    float& heading = workFloat[kSpin];
    const int32_t difficulty = CurrentDifficulty();
    if (f >= kStreamFrom && f < kStreamTo && f % kStreamEvery[difficulty] == 0) {
      const float mx = left ? x + kStreamCross : x - kStreamCross;
      Effect(kEffectHitFlash, {mx, y, z});
      for (int32_t i = 0; i <= difficulty; ++i) Bullet(5, mx, z, heading, kStreamSpeeds[i]);
      heading += kStreamTurn;
    }
    if (f == kStreamReset) heading = 0.0f;
    if (f == B::kFirstCycle - 1 && ++workInt[kCycles] == kHalfCycles) life = 0;
    // The body's share never takes the last point: that is for the
    // player's own hits or the time limit.
    const int32_t relayed = body->workInt[B::kRelayed];
    if (life - relayed > 0) life -= relayed;
    if (life <= 0) {
      Explode(kExplosionBigRings, GetPosition(), {0.0f, 0.0f, 0.0f});
      Sound(kSeExplode3);
      state = B::kRecentre;
      StopBeingTarget();
      f = 0;
      new CEnemyItem(kItemBurst, x, y, z, 0.0f, 0.0f);
    }
  } else if (state == B::kRecentre) {
    if (f % 4 == 0) {
      burn(kExplosionMedium, 0.0f);
      Sound(kSeExplode2);
    }
    if (++f > kHalfBurnFrames) {
      ++body->workInt[B::kDestroyed];
      state = B::kArmsUp;
      f = 0;
    }
  } else if (state == B::kArmsUp) {
    if (f % 4 == 0) burn(kExplosionSmoke, 4.0f);
    ++f;
    if (body->workInt[B::kState] >= B::kRecentre) {
      Explode(kExplosionBigRings, GetPosition(), {0.0f, 0.0f, 0.0f});
      Sound(kSeExplode3);
      const float a = (left ? 0.75f : 1.25f) * kPi;
      for (float t : kBreakSteps) {
        const float ex = GameJitter(16), ey = GameJitter(16), ez = GameJitter(16);
        Explode(kExplosionBlast, {x + ex, y + ey, z + ez}, {0.5f * t * SinF(a), 0.0f, 0.5f * t * CosF(a)});
        Sound(kSeExplode2);
      }
      KillObject(this);
    }
  }
}
