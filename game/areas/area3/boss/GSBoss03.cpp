#include "game/areas/area3/boss/GSBoss03.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"

namespace {

// The ground unit's body on the platform: 79 across from the holder's x,
// 2 above its riding height, 12 up the field, at its scale.
constexpr float kRideX = 79.0f;
constexpr float kRideY = 2.0f;
constexpr float kRideZ = 12.0f;
constexpr float kBodyScale = 8.0f;

}  // namespace

GSBoss03StandIn::GSBoss03StandIn(CStageController* creator) : CEnemyRender3D(0), stage(creator) {
  SetModel(this, kModelA3GroundBody);
  modelBlock.scale = kBodyScale;
  SetParent(this, creator);
}

void GSBoss03StandIn::Move() {
  CStageController* s = stage.Live();
  if (s == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& entered = workInt[1];
  if (entered == 0 && gStagePhase == CBGArea003::kPhasePendulum) {
    entered = 1;
    StartBossTrack();
    StopMapScroll();
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
  }
  if (gStagePhase >= CBGArea003::kPhaseBossWaits) {
    const int32_t frame = ++workInt[0];
    if (frame == kGroundUnitBeaten) ++gStagePhase;
    if (frame == kGroundUnitBeaten + kFlyingUnitDown) {
      StopTrack(kBossTrack);
      SignalStage(stage, StageSignal::kBossDown);
      KillObject(this);
      return;
    }
  }
  const PlatformPose& pose = s->Platform();
  modelBlock.x = pose.x + kRideX;
  modelBlock.y = pose.height + kRideY;
  modelBlock.z = kRideZ;
  ApplyParentTransform();
}

CEnemyGlobal* MakeGSBoss03(CStageController* stage) { return new GSBoss03StandIn(stage); }
