/*
 * Rides on the ground unit's back until that body starts driving off, then cuts loose and runs the
 * rest of the defeat off its own frame counter: it hands back the camera and the ship, later steps
 * the controller's state twice, and dies. workInt[1] holds its state and workInt[0] the frames
 * since release. The controller is found as the carrier's own parent.
 */
#include "game/areas/area3/boss/GSBoss03FlyingStandIn.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/ShipFace.h"

namespace {

constexpr plat::Vector3 kOnBack{0.0f, 0.3f, 0.5f};
constexpr float kFlyingScale = 8.0f;
constexpr float kLift = 32.0f;

// A step of the controller's state, while it is there.
void MoveOn(const ObjectRef<GSBoss03>& controller) {
  if (GSBoss03* c = controller.Live()) ++c->workInt[GSBoss03::kState];
}

}  // namespace

GSBoss03FlyingStandIn::GSBoss03FlyingStandIn(GSBoss03* carrier)
    : CEnemyRender3D(0), body(carrier), controller(dynamic_cast<GSBoss03*>(GetParent(carrier))) {
  chainByte = 0;
  SetModel(this, kModelA3FlyingBody);
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  destructionClass = kDestroyLivesOn;
  halfExtentX = 0.0f;
  SetParent(this, carrier);
  modelBlock.x = kOnBack.x;
  modelBlock.y = kOnBack.y;
  modelBlock.z = kOnBack.z;
  ApplyParentTransform();
}

void GSBoss03FlyingStandIn::Move() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[1];
  if (state == 0) {
    // The parent is looked for only while riding: detaching ends that tie, and the unit has to
    // live on after it to finish its count.
    if (GetParent(this) == nullptr) {
      KillObject(this);
      return;
    }
    const GSBoss03* b = body.Live();
    if (b != nullptr && b->workInt[GSBoss03::kState] == GSBoss03::kDrivingOff) {
      state = 1;
      ++gStagePhase;
      DetachFromParent(this);
      m.scale = kFlyingScale;
      return;
    }
    m.x = kOnBack.x;
    m.y = kOnBack.y;
    m.z = kOnBack.z;
    ApplyParentTransform();
    return;
  }
  velocityY = -m.y / kLift;
  const int32_t frame = ++workInt[0];
  if (frame == kTakeOffFrames) {
    SetCameraMode(kCameraPlay, 0);
    SetPlayerSequenceHold(0);
    gCameraScriptRunning = 0;
  }
  if (frame == kDownFrame) MoveOn(controller);
  if (frame == kGoneFrame) {
    MoveOn(controller);
    KillObject(this);
  }
}
