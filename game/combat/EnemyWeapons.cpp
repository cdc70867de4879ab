/*
 * Flies two kinds of weapon pod and turns each into its attack. The constructor gives both the
 * same model, box, life and hit flags, and Move hands each frame to the routine for the kind.
 * Those routines steer through the object's velocity and keep their progress in workInt, which the
 * constructor does not set, so they count on it starting at zero. The mine ends itself when its
 * fuse runs out, while the bomb stays the same object and becomes the burning strip.
 */
#include "game/combat/EnemyWeapons.h"

#include <algorithm>

#include "game/combat/SpAttack.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"

namespace {

constexpr int32_t kLife = 60;
constexpr float kHalfExtent = 0.8f;

// Added to or taken from each axis every frame: from rest a mine needs 50 frames to reach 0.1 on x
// or z, and as many to stop again once it has overshot the ship.
constexpr float kMineDrift = 0.002f;
constexpr float kMineTopSpeed = 0.1f;
constexpr int32_t kMineFuse = 120;
constexpr float kMineYawSpin = 0.04f;
constexpr float kMinePitchSpin = 0.08f;

constexpr float kBombLaunch = 0.3f;
constexpr float kBombGravity = 0.02f;
constexpr float kGround = -3.0f;
constexpr plat::Vector3 kStripVelocity{0.0f, 0.0f, -0.2f};
constexpr plat::Vector3 kStripHalfExtents{1.0f, 5.0f, 1.0f};  // tall enough to reach the play plane
// The z part matches the strip's, so a flame is launched at the strip's own pace down the field.
constexpr plat::Vector3 kFlameVelocity{0.0f, 0.4f, -0.2f};
constexpr int32_t kFlameInterval = 4;

}  // namespace

CEnemyWeapons::CEnemyWeapons(CEnemyGlobal*, int32_t weaponKind, float x, float y, float z, float vx, float vy, float vz)
    : CEnemyClipBySec3D(0), kind(weaponKind) {
  modelBlock.x = x;
  modelBlock.y = y;
  modelBlock.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  if (kind != kWeaponMine && kind != kWeaponBomb) return;
  SetModel(this, kModelWeaponPod);
  halfExtentX = halfExtentY = halfExtentZ = kHalfExtent;
  life = kLife;
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  destructionClass = kind == kWeaponMine ? kDestroyWithItem : kDestroyWithItemRing;
}

void CEnemyWeapons::Move() {
  if (kind == kWeaponMine) {
    MoveMine();
  } else if (kind == kWeaponBomb) {
    MoveBomb();
  }
}

void CEnemyWeapons::MoveMine() {
  plat::Vector3 target{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(target);
  const plat::Vector3 at = GetPosition();
  velocityX += target.x > at.x ? kMineDrift : -kMineDrift;
  velocityZ += target.z > at.z ? kMineDrift : -kMineDrift;
  // It settles onto the play plane.
  velocityY += at.y >= 0.0f ? -kMineDrift : kMineDrift;
  // Capped per axis, so a diagonal drift can reach about 0.14.
  velocityX = std::max(-kMineTopSpeed, std::min(velocityX, kMineTopSpeed));
  velocityZ = std::max(-kMineTopSpeed, std::min(velocityZ, kMineTopSpeed));
  if (workInt[kWeaponFrame] == kMineFuse) {
    // A burst of its own leaves no item: it is killed, not destroyed.
    new CESpecialAttack(kSpecialPillar, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0.3f, 3, 0.0f, 0.0f, 0.0f);
    PlaySoundEffect(kSeExplode3, 0);
    KillObject(this);
  }
  // Still runs on the frame of the burst and moves the count past the fuse, so the equality test
  // holds only once.
  ++workInt[kWeaponFrame];
  yawVelocity = kMineYawSpin;
  pitchVelocity = kMinePitchSpin;
}

void CEnemyWeapons::MoveBomb() {
  int32_t& state = workInt[kWeaponState];
  switch (state) {
    case 0:
      // Replaces the vy given at construction, while vx and vz last until the strike. Gravity
      // starts on the next frame and cancels the climb on its 15th step (0.3 / 0.02).
      velocityY = kBombLaunch;
      state = 1;
      break;
    case 1: {
      velocityY -= kBombGravity;
      const plat::Vector3 at = GetPosition();
      if (at.y < kGround) {
        state = 2;
        halfExtentX = kStripHalfExtents.x;
        halfExtentY = kStripHalfExtents.y;
        halfExtentZ = kStripHalfExtents.z;
        workInt[kWeaponFrame] = 0;
        homingTarget = 0;
        SetModel(this, kModelPlaceholder);  // the bomb is gone; its fire burns on
        new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, kStripVelocity.x, kStripVelocity.y,
                                     kStripVelocity.z, 0.4f, 3, kQuarterTurn, 0.0f, 0.0f);
        PlaySoundEffect(kSeExplode3, 0);
        velocityX = kStripVelocity.x;
        // Zero here ends the fall for good, as gravity is applied only in state 1.
        velocityY = kStripVelocity.y;
        velocityZ = kStripVelocity.z;
        // Nothing can destroy the strip, but it burns the ship like a body.
        hitFlags.shotHit = hitFlags.blastHit = kHitNone;
        hitFlags.playerHarm = kHarmBody;
      }
      break;
    }
    case 2: {
      // Counted before the test, so the first flame comes on the strip's fourth frame.
      ++workInt[kWeaponFrame];
      if (workInt[kWeaponFrame] % kFlameInterval == 0) {
        const plat::Vector3 at = GetPosition();
        new CESpecialAttack(kSpecialBlast, at.x, at.y, at.z, kFlameVelocity.x, kFlameVelocity.y, kFlameVelocity.z);
      }
      break;
    }
    default:
      break;
  }
}
