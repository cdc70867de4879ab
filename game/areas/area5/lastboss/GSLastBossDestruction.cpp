// The final boss's end: the field cleared, the stage told, a burning
// fall of 240 frames toward the ship's end, a white flash that leaves the
// finale glow, 600 frames of explosions, and the controller's turn.
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"

namespace {

constexpr int32_t kCameraDestruction = 508;
constexpr float kFinaleFlash = 3.0f;

}  // namespace

// Entered from FinalBattle with the state at kFallStart and the frame at 0. Each call runs one
// state, and every timed state counts from a frame that the one before left at 0.
void GSLastBoss::MoveDestruction() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case kFallStart: {
      // The hook may be unset, in which case the field is simply not cleared.
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      StopTrack(kThirdTrack);
      gCameraScriptRunning = 1;
      SignalStage(stage, StageSignal::kBossPhase);
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, kCameraDestruction, eye.x, eye.y, eye.z);
      state = kFalling;
      break;
    }
    case kFalling:
      velocityZ -= 0.001f;
      // Keeps 1/32 of the sideways speed each frame, so the last swing dies almost at once and the
      // slow drift toward x = 0 takes over.
      velocityX *= 0.03125f;
      m.x += m.x > 0.0f ? -0.001f : 0.001f;
      rollVelocity = Min(rollVelocity + 0.0001f, 0.002f);
      if (frame % 4 == 0) {
        for (int32_t explosion : {kExplosionBlast, kExplosionMedium}) {
          const float dx = GameJitter(30), dy = GameJitter(30), dz = GameJitter(30), dv = GameJitter(100, 800.0f);
          // Adding velocityZ makes the blasts travel along with the falling body.
          Explode(explosion, {m.x + dx, m.y + dy, m.z + dz}, {0.0f, 0.0f, velocityZ + dv - 0.4f});
        }
        Sound(kSeExplode2);
      }
      if (++frame == kFallFrames) {
        // Only the model goes: the object must live on, as it times the finale and the glow is
        // linked to it.
        SetModel(this, kModelPlaceholder);
        if (gGameState != nullptr) gGameState->statusDisplay = 0;
        frame = 0;
        state = kVanish;
      }
      break;
    case kVanish:
      Explode(kExplosionGiant, GetPosition(), {0.0f, 0.0f, 0.0f});
      PlaySoundEffect(kSeExplode5, 0);
      ScreenEffects().zoomBlur = kFinaleFlash;
      new CEnemyLight(kLightDip, this);
      new GSLastBossparts(GSLastBossparts::kFinaleGlow, m.x, m.y, m.z, this);
      frame = 0;
      state = kFinale;
      break;
    case kFinale:
      // Explosions over a fixed stretch of the field, drifting up it.
      if (++frame % 2 == 0) {
        for (int i = 0; i < 2; ++i) {
          // The ranges are x -10 to 9.9, y -5 to 4.9 and z -20 to -10.1. Nothing here depends on
          // where the body ended up, though velocityZ still carries the speed left from the fall.
          const int32_t ra = GameRand(), rb = GameRand(), rc = GameRand(), rd = GameRand();
          const float a = static_cast<float>(ra % 200 - 100) / 10.0f;
          const float b = static_cast<float>(rb % 100 - 50) / 10.0f;
          const float c = static_cast<float>(rc % 100 - 50) / 10.0f;
          const float d = -static_cast<float>(rd % 100 - 50) / 800.0f;
          Explode(kExplosionMedium, {a, b, c - 15.0f}, {0.0f, 0.0f, velocityZ + d + 1.0f});
          Sound(kSeExplode2);
        }
      }
      if (frame == kFinaleFrames) {
        // The controller may already be gone, so it is checked before its state is moved on. The
        // kill comes last, and no member is used after it.
        if (CEnemyGlobal* c = controller.Live()) ++c->workInt[kState];
        KillObject(this);
      }
      break;
    default:
      break;
  }
}
