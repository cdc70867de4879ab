/*
 * Plays the area boss's part by frame counts alone: Move goes through the states in order, one
 * step a frame, and reaches the scroll master through a reference that may have died by the time
 * of the hand-over.
 */
#include "game/areas/area5/boss/Boss05StandIn.h"

#include "game/areas/area5/lastboss/LastBossStandIn.h"
#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"

CBoss05StandIn::CBoss05StandIn(CBG005_BgObjMst* bossMaster) : CEnemyRender3D(0), master(bossMaster) {
  SetModel(this, kModelPlaceholder);
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  chainByte = 0;
  StopMapScroll();
}

// The states share one frame count, so each change that starts a new count zeroes it first.
// Without a live master the hand-over is skipped, final boss included, but the object still
// leaves.
void CBoss05StandIn::Move() {
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  switch (state) {
    case kStart:
      StartBossTrack();
      state = kFighting;
      break;
    case kFighting:
      ++frame;
      if (frame == kCaptionFrame) new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
      if (frame >= kFightFrames) state = kBeaten;
      break;
    case kBeaten:
      StopTrack(kBossTrack);
      frame = 0;
      state = kExploding;
      break;
    case kExploding:
      if (++frame >= kExplosionFrames) {
        frame = 0;
        state = kHandOver;
      }
      break;
    case kHandOver:
      if (CBG005_BgObjMst* m = master.Live()) {
        m->BossBeaten();
        MakeGSLastBoss();
      }
      state = kLeaving;
      break;
    case kLeaving:
      if (++frame == kLeaveFrames) KillObject(this);
      break;
    default:
      break;
  }
}

CEnemyGlobal* MakeGSBoss05(CBG005_BgObjMst* master) { return new CBoss05StandIn(master); }
