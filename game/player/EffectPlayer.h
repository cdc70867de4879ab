#pragma once
// The billboard effects of the player's side: muzzle and hit flashes, the
// saber's slash, the homing laser's launch flash and lock marker, the armer's
// target marker, the glow dots along the arms and the buster rifle's
// flashes. The kind, fixed at construction, picks the look and the routine;
// every kind ends itself after its frames, when what it follows is gone, or
// when there is no ship.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"
#include "game/objects/ObjectRef.h"

enum PlayerEffectKind : int32_t {
  kPlayerEffectMuzzle = 0,  // 0 to 4: the muzzle flash of shot way 0 to 4
  kPlayerEffectShotHit = 11,
  kPlayerEffectShotBlocked = 12,
  kPlayerEffectLaserHit = 13,
  kPlayerEffectSlash = 14,       // the saber's slash mark; its roll comes as vx
  kPlayerEffectGlowAnchor = 16,  // a point on an arm carrying one glow dot; its index comes as vz
  kPlayerEffectGlowDot = 17,
  kPlayerEffectLaunchFlash = 21,
  kPlayerEffectLockMarker = 22,   // on a homing laser head's target
  kPlayerEffectSaberMarker = 23,  // on the ORIGINAL armer's saber target
  kPlayerEffectRifleGlow = 26,
  kPlayerEffectRifleHit = 27,  // its cell is 4 + vx
};

class CEnemyEffectPlayer : public CEnemyClipBySecBB {
 public:
  // Kinds 0 to 4, 11 to 14, 16, 17, 21, 26 and 27. The muzzle flashes, the
  // glow anchors and the glow dots hang on the parent (the flashes are owned
  // by it too); the others ignore it.
  CEnemyEffectPlayer(CEnemyGlobal* parent, int32_t kind, float x, float y, float z, float vx, float vy, float vz);
  // Kinds 22 and 23: owned by the laser head or the ship, on a target.
  CEnemyEffectPlayer(CEnemyGlobal* owner, CEnemyGlobal* target, int32_t kind, float x, float y, float z, float vx,
                     float vy, float vz);

  void Move() override;

  int32_t kind;
  ObjectRef<> target;  // kinds 22 and 23

 private:
  void SetUpCommon(float x, float y, float z, float vx, float vy, float vz);
  void SetUpKind(CEnemyGlobal* parent, float vx, float vz);
  void MoveMuzzle();
  void MoveHitFlash();
  void MoveSlash();
  void MoveGlowAnchor();
  void MoveGlowDot();
  void MoveLaunchFlash();
  void MoveLockMarker();
  void MoveSaberMarker();
  void MoveRifleGlow();
  void MoveRifleHit();

  // Draws the effect 3 units nearer the camera than the point it marks.
  void PushTowardsCamera();
  // (b/255, b/255, b/255, 1).
  void SetBrightnessColour(int32_t brightness);
  void SetAlphaColour(int32_t alpha);
  // A spark thrown out from the effect along its own motion.
  void ThrowSpark(int32_t intParameter);
};
