// The allied carrier that launches the ship at the start of area 1. Its
// body counts launch steps (work int 2); each part waits for its step, moves,
// and raises the count when it is done:
//   120 frames   step 1: the side hatch swings open;
//   hatch open   step 2: the first arm joint slides out through it;
//   slid out     step 3: the second and third joints fold down, carrying
//                        the launch arm and the ship below the hull;
//   folded       step 4: the launch arm lowers the ship for two seconds;
//   lowered      step 5: the ship spins out under the arm's glow, the
//                        area's title shows; the carrier tells its group
//                        leader, which tells the stage controller.
// The launch arm flies the ship to its start point and puts it into play.
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/ShipFace.h"

namespace {

constexpr int32_t kHatchOpensAt = 120;
constexpr int32_t kLaunchDone = 5;
constexpr float kHatchOpenRoll = -kQuarterTurn;
constexpr float kHatchSnapBelow = -1.4922562f;
constexpr float kJointFold = 0.785398f;
constexpr int32_t kLowerFrames = 120;
constexpr float kSpinOut = -25.1327f;  // four turns
constexpr float kStartZ = -4.0f;
constexpr int32_t kLaunchCamera = 101;

// The carrier body a part of the launch belongs to: the first of its
// parents that is one.
CEnemyFleetObjec* CarrierOf(CEnemyGlobal* part) {
  for (CEnemyGlobal* o = GetParent(part); o != nullptr; o = GetParent(o)) {
    auto* fleet = dynamic_cast<CEnemyFleetObjec*>(o);
    if (fleet != nullptr && fleet->kind == kFleetCarrier) return fleet;
  }
  return nullptr;
}

int32_t LaunchStep(CEnemyGlobal* part) {
  const CEnemyFleetObjec* carrier = CarrierOf(part);
  return carrier != nullptr ? carrier->workInt[kFleetLaunchStep] : 0;
}

void AdvanceLaunchStep(CEnemyGlobal* part) {
  if (CEnemyFleetObjec* carrier = CarrierOf(part)) ++carrier->workInt[kFleetLaunchStep];
}

}  // namespace

void CEnemyFleetObjec::MoveGroupLeader() {
  switch (State()) {
    case 0:
      new CEnemyFleetObjec(this, kFleetCarrier, 0.0f, 0.0f, 0.0f);
      new CEnemyFleetObjec(this, kFleetEscort, -15.0f, -10.0f, -15.0f);
      new CEnemyFleetObjec(this, kFleetEscort, 15.0f, -10.0f, -15.0f);
      State() = 1;
      break;
    case 2:
      // The ship is out: the stage may end the wait of its launch.
      StageOf(this)->Signal(StageSignal::kSetPieceDone);
      State() = 3;
      break;
    case 3: {
      // The group drifts away behind the field and leaves, carrier and all.
      const CStageController* stage = StageOf(this);
      workFloat[kFleetLocal] += stage->Scroll().x;
      workFloat[kFleetLocal + 1] += stage->Scroll().y;
      workFloat[kFleetLocal + 2] += stage->Scroll().z;
      if (workFloat[kFleetLocal + 2] <= -120.0f) {
        KillObject(this);
        return;
      }
      break;
    }
    default:
      break;
  }
  Place();
}

void CEnemyFleetObjec::MoveCarrier() {
  int32_t& step = workInt[kFleetLaunchStep];
  if (State() == 0) {
    new CEnemyFleetObjec(this, kFleetHatch, 0.0f, 0.0f, 0.0f);
    new CEnemyFleetObjec(this, kFleetArmJoint1, 0.0f, 0.0f, 0.0f);
    step = 0;
    State() = 1;
  } else if (State() == 1) {
    if (++Counter() == kHatchOpensAt) step = 1;
    if (step == kLaunchDone) {
      State() = 2;
      if (CEnemyGlobal* leader = GetParent(this)) ++leader->workInt[kFleetState];
    }
  }
  Place();
}

void CEnemyFleetObjec::MoveHatch() {
  Place();
  switch (State()) {
    case 0:
      State() = 1;
      break;
    case 1:
      if (LaunchStep(this) >= 1) {
        PlaySoundEffect(kSeArea1HatchMove, 0);
        State() = 2;
      }
      break;
    case 2:
      if (modelBlock.roll < kHatchSnapBelow) {
        modelBlock.roll = kHatchOpenRoll;
        rollVelocity = 0.0f;
        Sound(kSeMachine2);
        Counter() = 0;
        State() = 3;
      } else {
        rollVelocity = -0.01f;
      }
      break;
    case 3:
      if (++Counter() == 30) {
        AdvanceLaunchStep(this);
        State() = 4;
      }
      break;
    default:
      break;
  }
}

void CEnemyFleetObjec::MoveArmJoint1() {
  float& x = workFloat[kFleetLocal];
  float& z = workFloat[kFleetLocal + 2];
  switch (State()) {
    case 0:
      new CEnemyFleetObjec(this, kFleetArmJoint2, 0.0f, 0.0f, 0.0f);
      State() = 1;
      break;
    case 1:
      z -= 0.0025f;
      if (z <= 0.01f) {
        z = 0.0f;
        Place();
        Sound(kSeMachine1);
        State() = 2;
      }
      break;
    case 2:
      if (LaunchStep(this) >= 2) {
        PlaySoundEffect(kSeArea1HatchMove, 0);
        State() = 3;
      }
      break;
    case 3:
      x -= 0.005f;
      if (x < -0.48f) {
        x = -0.5f;
        Place();
        Sound(kSeMachine1);
        Counter() = 0;
        State() = 4;
      }
      break;
    case 4:
      if (++Counter() == 30) {
        AdvanceLaunchStep(this);
        State() = 5;
      }
      break;
    default:
      break;
  }
  Place();
}

