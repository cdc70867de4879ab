// The boss's smaller parts: the chains of links between the arms and the
// body (beams and slow bullets in the front phase), the front plates whose
// top pair opens to fire homing lasers and can be destroyed, the hidden
// batteries the flipped arms bare, their flaps, the drones of the final
// phase and the punching arms' red afterimages.
#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSBoss04;

constexpr int32_t kEasy = 0;
constexpr float kShoulder = 0.77f;

// The links: a free arm pulls its chain after it, the middle links
// slowest. The end links' divisor would be 0 (or 1.6e-5): they snap.
constexpr float kLinkLag = 24.0f;
// With a divisor of 1 a link lands on its target in one frame, which is the snap meant above.
constexpr float kLeastDivisor = 1.0f;
constexpr int32_t kLastLink = 9;
constexpr int32_t kBeamEvery = 3;  // links 0, 3, 6, 9 beam
constexpr int32_t kChargeMarks[] = {20, 340, 380};
constexpr int32_t kChargeFrom = 340, kBeamFrom = 380, kBeamTo = 699, kWidenFrom = 430, kNarrowFrom = 640;
constexpr int32_t kChargeBright = 31;
constexpr float kLinkBeamSpread = 0.45f, kWiden = 0.03f, kNarrow = 0.06f, kStartWidth = 0.5f;
// Each mask is a power of two less one: 31 passes frames divisible by 32, 15 those divisible by
// 16. The easy entry goes unread, as easy is ruled out before the lookup.
constexpr int32_t kSlowBulletMask[] = {31, 31, 15};
constexpr float kSlowBulletSpeed = 0.135f;

// The plates: open a quarter-turn at 0.05 a frame; the top pair fires on
// body frames divisible by 15 in the first half of every 60.
constexpr float kPlateX = 0.22f, kPlateZ = 0.17f;
// 0.785398 / 0.05 is 15.7, so a plate needs 16 frames to open and the clamp trims the last step.
constexpr float kPlateOpen = -0.785398f, kPlateTurn = 0.05f;
constexpr int32_t kPlateLaserEvery = 15, kPlateLaserSpan = 60, kPlateLaserUntil = 30;
constexpr int32_t kWreckBlasts = 8;

// The batteries slide out 0.36 and become hittable a second later.
constexpr float kBatteryX = 0.04f, kBatteryIn = -0.57f, kBatteryOut = -0.93f, kBatterySlide = 0.1f;
// The counter is raised before the test, so the battery becomes hittable on the 60th call.
constexpr int32_t kBatteryWait = 59;
constexpr float kFlapShut = -0.0426f, kFlapSlide = 0.02f;

// The drones fan out, take their places in a row and fire twice.
constexpr float kDroneFan = 0.25f, kDroneSpread = 0.125f;
constexpr int32_t kDroneLeg = 15, kDroneSecondVolley = 160, kDroneLeave = 200;
// The row fires from both ends inward, 15 frames apart: with the 10 added in MoveDrone, drone 0
// shoots at 25, drone 8 at 40, drone 1 at 55, and so on to drone 4 at 145.
constexpr int32_t kDroneDelay[GSBoss04::kDrones] = {15, 45, 75, 105, 135, 120, 90, 60, 30};
constexpr float kDroneClimb = 1.0f, kDroneGone = 30.0f;

constexpr int32_t kAfterimageFade = 16, kAfterimageFrames = 30;
constexpr float kAfterimageShrink = 0.02f;

void Effect(CEnemyGlobal* parent, int32_t kind, plat::Vector3 at, plat::Vector3 v = {}, int32_t parameter = 0) {
  new CEnemyEffectCommon(parent, kind, at.x, at.y, at.z, v.x, v.y, v.z, parameter, 0.0f);
}

}  // namespace

