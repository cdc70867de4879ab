// The turret carrier's gun mounts, guns and muzzles. Each piece places
// itself at its offset in its parent's frame every frame, so what it tests
// in the same frame is its world position.

#include "engine/math/EngineMath.h"
#include "game/areas/area1/Area1Models.h"
#include "game/areas/area1/enemies/CEM002.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int kCounter = 0;
constexpr int kState = 1;

// Offsets in the parent's frame.
constexpr float kMountX = 0.75f;  // to either side of the hull
constexpr float kMountZ = -0.15f;
constexpr float kGunY = 0.2f;  // on the mount's face
constexpr float kMuzzleY = 0.2f;
constexpr float kMuzzleZ = 0.6f;  // at the end of the barrel

// The mount flips over by this much a frame while it opens.
constexpr float kOpeningSpeed = 0.125664f;

// The gun turns a quarter of the way onto the ship a frame, at most this.
constexpr float kGunTurnShare = 0.25f;
constexpr float kGunTurnLimit = 0.02f;

constexpr int32_t kAimedBullet = 1;
constexpr float kShotSpeed = 0.15f;
constexpr float kHardSecondShotSpeed = 0.2125f;  // on hard each shot is a pair
constexpr int32_t kHard = 2;

void SetOffsetInParent(CEnemyRender3D& piece, float x, float y, float z) {
  piece.modelBlock.x = x;
  piece.modelBlock.y = y;
  piece.modelBlock.z = z;
  piece.ApplyParentTransform();
}

void HangOn(CEnemyGlobal* parent, CEnemyRender3D* piece, int model) {
  SetOwner(parent, piece, 1);
  SetParent(piece, parent);
  piece->hitFlags.shotHit = kHitNone;
  SetModel(piece, model);
}

}  // namespace

CEM002_C001::CEM002_C001(CEM002* carrier, int32_t index) : CEnemyRender3D(0) {
  HangOn(carrier, this, kModelA1CarrierMount);
  workInt[kIndex] = index;
}

// Rides closed (upside down) until the carrier slows, then flips its gun up.
void CEM002_C001::Move() {
  const CEnemyGlobal* carrier = GetParent(this);
  if (carrier == nullptr || carrier->IsDead()) {
    KillObject(this);
    return;
  }
  const float side = workInt[kIndex] == 0 ? 1.0f : -1.0f;
  SetOffsetInParent(*this, kMountX * side, 0.0f, kMountZ);
  int32_t& state = workInt[kState];
  switch (state) {
    case kSetUp:
      modelBlock.pitch = kShortPi;
      new CEM002_C001_C001(this);
      state = kClosed;
      break;
    case kClosed:
      if (carrier->workInt[kState] == CEM002::kSlow) state = kOpening;
      break;
    case kOpening:
      // Cleared on the 25th frame before it is applied: 24 frames of turning.
      pitchVelocity = kOpeningSpeed;
      if (++workInt[kCounter] == kOpeningFrames) {
        workInt[kCounter] = 0;
        pitchVelocity = 0.0f;
        state = kOpen;
      }
      break;
    default:
      break;
  }
}

CEM002_C001_C001::CEM002_C001_C001(CEM002_C001* mount) : CEnemyRender3D(0) {
  HangOn(mount, this, kModelA1CarrierGun);
  new CEM002_C001_C001_C001(this);
}

// Points down the field until its mount opens, then turns onto the ship,
// fires for the difficulty's time and keeps its last heading.
void CEM002_C001_C001::Move() {
  SetOffsetInParent(*this, 0.0f, kGunY, 0.0f);
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const CEnemyGlobal* mount = GetParent(this);
  float& aim = workFloat[kAim];
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kWaiting:
      aim = 1.0f;
      if (mount != nullptr && mount->workInt[kState] == CEM002_C001::kOpening) {
        workInt[kAimingFlag] = 1;
        state = kAiming;
      }
      break;
    case kAiming:
      if (++counter == kAimingFrames) {
        counter = 0;
        state = kFiring;
      }
      break;
    case kFiring:
      if (++counter == kFiringFrames[CurrentDifficulty()]) {
        counter = 0;
        state = kIdle;
        workInt[kAimingFlag] = 0;
      }
      break;
    default:
      break;
  }
  if (workInt[kAimingFlag] == 1) {
    float a = zet::GetDirectionAngle(GetPosition(), player);
    // The shorter way round; exactly a half-turn off is not wrapped.
    if (a < aim - 1.0f) a += 2.0f;
    if (a > aim + 1.0f) a -= 2.0f;
    aim += Clamp((a - aim) * kGunTurnShare, -kGunTurnLimit, kGunTurnLimit);
  }
  if (aim < 0.0f) aim += 2.0f;
  if (aim > 2.0f) aim -= 2.0f;
  modelBlock.yaw = kShortPi * (1.0f + aim);
}

CEM002_C001_C001_C001::CEM002_C001_C001_C001(CEM002_C001_C001* gun) : CEnemyRender3D(0) {
  modelBlock.rotationMode = 1;
  HangOn(gun, this, kModelPlaceholder);
}

// Fires every fourth frame of its own counter while the gun is firing: how
// many shots a burst holds depends on where that counter stands.
void CEM002_C001_C001_C001::Move() {
  SetOffsetInParent(*this, 0.0f, kMuzzleY, kMuzzleZ);
  ++workInt[kCounter];
  const CEnemyGlobal* gun = GetParent(this);
  if (gun == nullptr || gun->workInt[kState] != CEM002_C001_C001::kFiring) return;
  if (workInt[kCounter] % kShotEvery != 0) return;
  const plat::Vector3 at = GetPosition();
  const float heading = gun->workFloat[CEM002_C001_C001::kAim];
  new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  FireBullet(kAimedBullet, at, heading, kShotSpeed);
  if (CurrentDifficulty() == kHard) FireBullet(kAimedBullet, at, heading, kHardSecondShotSpeed);
  PlaySoundAt(kSeEnemyBulletSmall, at);
}