void CEnemyFleetObjec::MoveArmJoint2() {
  zet::ModelDrawBlock& m = modelBlock;
  switch (State()) {
    case 0:
      new CEnemyFleetObjec(this, kFleetArmJoint3, 0.0f, 0.0f, 0.0f);
      State() = 1;
      break;
    case 1:
      if (LaunchStep(this) >= 3) State() = 2;
      break;
    case 2:
      if (m.pitch >= kJointFold) {
        m.pitch = kJointFold;
        pitchVelocity = 0.0f;
        Counter() = 0;
        State() = 3;
      } else {
        pitchVelocity = 0.01f;
      }
      break;
    case 3:
      if (++Counter() == 15) {
        AdvanceLaunchStep(this);
        Place();
        Sound(kSeHatch);
        State() = 4;
      }
      break;
    default:
      break;
  }
  Place();
}

void CEnemyFleetObjec::MoveArmJoint3() {
  zet::ModelDrawBlock& m = modelBlock;
  float& z = workFloat[kFleetLocal + 2];
  switch (State()) {
    case 0:
      new CEnemyFleetObjec(this, kFleetLaunchArm, 0.0f, 0.0f, 0.0f);
      State() = 1;
      break;
    case 1:
      if (LaunchStep(this) >= 3) State() = 2;
      break;
    case 2:
      if (m.pitch <= -kJointFold) {
        m.pitch = -kJointFold;
        pitchVelocity = 0.0f;
      } else {
        pitchVelocity = -0.01f;
      }
      z += 0.01f;
      if (z >= 0.5f) {
        z = 0.5f;
        pitchVelocity = 0.0f;
        Place();
        Sound(kSeHatch);
        Counter() = 0;
        State() = 3;
      }
      break;
    case 3:
      if (++Counter() == 15) State() = 4;
      break;
    default:
      break;
  }
  Place();
}

// Carries the ship below the third joint, lowers it, spins it out and
// flies it to its start point, then puts it into play.
void CEnemyFleetObjec::MoveLaunchArm() {
  zet::ModelDrawBlock& m = modelBlock;
  CEnemyGlobal* joint = GetOwner(this);
  const plat::Vector3 jointAt = joint != nullptr ? joint->GetPosition() : GetPosition();
  // The ship it carries: its face for its state, its body for its place.
  ShipFace* face = GetShipFace();
  auto* ship = face != nullptr ? dynamic_cast<CEnemyRender3D*>(gPlayer) : nullptr;
  switch (State()) {
    case 0:
      State() = 1;
      m.x = jointAt.x;
      m.y = jointAt.y - 3.0f;
      m.z = jointAt.z + 2.0f;
      SetPlayerLaunchHold(1);
      if (ship != nullptr) {
        face->state = kPlayerPlay;
        // Put on the arm before its entry flight would have grown it.
        ship->modelBlock.scale = 1.0f;
      }
      new CEnemyCamera(kCameraScript, this, kLaunchCamera, 0.0f, 0.0f, 0.0f);
      break;
    case 1:
      m.x = jointAt.x;
      m.y = jointAt.y - 1.0f;
      m.z = jointAt.z + 2.0f;
      if (joint != nullptr && LaunchStep(joint) >= 4) {
        State() = 2;
        Counter() = 0;
      }
      break;
    case 2:
      if (Counter() < kLowerFrames) {
        velocityX = 0.0f;
        velocityY = -0.0025f;
        velocityZ = 0.0025f;
        ++Counter();
        break;
      }
      velocityX = velocityY = velocityZ = 0.0f;
      Counter() = 0;
      State() = 3;
      m.roll = kSpinOut;
      if (joint != nullptr) AdvanceLaunchStep(joint);
      new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y, m.z, 0.0f, 0.0f, -0.5f, 0.75f, 0, m.pitch, m.yaw,
                                   m.roll);
      PlaySoundEffect(kSeBurner, 0);
      new CSystem2dDrawObject(CSystem2dDrawObject::kAreaTitle, 0, 0);
      break;
    case 3:
      rollVelocity = Clamp(-m.roll / 8.0f, 0.025f, 0.25f);
      if (m.x < 0.0f) {
        velocityX = 0.04f;
      } else {
        m.x = 0.0f;
        velocityX = 0.0f;
      }
      if (m.y < 0.0f) {
        velocityY = 0.025f;
      } else {
        m.y = 0.0f;
        velocityY = 0.0f;
      }
      if (m.z < kStartZ) {
        velocityZ = 0.025f;
      } else {
        m.z = kStartZ;
        velocityZ = 0.0f;
      }
      if (m.roll >= -0.025f) {
        // The ship is the player's from here: play puts it on the play
        // plane, where the arm's last place would not.
        m.roll = 0.0f;
        if (const auto beginPlay = GetPlayHooks().shipBeginsPlay) beginPlay();
        SetPlayerLaunchHold(0);
        SetPlayerSequenceHold(0);
        SetCameraMode(kCameraPlay, 0);
        gCameraScriptRunning = 0;
        gGameState->statusDisplay = 1;
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  if (ship != nullptr) {
    ship->modelBlock.x = m.x;
    ship->modelBlock.y = m.y;
    ship->modelBlock.z = m.z;
    ship->SetRoll(m.roll);
    ship->SetPitch(m.pitch);
    ship->SetYaw(m.yaw);
  }
}
