// The craft the boss's outer hatches launch (kinds 4 and 5) and their wreck
// (6). A craft rises out of its hatch in the hatch's frame, leaves it turned
// as the hatch and the stage turn it, goes to the play plane, homes in on
// the ship, brakes into reverse firing a short burst and a missile, and
// backs off the field.
//
// The hatch is its leader and, until the release, its parent; the stage is
// the top of the hatch's parent chain (hatch, body, boss controller,
// stage). Every link of that chain can go in mid-flight: a craft or wreck
// that finds a link gone reads no angle from it.
#include "engine/math/EngineMath.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA03P01;

constexpr int32_t kHard = 2, kNormal = 1;

constexpr float kCraftSpeedStart = 0.1f;
constexpr float kSteerShare = 0.5f, kSteerLimit = 0.01f;
// The rise: toward 1 in the hatch's frame by a 32nd a frame, released
// within 0.1 of it (86 frames from -0.5).
constexpr float kRiseTo = 1.0f, kReleaseWithin = 0.1f;
constexpr float kPlaneShare = 32.0f, kClimbAtLeast = 0.05f, kOnPlane = -0.1f;
constexpr float kBrakeNearer = 8.0f, kBrake = 0.007f;
constexpr int32_t kBurstEvery = 8, kBurstUntil = 32, kMissileAt = 40;
constexpr int32_t kCraftBullet = 0;
constexpr float kBulletSpeed = 0.15f, kHardSecondSpeed = 0.155f;
constexpr float kCraftMissileSpeed = 0.2f, kMissileTurn = 0.01f;

// The wreck.
constexpr int32_t kWreckBlastEvery = 4, kWreckFrames = 20;
constexpr float kWreckDrift = 0.4f;
constexpr float kWreckFall = 0.001f, kWreckDrag = 0.003f, kWreckSideShare = 32.0f;

// The stage at the top of the chain above `o`, or null when a link is gone.
const CStageController* StageAbove(const CEnemyGlobal* o) { return o != nullptr ? StageOf(o) : nullptr; }

plat::Vector3 Angles(const CEnemyGlobal* o) {
  return o != nullptr ? plat::Vector3{o->GetPitch(), o->GetYaw(), o->GetRoll()} : plat::Vector3{};
}

}  // namespace

void GEnemyA03P01::LeaveHatch(const CEnemyGlobal& hatch) {
  zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 h = Angles(&hatch);
  const plat::Vector3 s = Angles(StageAbove(&hatch));
  m.yaw += h.y + s.y;
  m.roll += h.z + s.z;
  m.pitch += h.x + s.x;
  DetachFromParent(this);
  workFloat[kStation] = workFloat[kStation + 1] = workFloat[kStation + 2] = 0.0f;
}

void GEnemyA03P01::MoveLaunchedCraft() {
  zet::ModelDrawBlock& m = modelBlock;
  CEnemyGlobal* hatch = GetParent(this);
  if (State() < 2 && (hatch == nullptr || leader.Live() == nullptr)) {
    KillObject(this);
    return;
  }
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kCraftSpeed];
  const plat::Vector3 player = PlayerOrOrigin();
  if (State() >= 2) {
    float t = zet::GetDirectionAngle(GetPosition(), player);
    if (t < heading - 1.0f) t += 2.0f;
    if (t > heading + 1.0f) t -= 2.0f;
    heading += Clamp((t - heading) * kSteerShare, -kSteerLimit, kSteerLimit);
    if (heading < 0.0f) heading += 2.0f;
    if (heading > 2.0f) heading -= 2.0f;
    m.yaw = heading * kPi;
  }
  const auto headingVelocity = [&] {
    velocityX = speed * SinF(heading * kPi);
    velocityZ = speed * CosF(heading * kPi);
  };
  int32_t& counter = Frame();
  switch (State()) {
    case 0:
      speed = kCraftSpeedStart;
      State() = 1;
      break;
    case 1: {
      float& y = workFloat[kStation + 1];
      y += (kRiseTo - y) / kPlaneShare;
      if (Abs(kRiseTo - y) <= kReleaseWithin) {
        m.scale = 1.0f;
        LeaveHatch(*hatch);
        hatch = nullptr;
        State() = 2;
        heading = m.yaw / kPi;
      }
      break;
    }
    case 2:
      velocityX = velocityZ = 0.0f;
      velocityY = Max(-m.y / kPlaneShare, kClimbAtLeast);
      if (m.y > kOnPlane) State() = 3;
      break;
    case 3:
      velocityY = -m.y / kPlaneShare;
      headingVelocity();
      ++counter;
      if (zet::GetDistance(GetPosition(), player) < kBrakeNearer) {
        State() = 4;
        counter = 0;
      }
      break;
    case 4: {
      ++counter;
      velocityY = -m.y / kPlaneShare;
      speed -= kBrake;
      const int32_t d = CurrentDifficulty();
      if (counter % kBurstEvery == 0 && counter <= kBurstUntil && d >= kNormal) {
        new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        Sound(kSeEnemyBulletSmall);
        FireBullet(kCraftBullet, {m.x, 0.0f, m.z}, heading, kBulletSpeed);
        if (d == kHard) FireBullet(kCraftBullet, {m.x, 0.0f, m.z}, heading, kHardSecondSpeed);
      }
      if (counter == kMissileAt) {
        new CEneyMissile(kMissileHoming, m.x, m.y, m.z, heading, kCraftMissileSpeed, kMissileTurn);
        Sound(kSeMissile);
      }
      headingVelocity();
      break;
    }
    default:
      break;
  }
  if (hatch != nullptr && GetParent(this) == hatch) {
    m.x = workFloat[kStation];
    m.y = workFloat[kStation + 1];
    m.z = workFloat[kStation + 2];
    ApplyParentTransform();
  }
  // Its score went with the weapon that brought it down.
  if (life <= 0) {
    kind = kCraftWreck;
    m.scale = 1.0f;
    State() = 0;
    if (CEnemyGlobal* still = GetParent(this)) LeaveHatch(*still);
  }
}

// Falls away in four pairs of explosions that drift back the way the stage
// is turned, then goes in a blast.
void GEnemyA03P01::MoveLaunchedWreck() {
  const CEnemyGlobal* hatch = leader.Live();
  if (hatch == nullptr) {
    KillObject(this);
    return;
  }
  const CStageController* stage = StageAbove(hatch);
  const float yaw = stage != nullptr ? stage->GetYaw() : 0.0f;
  if (State() == 0) {
    Frame() = 0;
    State() = 1;
    return;
  }
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t frame = ++Frame();
  if (frame % kWreckBlastEvery == 0 && frame < kWreckFrames) {
    for (int i = 0; i < 2; ++i) {
      const float r1 = GameJitter(10);
      const float r2 = GameJitter(10);
      const float r3 = GameJitter(10);
      const float r4 = GameJitter(100, 800.0f);
      const float r5 = GameJitter(100, 800.0f);
      new CEnemyExplode(kExplosionMedium, m.x + r1, m.y + r2, m.z + r3, velocityX + r5 - kWreckDrift * CosF(yaw), 0.0f,
                        velocityZ + r4 - kWreckDrift * SinF(yaw));
      Sound(kSeExplode2);
    }
  }
  if (frame == kWreckFrames) {
    destructionClass = kDestroyWithItem;
    Sound(kSeExplode2);
    Sound(kSeExplode1);
  }
  velocityY -= kWreckFall;
  velocityZ -= kWreckDrag;
  velocityX -= velocityX / kWreckSideShare;
}
