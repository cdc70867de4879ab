// Stand-ins for the machine's parts until their own routines are built:
// they hang where the parts hang and give the body the signal words its
// script waits for, and nothing more. The arms unfold, become hittable in
// the arm phase and count themselves down when broken (partsDown); the top
// plates open with the front phase, become hittable at their first opening
// and count themselves down when destroyed, leaving their wrecks; the
// links string themselves between body and arms and vanish with the body's
// destruction; the drones fly off down the field. The arms publish their
// place for the links (armPose). Batteries, tail and afterimages are not
// made by these stand-ins; made as such they follow their parent.
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"

namespace {

using K = GSBoss04Parts;
using B = GSBoss04;

// In the body's frame (drawn at 3.5): folded against the hull, unfolded
// out and forward, raised to the field's plane while the body sinks to 2
// below it.
constexpr plat::Vector3 kArmFolded{0.5f, 0.0f, -0.1f};
constexpr plat::Vector3 kArmOut{0.9f, 0.5714286f, 0.4f};
constexpr float kUnfoldShare = 16.0f;
constexpr float kPlateX = 0.3f, kPlateTopY = 0.05f, kPlateBottomY = -0.1f, kPlateZ = 0.9f;
constexpr float kPlateOpen = 0.6f, kPlateShare = 8.0f;
constexpr float kRearZ = -0.8f;
constexpr float kLinkRoot = 0.3f;
constexpr float kDroneSpeed = 0.15f;
constexpr float kDroneFan = 0.0625f;
constexpr int32_t kDroneFrames = 300;
constexpr float kHalfTurn = 3.141592f;

float Side(int32_t kind) {
  return kind == K::kArmLeft || kind == K::kPlateTopLeft || kind == K::kPlateBottomLeft ? -1.0f : 1.0f;
}

bool BodyEnding(const GSBoss04& body) {
  return body.kind == B::kEnd && body.State() >= B::kDestroyed && body.State() <= B::kGone;
}

}  // namespace

void GSBoss04Parts::MoveArm() {
  GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  const float s = Side(kind);
  const int32_t side = kind == kArmLeft ? 0 : 1;
  const int32_t phase = body->armPhase;
  if (phase == B::kArmsSlideOff) {
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    KillObject(this);
    return;
  }
  const bool out = phase >= B::kArmsUnfold && phase < B::kArmsDrawIn;
  const plat::Vector3 to = out ? kArmOut : kArmFolded;
  float& x = workFloat[kOffsetX];
  float& y = workFloat[kOffsetY];
  float& z = workFloat[kOffsetZ];
  x += (s * to.x - x) / kUnfoldShare;
  y += (to.y - y) / kUnfoldShare;
  z += (to.z - z) / kUnfoldShare;
  int32_t& state = workInt[kState];
  if (state == 0 && phase == B::kArmsAttack) {
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    ShowLifeGauge(this, side);
    state = 1;
  }
  if (state == 1 && hitFlags.shotHit == kHitTakesDamage && life <= 0) {
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    SetModel(this, kind == kArmLeft ? kModelA4BossArmLeftDark : kModelA4BossArmRightDark);
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    ++body->partsDown;
    state = 2;
  }
  if (phase >= B::kArmsFoldBack) hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  body->armPose[side].at = {x, y, z};
  Place();
}

void GSBoss04Parts::MovePlate() {
  GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  const bool top = kind == kPlateTopLeft || kind == kPlateTopRight;
  workFloat[kOffsetX] = Side(kind) * kPlateX;
  workFloat[kOffsetY] = top ? kPlateTopY : kPlateBottomY;
  workFloat[kOffsetZ] = kPlateZ;
  const float open = body->frontPhase == B::kFrontOpen ? kPlateOpen : 0.0f;
  m.pitch += ((top ? -open : open) - m.pitch) / kPlateShare;
  if (top && workInt[kState] == 0 && body->frontPhase == B::kFrontOpen) {
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    workInt[kState] = 1;
  }
  if (top && workInt[kState] == 1 && life <= 0) {
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
    ++body->partsDown;
    kind += kPlateWreck;
  }
  Place();
}

void GSBoss04Parts::MoveRear() {
  workFloat[kOffsetZ] = kRearZ;
  Follow();
}

void GSBoss04Parts::MoveLink() {
  const GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr || BodyEnding(*body)) {
    KillObject(this);
    return;
  }
  const int32_t side = workInt[kSide];
  const float s = side == 0 ? -1.0f : 1.0f;
  const float t = static_cast<float>(workInt[kIndex] + 1) / static_cast<float>(B::kArmLinks + 1);
  const plat::Vector3 arm = body->armPose[side].at;
  workFloat[kOffsetX] = s * kLinkRoot + (arm.x - s * kLinkRoot) * t;
  workFloat[kOffsetY] = arm.y * t;
  workFloat[kOffsetZ] = arm.z * t;
  Place();
}

void GSBoss04Parts::MoveDrone() {
  int32_t& frame = workInt[kFrame];
  if (frame == 0) {
    const float heading = 1.0f + kDroneFan * static_cast<float>(workInt[kSide] - GSBoss04::kDrones / 2);
    velocityX = kDroneSpeed * SinF(heading * kHalfTurn);
    velocityZ = kDroneSpeed * CosF(heading * kHalfTurn);
  }
  if (++frame >= kDroneFrames) KillObject(this);
}

void GSBoss04Parts::MoveLoosePart() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  Place();
}
