// The parts that ride on the boss's body: the centre piece, the hatch
// plates, the side flaps, the arms with their muzzles and armour blocks.
// Each writes its pose in its parent's frame every frame and places itself
// through the parent (so the same frame's scripts see it where it is drawn);
// each reads the body's state, counter, pose request and cycle count.

#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"

namespace {

// The pose requests the body makes: 2 while it transforms (the arms open,
// the blocks swing out), 1 as its second phase opens.
constexpr int32_t kPoseOpen = 2;
constexpr int32_t kPoseClose = 1;

// Slide steps of the parts.
constexpr int32_t kSlideIdle = 0;  // waiting for a pose request
constexpr int32_t kSlideBack = 1;
constexpr int32_t kSlideOut = 2;
constexpr int32_t kSlideDone = 3;
constexpr int32_t kSlideHold = 4;  // the centre piece keeps the body's request at 0

// When the second phase's intro opens the hatches, the flaps and the centre.
constexpr int32_t kIntroOpening = 60;

constexpr float kCentreStep = 0.1f;
constexpr float kHatchStep = 0.05f;
constexpr float kFlapStep = 0.025f;
constexpr float kArmStep = 0.05f;
constexpr float kBlockStep = 0.03f;

// The block's wreck.
constexpr int32_t kWreckLife = 3000;
constexpr float kWreckDrift = 0.3f;
constexpr float kWreckRoll = 1.25f, kWreckYaw = 1.1f;
constexpr float kWreckScale = 3.0f;
constexpr float kWreckSink = 0.002f;
constexpr float kWreckDrag = 1.075f;
constexpr float kWreckGone = -20.0f;

// +1 for the left-hand kinds, -1 for the right-hand ones.
float Side(int32_t kind) {
  switch (kind) {
    case GSBoss01::kHatchTop:
    case GSBoss01::kFlapLeft:
    case GSBoss01::kArmLeft:
    case GSBoss01::kMuzzleLeft:
    case GSBoss01::kBlockLeft:
      return 1.0f;
    default:
      return -1.0f;
  }
}

}  // namespace

GSBoss01* GSBoss01::Arm() const {
  if (kind != kMuzzleLeft && kind != kMuzzleRight && kind != kBlockLeft && kind != kBlockRight) return nullptr;
  return static_cast<GSBoss01*>(GetParent(this));
}

GSBoss01* GSBoss01::Body() const {
  const CEnemyGlobal* rider = this;
  if (const GSBoss01* arm = Arm()) rider = arm;
  return static_cast<GSBoss01*>(GetParent(rider));
}

bool GSBoss01::KeepsParent() {
  const CEnemyGlobal* parent = GetParent(this);
  const CEnemyGlobal* body = parent != nullptr ? Body() : nullptr;
  if (parent != nullptr && !parent->IsDead() && body != nullptr && !body->IsDead()) return true;
  KillObject(this);
  return false;
}

void GSBoss01::MoveCentrePiece() {
  if (!KeepsParent()) return;
  GSBoss01& body = *Body();
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& slide = workInt[kSlide];
  float& w = workFloat[kOpening];
  switch (state) {
    case 0:
      w = 0.0f;
      slide = kSlideIdle;
      state = 1;
      break;
    case 1:
      if (body.workInt[kState] == kFirstReport) {
        state = 2;
        glowLevel = 1;
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, -0.6f, 0.0f, 0.0f, 0.0f, 0.6f, 0, 0.0f, 0.0f,
                                     0.0f);
      }
      break;
    case 2:
      if (body.workInt[kState] == kSecondIntro && body.workInt[kCounter] == kIntroOpening) {
        slide = kSlideBack;
        state = 3;
        Sound(kSeMachine1);
      }
      break;
    default:
      break;
  }
  switch (slide) {
    case kSlideIdle:
      if (body.workInt[kPose] == kPoseClose || body.workInt[kPose] == kPoseOpen) slide = body.workInt[kPose];
      break;
    case kSlideBack:
      w -= kCentreStep;
      if (w <= 0.0f) {
        w = 0.0f;
        slide = kSlideDone;
        Sound(kSeMachine1);
      }
      break;
    case kSlideDone:
      w += kCentreStep;
      if (w >= 1.0f) {
        w = 1.0f;
        slide = kSlideHold;
      }
      break;
    case kSlideHold:
      body.workInt[kPose] = 0;
      break;
    default:
      break;
  }
  m.x = m.y = 0.0f;
  m.z = 0.5f * (1.0f - w);
  m.yaw = m.pitch = m.roll = 0.0f;
  ApplyParentTransform();
  if (body.workInt[kState] == kLastBlast) KillObject(this);
}

