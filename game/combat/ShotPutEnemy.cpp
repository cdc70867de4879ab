/*
 * Runs an emitter that rides on a parent object at a fixed offset and fires for it. Each Move
 * places the emitter, removes it if the parent is gone or dead, reads the aim from the parent's
 * work data and then branches on the kind. The spread and triple kinds run on their own frame
 * count until the parent's stop word is set; the others fire only while the owner's fire word is
 * non-zero. The beam is a small state machine that the same fire word re-arms.
 */
#include "game/combat/ShotPutEnemy.h"

#include <algorithm>

#include "game/combat/EnemyBeam.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/SpAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"
#include "game/system/GameState.h"

namespace {

constexpr int32_t kAimedBullet = 1;
constexpr float kFanSpread = 0.1570796f;  // half-turns either side of the aim

constexpr int32_t kLaserColour = 0;
constexpr int32_t kLaserSegments = 6;

// The beam: a dim warning for 60 frames, up to full power by 0.03 a frame,
// held until frame 120, then out by 0.06 a frame.
constexpr float kBeamWidth = 0.5f;
constexpr float kBeamWarningBright = 0.5f;
constexpr int32_t kBeamWarningFrames = 60;
constexpr int32_t kBeamHoldUntil = 120;
constexpr float kBeamRise = 0.03f;
constexpr float kBeamFall = 0.06f;
constexpr float kBeamHolderScale = 0.3f;
enum BeamState : int32_t { kBeamIdle = 0, kBeamFiring = 1, kBeamSpent = 2 };

// The spreads fire every this many frames (easy, normal, hard).
constexpr int32_t kSpreadInterval[3] = {10, 8, 6};
constexpr int32_t kSpreadBullet = 2;
constexpr float kSpreadSpeed = 0.175f;
constexpr float kSpreadStep = 0.15f;
constexpr int32_t kTripleInterval = 8;
constexpr int32_t kTripleBullet = 3;
constexpr float kTripleSpeed = 0.5f;
constexpr float kTripleSpread = 0.05f;

// Kinds 5 to 7 stay silent while their parent is this far off the play
// plane (rising or sinking in a set piece).
constexpr float kPlayPlaneReach = 2.0f;

}  // namespace

CEneyShotPutEnemy::CEneyShotPutEnemy(CEnemyGlobal* parent, int32_t emitterKind, float offsetX, float offsetY,
                                     float offsetZ, float shotSpeed, float angleOffset)
    : CEnemyRender3D(0), kind(emitterKind), angle(angleOffset), speed(shotSpeed), offset{offsetX, offsetY, offsetZ} {
  if (parent != nullptr) {
    SetOwner(parent, this, 1);
    SetParent(this, parent);
  }
  SetModel(this, kModelPlaceholder);
  halfExtentX = halfExtentY = halfExtentZ = 0.2f;
  hitFlags = HitFlags{};
  modelBlock.x = offset.x;
  modelBlock.y = offset.y;
  modelBlock.z = offset.z;
}

void CEneyShotPutEnemy::Move() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  // The local offset is written back first because ApplyParentTransform turns it into the place in
  // the world; otherwise the transform would be applied to last frame's result.
  modelBlock.x = offset.x;
  modelBlock.y = offset.y;
  modelBlock.z = offset.z;
  ApplyParentTransform();
  if (parent->IsDead()) {
    KillObject(this);
    return;
  }
  const float aim = parent->workFloat[kWorkFloatEmitterAim];
  const plat::Vector3 at = GetPosition();

  // Both range tests rely on the order of the kinds: spreads and triple must stay together, and so
  // must aimed to beam.
  if (kind >= kEmitSpreadCw && kind <= kEmitTriple) {
    if (kind == kEmitTriple) {
      FireTriple(aim);
    } else {
      FireSpread(aim);
    }
    // Tested after firing, so a volley due in the frame the stop word is seen still goes out.
    if (parent->workInt[kWorkIntStopWord] != 0) KillObject(this);
    return;
  }
  if (kind < kEmitAimed || kind > kEmitBeam) return;

  const CEnemyGlobal* owner = GetOwner(this);
  if (owner == nullptr) return;
  // The laser and the beam stand and fall with their owner.
  if (kind == kEmitBeam) life = owner->life;
  // A zero fire word clears frame count and state, so the next time it is set the beam starts
  // again from its warning.
  if (owner->workInt[kWorkIntFireWord] == 0) {
    workInt[kEmitterFrame] = 0;
    workInt[kEmitterState] = kBeamIdle;
    return;
  }
  // No interval is kept for the aimed, fan, orb and laser kinds: they fire on every Move while the
  // word is set, so a single shot needs it set for a single frame.
  switch (kind) {
    case kEmitAimed:
      FireBullet(kAimedBullet, at, aim, speed);
      break;
    case kEmitFan:
      for (float turn : {0.0f, kFanSpread, -kFanSpread}) FireBullet(kAimedBullet, at, aim + turn, speed);
      break;
    case kEmitOrb: {
      plat::Vector3 player{0.0f, 0.0f, 0.0f};
      GetPlayerPositionOrZero(player);
      plat::Vector3 toward{player.x - at.x, player.y - at.y, player.z - at.z};
      // Sitting on the ship, there is no way toward it: straight down the field.
      if (plat::Vec3Length(&toward) > 0.0f) {
        plat::Vec3Normalize(&toward, &toward);
      } else {
        toward = {0.0f, 0.0f, -1.0f};
      }
      new CESpecialAttack(kSpecialOrb, at.x, at.y, at.z, toward.x * speed, toward.y * speed, toward.z * speed);
      new CEnemyEffectCommon(this, kEffectShipSight, player.x, player.y, player.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      break;
    }
    case kEmitLaser:
      life = owner->life;
      new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      new CENormalLaser001(kLaserColour, kLaserStraight, at.x, at.z, aim, speed, kLaserSegments);
      PlaySoundAt(kSeEnemyLaser1, at);
      break;
    case kEmitBeam:
      FireBeam(aim);
      break;
    default:
      break;
  }
}

