/*
 * Gives small fighters their aimed shots and gunships their burning fall, one frame per call. The
 * functions keep no state of their own: counters and speeds live in the enemy's work data, which
 * its class must leave alone between calls. The gunship's wreck clears bullets on its first call,
 * then scatters falling explosions until the final blast removes it.
 */
#include "game/areas/area3/CraftSteps.h"

#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr float kDriftBack = -0.4f;

// The run.
constexpr int32_t kRunWindow = 90;
constexpr int32_t kRunWindowOpen[3] = {10, 15, 20};  // easy, normal, hard: frames of each window that fire
constexpr int32_t kRunShotEvery[3] = {7, 3, 3};
constexpr int32_t kRunShots = 5;
constexpr int32_t kPlainBullet = 0;
constexpr float kRunShotSpeed = 0.125f;
constexpr float kRunShotSpeedStep = 0.02f;

// The gunship's wreck.
constexpr int32_t kWreckFrames = 45;
constexpr int32_t kWreckBlastEvery = 4;
constexpr float kWreckFall = 0.001f, kWreckDrag = 0.002f;
constexpr float kWreckRollLeft = 0.0001f, kWreckRollRight = -0.001f;
constexpr float kBlastSideX = 2.0f, kBlastBackZ = -0.5f;

}  // namespace

void FighterRunShot(CEnemyRender3D& fighter, int32_t frame) {
  const int32_t d = CurrentDifficulty();
  const int32_t a = frame % kRunWindow;
  int32_t& shots = fighter.workInt[FighterRunWork::kShotsFired];
  float& shotSpeed = fighter.workFloat[FighterRunWork::kShotSpeed];
  if (a >= kRunWindowOpen[d] || shots >= kRunShots) return;
  // Comes before the firing test, since a window may open on a frame that fires nothing: on easy,
  // 90 is no multiple of 7.
  if (a == 0) shotSpeed = 0.0f;
  // Tests the run's frame, not the window's, so easy fires at 0, 7, 91, 98 and 182, and is then
  // out of shots.
  if (frame % kRunShotEvery[d] != 0) return;
  const zet::ModelDrawBlock& m = fighter.modelBlock;
  float& heading = fighter.workFloat[FighterRunWork::kShotHeading];
  heading = zet::GetDirectionAngle(fighter.GetPosition(), PlayerOrOrigin());
  new CEnemyEffectCommon(&fighter, kEffectHitFlashSmall, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  fighter.Sound(kSeEnemyBulletSmall);
  FireBullet(kPlainBullet, {m.x, 0.0f, m.z}, heading, shotSpeed + kRunShotSpeed);
  ++shots;
  // Within one window the shots leave at 0.125, 0.145, 0.165 and so on.
  shotSpeed += kRunShotSpeedStep;
}

void FallingExplosion(const CEnemyRender3D& wreck, int32_t rangeX, int32_t rangeY, int32_t rangeZ) {
  // Drawn into locals because C++ leaves the evaluation order of call arguments open, which could
  // swap the random draws.
  const float dx = GameJitter(rangeX);
  const float dy = GameJitter(rangeY);
  const float dz = GameJitter(rangeZ);
  const float dv = GameJitter(100, 800.0f);
  const zet::ModelDrawBlock& m = wreck.modelBlock;
  new CEnemyExplode(kExplosionMedium, m.x + dx, m.y + dy, m.z + dz, 0.0f, 0.0f, wreck.velocityZ + dv + kDriftBack);
}

void GunshipWreckStep(CEnemyRender3D& wreck, WreckSounds sounds) {
  zet::ModelDrawBlock& m = wreck.modelBlock;
  int32_t& frame = wreck.workInt[0];
  int32_t& state = wreck.workInt[1];
  const bool heavy = sounds == WreckSounds::kHeavy;
  if (state == 0) {
    // The hook is optional; without it the wreck burns all the same.
    if (const auto clear = GetPlayHooks().clearWholeField) clear(wreck.GetPosition());
    state = 1;
    frame = 0;
    return;
  }
  ++frame;
  // Fires at frames 4, 8 and so on to 44: eleven pairs.
  if (frame % kWreckBlastEvery == 0 && frame < kWreckFrames) {
    FallingExplosion(wreck, 50, 10, 10);
    FallingExplosion(wreck, 50, 10, 10);
    PlaySoundEffect(kSeExplode2, heavy ? 0 : ComputeSoundPan(wreck.GetPosition()));
  }
  wreck.velocityY -= kWreckFall;
  wreck.velocityZ -= kWreckDrag;
  wreck.rollVelocity = m.x < 0.0f ? kWreckRollLeft : kWreckRollRight;
  // Tested for equality, so the final blast happens on one frame alone.
  if (frame != kWreckFrames) return;
  new CEnemyExplode(kExplosionBigRings, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
  if (heavy) wreck.Sound(kSeExplode3);
  for (float side : {-1.0f, 1.0f}) {
    new CEnemyExplode(kExplosionBig, m.x + side * kBlastSideX, m.y, m.z + kBlastBackZ, 0.0f, 0.0f, 0.0f);
    if (heavy) wreck.Sound(kSeExplode3);
  }
  PlaySoundEffect(kSeExplode2, heavy ? 0 : ComputeSoundPan(wreck.GetPosition()));
  wreck.velocityX = wreck.velocityY = wreck.velocityZ = 0.0f;
  SetModel(&wreck, kModelPlaceholder);
  KillObject(&wreck);
}