void GSBoss01::MoveHatch() {
  if (!KeepsParent()) return;
  const GSBoss01& body = *Body();
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  float& w = workFloat[kOpening];
  if (state == 0) {
    if (body.workInt[kState] == kSecondIntro && ++workInt[kCounter] == kIntroOpening) {
      state = 1;
      workInt[kCounter] = 0;
      Sound(kSeHatch);
    }
  } else if (state == 1) {
    w += kHatchStep;
    if (w >= 1.0f) {
      w = 1.0f;
      state = 2;
      Sound(kSeHatch);
    }
  }
  m.x = m.y = 0.0f;
  m.z = 0.4f;
  m.yaw = m.roll = 0.0f;
  m.pitch = kind == kHatchTop ? -0.25f * kPi * w : 0.125f * kPi * w;
  ApplyParentTransform();
  if (body.workInt[kState] == kLastBlast) KillObject(this);
}

void GSBoss01::MoveFlap() {
  if (!KeepsParent()) return;
  const GSBoss01& body = *Body();
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& slide = workInt[kSlide];
  float& w = workFloat[kOpening];
  switch (state) {
    case 0:
      w = 0.0f;
      slide = kSlideIdle;
      state = 1;
      break;
    case 1:
      if (body.workInt[kState] == kFlyBy) state = 2;
      break;
    case 2:
      if (body.workInt[kState] == kSecondIntro && body.workInt[kCounter] == kIntroOpening) {
        slide = kSlideOut;
        state = 3;
      }
      break;
    default:
      break;
  }
  if (slide == kSlideBack || slide == kSlideOut) {
    w += kFlapStep;
    if (w >= 1.0f) {
      w = 1.0f;
      slide = kSlideDone;
      Sound(kSeHatch);
    }
  }
  const float s = Side(kind);
  m.x = -0.42f * s;
  m.y = 0.11f;
  m.z = 0.09f;
  m.yaw = m.pitch = 0.0f;
  m.roll = 0.75f * kPi * s * w;
  ApplyParentTransform();
  if (body.workInt[kState] == kLastBlast) KillObject(this);
}