void CEneyShotPutEnemy::FireBeam(float aim) {
  int32_t& state = workInt[kEmitterState];
  int32_t& frame = workInt[kEmitterFrame];
  int32_t& length = workInt[kEmitterBeamLength];
  float& bright = workFloat[kEmitterBeamBright];
  if (state == kBeamIdle) {
    length = 0;
    bright = kBeamWarningBright;
    frame = 0;
    state = kBeamFiring;
  }
  if (state == kBeamSpent) return;  // until the fire word drops
  if (state != kBeamFiring) {
    length = 0;
    bright = kBeamWarningBright;
    return;
  }
  const plat::Vector3 at = GetPosition();
  if (frame == 0) {
    // A ring turned to the aim and one facing the camera at the muzzle.
    new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kBeamHolderScale, 0,
                                 modelBlock.pitch, aim * kPi, modelBlock.roll);
    new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kBeamHolderScale, 0, 0.0f, 0.0f,
                                 0.0f);
    PlaySoundAt(kSeCannon2, at);
  } else if (frame % 4 == 0) {
    PlaySoundAt(kSeCannon3, at);
  }
  // A new beam object is made on every firing frame, with a length one greater each time: 0 on the
  // first call, 5 on the sixth. It takes the brightness from before this frame's step.
  new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z, aim, 0, length, kBeamWidth, bright);
  ++frame;
  ++length;
  // The rise begins at count 61 and needs 17 steps from 0.5 to 1, done at 77. The fall begins at
  // 121, and 17 steps of 0.06 bring the spent state at 137.
  if (frame > kBeamHoldUntil) {
    bright -= kBeamFall;
    if (bright <= 0.0f) {
      bright = 0.0f;
      state = kBeamSpent;
    }
  } else if (frame > kBeamWarningFrames) {
    // Exactly 1 at the top: only a full-power beam hurts with its boxes.
    bright = std::min(bright + kBeamRise, 1.0f);
  }
}

void CEneyShotPutEnemy::FireSpread(float aim) {
  int32_t& frame = workInt[kEmitterFrame];
  const int32_t difficulty = CurrentDifficulty();
  if (frame % kSpreadInterval[difficulty] == 0) {
    if (OnThePlayPlane()) {
      const plat::Vector3 at = GetPosition();
      new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      FireBullet(kSpreadBullet, at, angle + aim - kSpreadStep, kSpreadSpeed);
      FireBullet(kSpreadBullet, at, angle + aim + kSpreadStep, kSpreadSpeed);
      PlaySoundAt(kSeEnemyBulletSmall, at);
      // Hard adds a third bullet, so the volley lies at -0.15, +0.15 and +0.30 around the turning
      // angle.
      if (difficulty == 2) FireBullet(kSpreadBullet, at, angle + aim + 2.0f * kSpreadStep, kSpreadSpeed);
    }
    // Turned even when the shots were held back off the plane, so the pattern keeps its phase.
    angle += kind == kEmitSpreadCw ? kSpreadStep : -kSpreadStep;
    // Wraps at 2, a full turn in half-turns: -0.15 becomes 1.85. One correction is enough for a
    // step of 0.15.
    if (angle < 0.0f) angle += 2.0f;
    if (angle >= 2.0f) angle -= 2.0f;
  }
  ++frame;
}

void CEneyShotPutEnemy::FireTriple(float aim) {
  int32_t& frame = workInt[kEmitterFrame];
  if (frame % kTripleInterval == 0 && OnThePlayPlane()) {
    const plat::Vector3 at = GetPosition();
    new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    // 0.05 half-turns puts the outer bullets 9 degrees either side of the middle one.
    for (float turn : {-kTripleSpread, 0.0f, kTripleSpread})
      FireBullet(kTripleBullet, at, angle + aim + turn, kTripleSpeed);
  }
  ++frame;
}

bool CEneyShotPutEnemy::OnThePlayPlane() const {
  // Reads the height left by ApplyParentTransform, so call it only after that step of Move;
  // exactly 2 counts as off the plane.
  const float y = modelBlock.y;
  return y > -kPlayPlaneReach && y < kPlayPlaneReach;
}
