#include "game/areas/area3/midboss2/GEnemyMB03_02.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/common/BossKit.h"

namespace {

constexpr plat::Vector3 kBodyFrom{0.0f, 10.0f, 15.0f};
constexpr float kBodyScale = 3.3f;
constexpr float kHoverZ = 5.0f;
constexpr float kDropShare = 0.03125f;
constexpr float kDropLeast = -0.05f;
constexpr float kClimbY = 0.02f;
constexpr float kClimbZ = 0.01f;

}  // namespace

GEnemyMB03_02StandIn::GEnemyMB03_02StandIn(CStageController* creator) : CEnemyRender3D(0), stage(creator) {
  SetModel(this, kModelA3MidBoss2Body);
  modelBlock.scale = kBodyScale;
  modelBlock.x = kBodyFrom.x;
  modelBlock.y = kBodyFrom.y;
  modelBlock.z = kBodyFrom.z;
  StopMapScroll();
}

void GEnemyMB03_02StandIn::Move() {
  const int32_t frame = ++workInt[0];
  if (frame < kDone) {
    velocityY = modelBlock.y > 0.0f ? Min(-modelBlock.y * kDropShare, kDropLeast) : 0.0f;
    if (modelBlock.y < 0.0f) modelBlock.y = 0.0f;
    velocityZ = (kHoverZ - modelBlock.z) * kDropShare;
  } else {
    velocityY += kClimbY;
    velocityZ += kClimbZ;
  }
  if (frame == kDone) SignalStage(stage, StageSignal::kMidBossDone);
  if (frame == kGone) KillObject(this);
}

CEnemyGlobal* MakeGEnemyMB03_02(CStageController* stage) { return new GEnemyMB03_02StandIn(stage); }