// Finds the offset from the body in one of two ways, chosen by armPhase, then calls Place and,
// with the arms out, fires from the resulting position. In a phase with no case the last offset
// stays in use.
void GSBoss04Parts::MoveLink() {
  GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t side = workInt[kSide];
  const int32_t i = workInt[kIndex];
  const float s = side == 0 ? -1.0f : 1.0f;
  const GSBoss04::ArmPose& arm = body->armPose[side];
  switch (body->armPhase) {
    case B::kArmsFolded:
    case B::kArmsFolded + 1:
    case B::kArmsUnfold:
    case B::kArmsFront:
    case B::kArmsOut:
    case B::kArmsDrawIn:
    case B::kArmsFlip:
    case B::kArmsFlip + 1: {
      const float a = arm.angle * kPi;
      // Link 0 sits at the shoulder and link 9 nine tenths of the way along the arm's radius. The
      // offset is computed afresh, with no lag.
      const float share = static_cast<float>(i) / 10.0f;
      workFloat[kOffsetX] = arm.radius * SinF(a) * share + s * kShoulder;
      workFloat[kOffsetY] = 0.0f;
      workFloat[kOffsetZ] = arm.radius * CosF(a) * share;
      m.yaw = (arm.angle - s * 0.5f) * kPi;
      break;
    }
    case B::kArmsAttack:
    case B::kArmsAttacking:
    case B::kArmsFoldBack:
    case B::kArmsFolding: {
      // Here the chain is numbered the other way: link 0 sits at arm.at and link 9 at the
      // shoulder, with the others evenly between.
      const float f = static_cast<float>(i) / static_cast<float>(kLastLink);
      const plat::Vector3 target{f * s * kShoulder + arm.at.x * (1.0f - f), arm.at.y * (1.0f - f),
                                 arm.at.z * (1.0f - f)};
      // Link 1 gets 24 * sin(20 degrees), about 8.2, and link 4 about 23.6, so the middle of the
      // chain trails furthest behind its target.
      const float divisor = Max(kLinkLag * SinF(f * kPi), kLeastDivisor);
      workFloat[kOffsetX] += (target.x - workFloat[kOffsetX]) / divisor;
      workFloat[kOffsetY] += (target.y - workFloat[kOffsetY]) / divisor;
      workFloat[kOffsetZ] += (target.z - workFloat[kOffsetZ]) / divisor;
      break;
    }
    default:
      break;
  }
  Place();
  if (body->armPhase == B::kArmsOut) {
    // The body's count is the clock for the whole chain, which keeps the links firing in step.
    const int32_t b = workInt[kFrame] = body->Frame();
    int32_t& charge = workInt[kCharge];
    float& width = workFloat[kBeamWidth];
    // The marks reset the charge and the width as the glow starts at 340 and again as the beam
    // starts at 380, so the glow's count does not carry over into the beam.
    for (int32_t mark : kChargeMarks) {
      if (b == mark) {
        charge = 0;
        width = kStartWidth;
      }
    }
    const plat::Vector3 at = GetPosition();
    if (i % kBeamEvery == 0) {
      if (b >= kChargeFrom && b < kBeamFrom) {
        Effect(this, charge < kChargeBright ? kEffectChargeGlow : kEffectChargeGlowPlain, at, {0.5f, 0.0f, 0.0f},
               charge);
        ++charge;
        if (b == kChargeFrom) PlaySoundEffect(kSeCannon1, 0);
      } else if (b >= kBeamFrom && b <= kBeamTo) {
        if (b == kBeamFrom) {
          new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0.75f, 0, 0.0f,
                                       m.yaw, 0.0f);
          PlaySoundEffect(kSeCannon2, 0);
          charge = 0;
        } else if (b % 4 == 0) {
          PlaySoundEffect(kSeCannon3, 0);
        }
        ++charge;
        // Grows from 0.5 to the full 1 in 17 frames, 431 to 447.
        if (b > kWidenFrom) width = Min(width + kWiden, 1.0f);
        // A new beam object is made in each frame of the window, so the current width and charge
        // are passed in afresh.
        new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z, m.yaw / kPi + 1.0f, 0, charge, kLinkBeamSpread,
                      width);
        // The gain of 0.03 above still runs, so the beam thins by 0.03 a frame net: 1 at 641, 0.97
        // at 642. Once this reaches 0, the next gain leaves a thread of 0.03 until 699.
        if (b > kNarrowFrom) width = Max(width - kNarrow, 0.0f);
      }
    } else {
      const int32_t difficulty = CurrentDifficulty();
      // From 384 on, normal fires 10 times and hard 20 times in a beam window, from the links that
      // do not beam.
      if (difficulty != kEasy && b >= kBeamFrom && b <= kBeamTo && (b & kSlowBulletMask[difficulty]) == 0) {
        Effect(this, kEffectHitFlash, at, {}, 1);
        FireBullet(11, at, m.yaw / kPi + 1.0f, kSlowBulletSpeed);
      }
    }
  }
  // Compares by order, so a state numbered after kDestroyed removes the links too. Keep that in
  // mind when adding states.
  if (body->State() >= B::kDestroyed) KillObject(this);
}

