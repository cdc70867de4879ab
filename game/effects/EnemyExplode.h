#pragma once
// The explosion everything makes when it blows up. One kind, fixed at
// construction, decides it all:
//   picture kinds (1 to 4, 6 to 8, 21 to 23, 25): one billboard that plays a
//   cell animation or a glow, grows, fades and removes itself;
//   composite kinds (11 to 16, 26, 27): draw nothing, and for a few frames
//   make picture explosions, debris, common effects, effect holders, a flash
//   of the second scene light and, for kind 16, lens flares;
//   empty kinds (5, 9, 10, 17 to 20, 24): nothing (17 only sounds).
// Explosions live in list B and never collide. Creators never keep the
// pointer. They come from a pool of their own: `new CEnemyExplode(...)`
// yields null when memory runs out, and that explosion is not made.
#include <cstdint>

#include "game/objects/ClassPool.h"
#include "game/objects/EnemyClipBySec.h"

enum ExplosionKind : int32_t {
  kExplosionSmall = 1,       // a fireball of 20 to 24 frames
  kExplosionMedium = 2,      // a bigger, quicker fireball that leaves a smoke puff
  kExplosionLarge = 3,       // a slow, flickering fireball of 60 frames with a glow
  kExplosionSpark = 4,       // a quick spark: the trail of burning debris
  kExplosionRock = 6,        // a rock blast of 40 or 35 frames
  kExplosionSmoke = 7,       // a dark puff, seen from frame 16
  kExplosionSmallSmoke = 8,  // a small dark puff, seen from frame 6: the trail of burning debris
  kExplosionBurst = 11,      // three fireballs, debris and a glow
  kExplosionBlast = 12,      // three fireballs, debris, sparks, streaks, a glow and a flash
  kExplosionBig = 13,        // fireballs for 8 frames, a ring, debris, sparks, streaks and a flash
  kExplosionBigRings = 14,   // kind 13 for 13 frames and two tilted rings
  kExplosionRockBurst = 15,  // three rock blasts and debris
  kExplosionGiant = 16,      // the giant blast: 180 frames, rings, 160 shards, flares, the camera shaken
  kExplosionSoundOnly = 17,  // the giant blast's sound alone
  kExplosionGlow = 21,       // a glow that widens as it fades
  kExplosionGlowLarge = 22,
  kExplosionGlowSmall = 23,
  kExplosionGiantGlow = 25,      // the giant blast's glow, counting two a frame
  kExplosionBlastSilent = 26,    // kind 12 without its sound
  kExplosionBlastNoDebris = 27,  // kind 12 without its debris
};

class CEnemyRender3D;
class CEnemyExplode;

// The one way to blow something up: an explosion of the kind at the point,
// carried on with the velocity; or where the object is, with its velocity,
// the big kinds (kExplosionBig to kExplosionSoundOnly) taking its turn as
// well. Null when the explosion pool is out of memory; that one is then not
// shown.
CEnemyExplode* Explode(int32_t kind, plat::Vector3 at, plat::Vector3 velocity);
CEnemyExplode* Explode(int32_t kind, const CEnemyRender3D& object);

class CEnemyExplode final : public CEnemyClipBySecBB, public PooledClass<CEnemyExplode> {
 public:
  // A kind outside 1 to 27 is an empty kind.
  CEnemyExplode(int32_t kind, float x, float y, float z, float vx, float vy, float vz);

  void Move() override;
  // The fireballs and glows draw as effects the renderer's budget may fade.
  void Draw() override;

  int32_t Kind() const { return workInt[31]; }
  // For makers whose own presence depends on the simple-effects setting
  // (burning debris): the explosion, and all it makes, draws from the
  // cosmetic generator. Call before its first move.
  void DrawFromCosmeticGenerator() { cosmetic_ = true; }

 private:
  // Fades from frame 20 by fadeStep while the brightness is above fadesAbove.
  void MoveFireball(float speedStep, float scaleStep, int32_t fadeStep, int32_t fadesAbove);
  void MoveLargeFireball();
  void MoveSpark();
  void MoveRockBlast();
  void MoveSmoke(int32_t darkUntil);
  void MoveGlow();
  void MoveGiantGlow();
  void MoveBurst();
  void MoveBlast();
  void MoveBig();
  void MoveRockBurst();
  void MoveGiant();

  // Offsets ((r%10)-5, (r%6)-3, (r%10)-5) / d, each with its own r.
  plat::Vector3 Jitter(float d);
  // ((r%100)-50) / d.
  float VelocityJitter(float d);
  plat::Vector3 Position() const { return {billboardBlock.x, billboardBlock.y, billboardBlock.z}; }
  plat::Vector3 Velocity() const { return {velocityX, velocityY, velocityZ}; }
  void MakeExplosion(int32_t kind, plat::Vector3 at, plat::Vector3 velocity);
  // A picture explosion at jitter / d, its velocity jittered by / velocityD
  // on x and z.
  void MakeJitteredExplosion(int32_t kind, float d, float velocityD);
  // Explosion debris at jitter / 10, velocity jittered by / velocityD on all three.
  void MakeDebris(int32_t count, float velocityD);
  // Sparks (common effect 19) and streaks (13) at jitter / d, velocity
  // jittered by / velocityD on all three; the streaks' velocity is scaled.
  void MakeSparksAndStreaks(int32_t count, float d, float velocityD, float streakSpeedUp);
  void MakeRingHolder(int32_t holderKind, float scale, int32_t cell, float pitch, float yaw, float roll);
  void MakeLightFlash();

  void SetGreyColour();
  void SetAlphaColour();
  // v -= v x 0.0025 x n.
  void Damp(int32_t n);
  float DrawSpinStep();
  int32_t Random();

  bool cosmetic_ = false;
};
