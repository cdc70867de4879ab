#include "game/areas/area3/midboss/GEnemyMB03.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/common/StageController.h"

namespace {

constexpr plat::Vector3 kBodyFrom{0.0f, -40.0f, 4.0f};
constexpr float kBodyScale = 3.3f;
constexpr float kRiseShare = 0.0625f;
constexpr float kRiseMax = 0.2f;
constexpr float kLeaveStep = 0.002f;

}  // namespace

GEnemyMB03StandIn::GEnemyMB03StandIn() : CEnemyRender3D(0) {
  SetModel(this, kModelA3MidBossBody);
  modelBlock.scale = kBodyScale;
  modelBlock.x = kBodyFrom.x;
  modelBlock.y = kBodyFrom.y;
  modelBlock.z = kBodyFrom.z;
  StopMapScroll();
}

void GEnemyMB03StandIn::Move() {
  const int32_t frame = ++workInt[0];
  if (frame < kBodyBeaten) {
    velocityY = Min(-modelBlock.y * kRiseShare, kRiseMax);
  } else {
    velocityX -= kLeaveStep;
    velocityY += kLeaveStep;
    velocityZ -= kLeaveStep;
  }
  if (frame == kWingsBeaten || frame == kBodyBeaten) ++gStagePhase;
  if (frame == kGone) KillObject(this);
}

CEnemyGlobal* MakeGEnemyMB03(int32_t /*variant*/, int32_t /*column*/) { return new GEnemyMB03StandIn; }