void GSBoss01::MoveArm() {
  if (!KeepsParent()) return;
  GSBoss01& body = *Body();
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  float& w = workFloat[kOpening];
  switch (state) {
    case 0:
      w = 0.0f;
      if (kind == kArmLeft) {
        new GSBoss01(kMuzzleLeft, this);
        new GSBoss01(kBlockLeft, this);
      } else {
        new GSBoss01(kMuzzleRight, this);
        new GSBoss01(kBlockRight, this);
      }
      state = 1;
      break;
    case 1:
      if (body.workInt[kState] == kFirstPhase) {
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        state = 2;
        hitFlags.playerHarm = kHarmAttack;
        homingTarget = 1;
        ShowLifeGauge(this, kind == kArmLeft ? 0 : 1);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    case 2: {
      ArmScript(body);
      // The ship's weapons, or the third cycle of the first phase: then the
      // arms still standing go by themselves, for nothing.
      const bool timedOut = body.workInt[kState] == kFirstPhase && body.workInt[kCycles] == kArmsForcedAt;
      if (workInt[kArmDestroyed] == 0 && (life <= 0 || timedOut)) DestroyArm(body);
      break;
    }
    case 3:
      if (++workInt[kCounter] > 1) {
        destructionClass = kDestroyWithItemRing;
        KillObject(this);
      }
      break;
    default:
      break;
  }
  int32_t& slide = workInt[kSlide];
  if (slide == kSlideIdle) {
    if (body.workInt[kPose] == kPoseClose || body.workInt[kPose] == kPoseOpen) slide = body.workInt[kPose];
  } else if (slide == kSlideBack) {
    w = Max(w - kArmStep, 0.0f);
  } else if (slide == kSlideOut) {
    w = Min(w + kArmStep, 1.0f);
  }
  if (workInt[kArmDestroyed] != 0) return;
  const float s = Side(kind);
  m.x = -s * (0.2f * (1.0f - w) + 0.6f * w);
  m.y = 0.15f * w - 0.1f * (1.0f - w);
  m.z = 1.0f - w;
  m.yaw = m.pitch = m.roll = 0.0f;
  ApplyParentTransform();
}

// The arm is gone: the body counts it, starts its script again and recoils
// away from the arm's side; the arm blows up two frames later.
void GSBoss01::DestroyArm(GSBoss01& body) {
  life = 0;
  workInt[kArmDestroyed] = 1;
  ++body.workInt[kArmsDestroyed];
  body.workInt[kCounter] = 0;
  body.workInt[kRecoil] = kind == kArmLeft ? kRecoilFrames : -kRecoilFrames;
  SetModel(this, kModelPlaceholder);
  workInt[kState] = 3;
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  workInt[kCounter] = 0;
}

void GSBoss01::MoveMuzzle() {
  if (!KeepsParent()) return;
  MuzzleVolley();
  zet::ModelDrawBlock& m = modelBlock;
  m.x = -0.045f * Side(kind);
  m.y = 0.15f;
  m.z = 0.0f;
  m.yaw = m.pitch = m.roll = 0.0f;
  ApplyParentTransform();
}

void GSBoss01::MoveBlock() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  const float s = Side(kind);
  if (state == 3) {
    // The wreck drifts down the field with a fading spin; the ship can still
    // destroy it for its points.
    velocityZ -= kWreckSink;
    glowLevel = 0;
    rollVelocity /= kWreckDrag;
    yawVelocity /= kWreckDrag;
    velocityX /= kWreckDrag;
    if (m.z < kWreckGone) KillObject(this);
    return;
  }
  if (!KeepsParent()) return;
  GSBoss01& arm = *Arm();
  const GSBoss01& body = *Body();
  float& w = workFloat[kOpening];
  int32_t& slide = workInt[kSlide];
  if (state == 0) {
    glowLevel = 1;
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.1f * s, 0.2f, -0.4f, 0.0f, 0.0f, 0.0f, 0.5f, 0, 0.0f, 0.0f,
                                 0.0f);
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.1f * s, -0.2f, -0.4f, 0.0f, 0.0f, 0.0f, 0.5f, 0, 0.0f, 0.0f,
                                 0.0f);
    state = 1;
    w = 0.0f;
  } else if (state == 1) {
    switch (slide) {
      case kSlideIdle:
        if (body.workInt[kPose] == kPoseClose || body.workInt[kPose] == kPoseOpen) slide = body.workInt[kPose];
        break;
      case kSlideBack:
        w -= kBlockStep;
        if (w <= 0.0f) {
          w = 0.0f;
          slide = kSlideDone;
        }
        break;
      case kSlideOut:
        w += kBlockStep;
        if (w >= 1.0f) {
          w = 1.0f;
          slide = kSlideDone;
        }
        break;
      case kSlideDone:
        // In place: the arm may take the next request.
        arm.workInt[kSlide] = kSlideIdle;
        break;
      default:
        break;
    }
    if (body.workInt[kState] == kFirstReport) state = 2;
  } else if (state == 2 && arm.workInt[kArmDestroyed] == 1) {
    // Its arm is gone: the block breaks off, now open to the ship's weapons.
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    state = 3;
    destructionClass = kDestroyWithItemRing;
    life = kWreckLife;
    velocityX = kWreckDrift * s;
    rollVelocity = kWreckRoll * s;
    yawVelocity = kWreckYaw * s;
    m.scale = kWreckScale;
    m.yaw += body.GetYaw();
    m.roll += body.GetRoll();
    m.pitch += body.GetPitch();
    DetachFromParent(this);
    return;
  }
  m.x = s * (-0.3f * (1.0f - w) - 0.6f * w);
  m.y = -0.1f * (1.0f - w) - 0.2f * w;
  m.z = -0.8f * (1.0f - w) - 0.6f * w;
  m.yaw = 0.125f * kPi * s * w;
  m.roll = 0.05f * kPi * s * (1.0f - w);
  m.pitch = 0.0f;
  ApplyParentTransform();
}