// Two counters run side by side. kSubState follows the hinge: 0 shut, 1 opening, 2 open, 3
// closing, 4 shut again. kState waits for the front phase before firing is allowed. The bottom
// plates stop at step 1, so they neither turn nor fire.
void GSBoss04Parts::MovePlate() {
  GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  const bool left = kind == kPlateTopLeft || kind == kPlateBottomLeft;
  const bool top = kind == kPlateTopLeft || kind == kPlateTopRight;
  workFloat[kOffsetX] = left ? -kPlateX : kPlateX;
  workFloat[kOffsetY] = 0.0f;
  workFloat[kOffsetZ] = kPlateZ;
  Place();
  int32_t& step = workInt[kSubState];
  const auto steam = [&] {
    const plat::Vector3 at = GetPosition();
    Effect(this, kEffectSparkSource, at, {kind == kPlateTopLeft ? 0.5f : -0.5f, 0.2f, -0.5f});
  };
  switch (body->frontPhase) {
    case B::kFrontClosed:
      step = 0;
      workInt[kSubCounter] = 0;
      break;
    case B::kFrontOpen:
      if (step == 0) step = 1;
      if (step == 1 && top) {
        m.pitch -= kPlateTurn;
        if (m.pitch <= kPlateOpen) {
          m.pitch = kPlateOpen;
          PlaySoundEffect(kSeMachine1, 0);
          step = 2;
          steam();
          // The first opening makes the plate a target and shows its gauge; later openings skip
          // this and just raise the count.
          if (workInt[kSeenOpen] == 0) {
            hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
            hitFlags.playerHarm = kHarmAttack;
            ShowLifeGauge(this, kind == kPlateTopLeft ? 0 : 1);
            Effect(this, kEffectLockOnMarker, GetPosition());
          }
          ++workInt[kSeenOpen];
        }
      }
      break;
    case B::kFrontClosing:
      if (step == 2) step = 3;
      if (step == 3 && top) {
        m.pitch += kPlateTurn;
        if (m.pitch >= 0.0f) {
          m.pitch = 0.0f;
          PlaySoundEffect(kSeMachine1, 0);
          step = 4;
          steam();
        }
      }
      break;
    default:
      break;
  }
  int32_t& state = workInt[kState];
  if (state == 0) {
    state = 1;
    workInt[kFrame] = 0;
  } else if (state == 1) {
    if (body->State() == B::kFrontPhase) {
      state = 2;
      workInt[kFrame] = 0;
    }
  } else if (body->frontPhase == B::kFrontClosed) {
    workInt[kFrame] = 0;
  } else if (body->frontPhase == B::kFrontOpen && step == 2 && top) {
    const int32_t b = body->Frame();
    // The plates open at 40 and are fully open about 16 frames later, so the shots fall at 60, 75,
    // 90, 120, 135 and 150 of the body's count, from both top plates at once.
    if (b % kPlateLaserEvery == 0 && b % kPlateLaserSpan <= kPlateLaserUntil) {
      const plat::Vector3 at = GetPosition();
      Effect(this, kEffectPop, {at.x, at.y, at.z - 1.0f});
      new CEHomingLaser001(0, kHomingSnap, at.x, at.y, at.z - 1.0f, 1.0f, 0.15f, 6, 0.01f);
      PlaySoundEffect(kSeEnemyLaser2, 0);
    }
  }
  // The hit flag keeps this from running before the first opening, and clearing it below keeps it
  // from running twice for one plate.
  if (life < 1 && hitFlags.shotHit == kHitTakesDamage) {
    const plat::Vector3 at = GetPosition();
    new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    Sound(kSeExplode3);
    for (int32_t n = 0; n < kWreckBlasts; ++n) {
      // The blasts differ in speed, from 0 to -7 / 16 along z, which draws them out into a streak.
      new CEnemyExplode(kExplosionBlast, at.x, at.y, at.z, 0.0f, 0.0f, -static_cast<float>(n) / 16.0f);
      Sound(kSeExplode2);
    }
    new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
    // Two of these make kBothDown in FrontPhase and end that phase.
    ++body->partsDown;
    // The wreck stays on the hull but takes no more shots.
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
    // Shifts the kind by a fixed step, so the wreck kinds must follow the same order as the whole
    // plates.
    kind += kPlateWreck;
    state = 0;
    workInt[kFrame] = 0;
  }
}

