/*
 * Plays the boss's part as one timeline counted in workInt[0]: fog, music and hull come on frame
 * 0, the rise lasts to frame 225, the blast is at 600 and the report at 660. Constructing the
 * object already stops the map, but what is seen and heard waits for the first Move. The scroll
 * master is asked for through Live before it is told, and a change of scene ends the object
 * without a report.
 */
#include "game/areas/area4/boss/Boss04StandIn.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Scenery.h"

namespace {

// The hull rises from the shaft's depth to the play plane, turning.
constexpr float kHullScale = 3.5f;
constexpr float kShaftDepth = -60.0f;
constexpr float kHullZ = 4.0f;
constexpr float kTurn = 0.01f;
constexpr float kFlash = 3.0f;

}  // namespace

CBoss04StandIn::CBoss04StandIn(CBG004_BgObjMst* scrollMaster) : CEnemyRender3D(0), master(scrollMaster) {
  chainByte = 0;
  destructionClass = kDestroyQuietly;
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  StopMapScroll();
}

void CBoss04StandIn::Move() {
  if (gCurrentScene != kSceneArea4) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t frame = workInt[0]++;
  if (frame == 0) {
    new CEnemyFog(kFogToBlackNear);
    StopTrack(kAreaTrack);
    StopTrack(kThirdTrack);
    PlayTrack(kBossTrack);
    gRibbonPulseFlag = 0;
    PlaySoundEffect(kSeAlert, 0);
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
    SetModel(this, kModelA4BossBody);
    m.scale = kHullScale;
    m.z = kHullZ;
  }
  // Frame 225 is included so that t reaches 1. The casts matter: whole-number division would give
  // 0 up to frame 224.
  if (frame <= kRiseFrames) {
    const float t = static_cast<float>(frame) / static_cast<float>(kRiseFrames);
    m.y = kShaftDepth * (1.0f - zet::EaseInOut(t));
  }
  m.yaw += kTurn;
  if (frame == kEndFrame) {
    StopTrack(kBossTrack);
    new CEnemyExplode(16, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    ScreenEffects().zoomBlur = kFlash;
    // Hides the hull only; the object has to live 60 frames more to make its report.
    m.scale = 0.0f;
  }
  if (frame == kReportFrame) {
    if (CBG004_BgObjMst* scroll = master.Live()) scroll->BossBeaten();
    KillObject(this);
  }
}

CBoss04StandIn* MakeBoss04StandIn(CBG004_BgObjMst* scrollMaster) { return new CBoss04StandIn(scrollMaster); }