// The parent is the arm, not the body: the arm's kBatteryOpen flag starts the slide, and the body
// is looked up through the arm to report the loss.
void GSBoss04Parts::MoveBattery() {
  CEnemyGlobal* arm = GetParent(this);
  if (arm == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t side = workInt[kSide];
  float& z = workFloat[kOffsetZ];
  int32_t& step = workInt[kSubState];
  const int32_t open = workInt[kBatteryOpen] = arm->workInt[kBatteryOpen];
  if (open == 0) {
    z = kBatteryIn;
  } else if (step == 0) {
    // From -0.57 the steps are -0.67, -0.77, -0.87 and -0.97, so the fourth frame passes the end
    // and is set to -0.93.
    z -= kBatterySlide;
    if (z <= kBatteryOut) {
      z = kBatteryOut;
      step = 1;
      PlaySoundEffect(kSeMachine1, 0);
    }
  } else if (step == 1) {
    if (++workInt[kSubCounter] > kBatteryWait) {
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      step = 2;
    }
  }
  workFloat[kOffsetX] = side == 0 ? -kBatteryX : kBatteryX;
  workFloat[kOffsetY] = 0.0f;
  Place();
  if (workInt[kState] == 0) {
    SetModel(this, kModelA4BossBattery);
    for (int32_t flap = 0; flap < 2; ++flap) (new GSBoss04Parts(kBatteryFlap, this))->workInt[kSide] = flap;
    workInt[kState] = 1;
  }
  GSBoss04* body = BodyOf(arm);
  // When the body is destroyed, a battery still standing is brought down through the same
  // explosion below.
  if (body != nullptr && body->State() == B::kDestroyed && life > 0) life = 0;
  // Clearing the flag at the end makes the explosion a single event, so the bit added to partsDown
  // cannot be added twice and spill into another bit.
  if (life > 0 || hitFlags.shotHit != kHitTakesDamage) return;
  const plat::Vector3 at = GetPosition();
  new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  Sound(kSeExplode3);
  if (body != nullptr) body->partsDown += side == 0 ? B::kLeftBatteryDown : B::kRightBatteryDown;
  hitFlags.shotHit = hitFlags.blastHit = kHitNone;
  hitFlags.playerHarm = kHarmNone;
}

void GSBoss04Parts::MoveBatteryFlap() {
  const CEnemyGlobal* battery = GetParent(this);
  if (battery == nullptr || battery->life <= 0) {
    KillObject(this);
    return;
  }
  float& shift = workFloat[kPoseRadius];
  int32_t& step = workInt[kSubState];
  if (step == 0) {
    shift = kFlapShut;
    step = 1;
  } else if (step == 1) {
    // Waits for exactly step 1, which the battery holds for 60 frames once it is out; the flaps
    // thus open before it can be hit.
    if (battery->workInt[kSubState] == 1) step = 2;
  } else if (step == 2) {
    shift += kFlapSlide;
    if (shift > 0.0f) {
      shift = 0.0f;
      PlaySoundEffect(kSeMachine1, 0);
      step = 3;
    }
  }
  // One shift serves both flaps, mirrored: shut they stand at 0.0426 and -0.0426, and after three
  // steps of 0.02 both rest at 0.
  workFloat[kOffsetX] = workInt[kSide] == 0 ? -shift : shift;
  workFloat[kOffsetY] = workFloat[kOffsetZ] = 0.0f;
  Place();
  if (workInt[kState] == 0) {
    SetModel(this, workInt[kSide] == 0 ? kModelA4BossBatteryLeft : kModelA4BossBatteryRight);
    workInt[kState] = 1;
  }
}

void GSBoss04Parts::MoveDrone() {
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t i = workInt[kSide];
  // Index 0 to 8 gives 0 to pi, so the drones spread over a half circle, 0.25 * 15 = 3.75 units
  // out on the first leg.
  const float spread = static_cast<float>(i) * kDroneSpread * kPi;
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      velocityX = kDroneFan * CosF(spread);
      velocityY = 0.0f;
      velocityZ = kDroneFan * SinF(spread);
      state = 1;
      break;
    case 1:
      if (frame == kDroneLeg) {
        frame = 0;
        state = 2;
        // The speed is fixed once as distance over 15 frames. The places run from x = -10 to 10 in
        // steps of 2.5, with the middle drone 1 nearer in z than the ends.
        velocityX = (2.5f * static_cast<float>(i) - 10.0f - m.x) / static_cast<float>(kDroneLeg);
        velocityZ = (7.5f - SinF(spread) - m.z) / static_cast<float>(kDroneLeg);
      }
      break;
    case 2:
      if (frame == kDroneLeg) {
        velocityX = velocityY = velocityZ = 0.0f;
        frame = 0;
        state = 3;
        // The drones can be hit from the moment they stand in the row, not while they fly out.
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
      }
      break;
    case 3:
      // The first shot is staggered by the table, with the index clamped to stay inside it; at 160
      // the whole row fires together.
      if (frame == kDroneDelay[Clamp(i, 0, GSBoss04::kDrones - 1)] + 10 || frame == kDroneSecondVolley) {
        Effect(this, kEffectPop, {m.x, m.y, m.z - 1.0f});
        new CEHomingLaser001(0, kHomingSwerve, m.x, 0.0f, m.z - 0.8f, 1.0f, 0.23f, 9, 0.025f);
        PlaySoundEffect(kSeEnemyLaser2, 0);
      }
      if (frame == kDroneLeave) {
        state = 4;
        frame = 0;
      }
      break;
    case 4:
      velocityY = kDroneClimb;
      if (m.y > kDroneGone) {
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  ++frame;
}

void GSBoss04Parts::MoveAfterimage() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& w = workInt[kCharge];
  // Red, fading: the punch's trail.
  m.red = m.alpha = static_cast<float>(w) / 255.0f;
  // The floor keeps alpha from going negative, since the image lives on after the fade: a start of
  // 255 is gone after 16 frames, while the object is removed on its 31st.
  w = Max(w - kAfterimageFade, 0);
  m.yaw = kPi;
  m.scale -= kAfterimageShrink;
  if (++workInt[kFrame] > kAfterimageFrames) KillObject(this);
}
