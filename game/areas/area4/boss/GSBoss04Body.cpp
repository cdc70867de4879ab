// The body of area 4's boss: the set-up of its machine, the entrance out of
// the shaft, the arm phase, the return, the front phase with its aimed
// sweeps, the transition, and the final phase with its side cannons,
// missiles, dive and chase. The phases end on the signal words the parts
// write (partsDown) or on five cycles (cycleCount).
#include "engine/math/EngineMath.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss04;
using P = GSBoss04Parts;

constexpr int32_t kCameraEntrance = 406;
constexpr int32_t kCameraTransition = 408;

// The set-up: deep in the shaft, nose up, turned one and a half turns.
constexpr plat::Vector3 kDeep{0.0f, -60.0f, 6.0f};
// Three times pi. Entrance eases the yaw toward minus pi, so the boss unwinds four pi, two full
// turns, on its way up.
constexpr float kStartYaw = 9.424776f;

// The entrance: the frame counts two a frame, so its marks fall on the
// 50th and the 225th frame.
constexpr int32_t kUnfoldMark = 100;
constexpr int32_t kEntranceEndMark = 450;
constexpr float kRiseFastest = 1.0f;
constexpr float kTurnFastest = -0.1f;
constexpr float kLevelFrom = -5.0f, kLevelQuickFrom = -2.5f;
constexpr float kPitchPull = 0.002f;

// The arm phase: sunk to 2 below the field; the rear fires from 500 to 580.
constexpr float kArmDepth = -2.0f;
constexpr float kSink = -0.2f;
constexpr int32_t kRearOut = 500, kRearIn = 580;
constexpr int32_t kBothDown = 2;
constexpr float kBackDown = -0.3f;
constexpr float kBackUp = 0.01f;
constexpr float kFrontZ = 4.0f;

// The front phase: the plates open at 40, close at 160; the sweeps run
// from 160 to 279 every {16, 8, 4} frames (easy, normal, hard).
constexpr int32_t kPlatesOpen = 40, kPlatesClose = 160, kSweepEnd = 280, kPlatesShut = 300, kDriftTurn = 80;
constexpr int32_t kSweepReverse = 220;
// 160 is a multiple of 16, 8 and 4, so the first volley falls on the opening frame at each
// difficulty; up to 279 that makes 8, 15 or 30 volleys.
constexpr int32_t kSweepEvery[3] = {16, 8, 4};
// Seven volleys make the first pass, 0 to 0.48. The next sum, 0.56, wraps to 0.06 and not to 0, so
// the second pass fires along slightly different lines.
constexpr float kSweepStep = 0.08f, kSweepWrap = 0.5f;
constexpr float kSweepReach = 4.0f;
constexpr float kDrift = 0.01f;
constexpr float kSweepFast = 0.35f, kSweepSlow = 0.25f;

// The transition's marks.
constexpr int32_t kDrawIn = 1, kTransitionCamera = 30, kFlip = 90, kTailMark = 150;

// The final phase.
constexpr float kCannonX = 3.0f, kCannonZ = -3.0f;
constexpr int32_t kChargeFrom = 60, kCannonsFrom = 120, kCannonsEnd = 440;
constexpr int32_t kChargeBright = 31;
constexpr float kChargeDrift = 0.5f;
constexpr float kSway = 0.2f, kSwayPull = 0.0025f;
constexpr float kBigOrbSpeed = -0.75f;
constexpr int32_t kFanEvery = 16;
constexpr int32_t kFanVolleys[3] = {1, 1, 2};
constexpr float kFanSpeed = 0.3f, kFanSlowing = 0.0625f;
constexpr int32_t kCannonSoundEvery = 4;
constexpr int32_t kMissilesUntil = 260, kMissileEvery = 16;
constexpr float kMissileX = 2.0f, kDiveMissileSpeed = 0.5f, kDiveMissileTurn = 0.1f;
constexpr int32_t kClimbOut = 440, kDive = 500, kClimb = 700, kClimbEnd = 900;
constexpr int32_t kReturnHome = 1040, kChase = 1100, kChaseHome = 1401, kSettle = 1500, kSettleEnd = 1600;
constexpr float kDiveDepth = -60.0f, kDiveFastest = -0.5f;
// A fortieth of pi a frame: a full roll takes 80 frames, and the 200 frames of the dive make two
// and a half.
constexpr float kDiveRoll = 0.0785398f;
constexpr float kClimbStep = 0.1f, kClimbFastest = 0.5f, kClimbTop = 30.0f;
constexpr float kChaseSpeed = 0.11f, kChaseTurn = 0.01f, kChaseSink = -0.05f;
constexpr plat::Vector3 kChaseHomeAt{0.0f, 0.0f, 8.0f};
constexpr float kHomeZ = 8.0f, kClimbOutY = 10.0f, kClimbOutZ = 2.0f;

constexpr int32_t kEasy = 0;

// Which battery's bit silences which cannon.
struct CannonSide {
  // Tested with & against partsDown, which holds bits in the final phase but a plain count in the
  // arm and front phases.
  int32_t bit;
  float side;
};
constexpr CannonSide kCannonSides[] = {{K::kLeftBatteryDown, 1.0f}, {K::kRightBatteryDown, -1.0f}};

void Effect(CEnemyGlobal* parent, int32_t kind, plat::Vector3 at, float vx = 0.0f, int32_t parameter = 0) {
  new CEnemyEffectCommon(parent, kind, at.x, at.y, at.z, vx, 0.0f, 0.0f, parameter, 0.0f);
}

}  // namespace

// Runs one state, then adds one to the frame count. A state that sets the count to 0 therefore
// hands 1 to the next call, which is why Transition and FinalPhase put their first step on 1. Many
// steps test for an exact count, so a skipped number would lose its step.
void GSBoss04::MoveBody() {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPosition(player);
  const float playerDirection = zet::GetDirectionAngle(GetPosition(), player);
  switch (workInt[kState]) {
    case kSetUp:
      SetUp();
      break;
    case kEntrance:
      Entrance();
      break;
    case kArmPhase:
      ArmPhase();
      break;
    case kReturn:
      Return();
      break;
    case kFrontPhase:
      FrontPhase(player);
      break;
    case kTransition:
      Transition();
      break;
    case kFinalPhase:
      FinalPhase(player, playerDirection);
      break;
    default:
      break;
  }
  ++workInt[kFrame];
}

void GSBoss04::SetUp() {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = kDeep.x;
  m.y = kDeep.y;
  m.z = kDeep.z;
  m.pitch = -kQuarterTurn;
  m.yaw = kStartYaw;
  new GSBoss04Parts(P::kShaftPivot, this);
  new CEnemyLight(kLightStandard, this);
  // Walks the part kinds as a number range, so kArmLeft to kRear must stay consecutive.
  for (int32_t part = P::kArmLeft; part <= P::kRear; ++part) new GSBoss04Parts(part, this);
  for (int32_t i = 0; i < kArmLinks; ++i) {
    for (int32_t side = 0; side < 2; ++side) {
      auto* link = new GSBoss04Parts(side == 0 ? P::kLinkLeft : P::kLinkRight, this);
      // Side and index are written after the constructor has run; MoveLink reads both to pick the
      // arm and the link's place in the chain.
      link->workInt[P::kSide] = side;
      link->workInt[P::kIndex] = i;
    }
  }
  const plat::Vector3 eye = CurrentCameraView().eye;
  new CEnemyCamera(kCameraScript, this, kCameraEntrance, eye.x, eye.y, eye.z);
  PlaySoundEffect(kSeAlert, 0);
  new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
  workInt[kState] = kEntrance;
  workInt[kFrame] = 0;
}

void GSBoss04::Entrance() {
  zet::ModelDrawBlock& m = modelBlock;
  // SetUp leaves 0 and MoveBody makes it 1, so this reads 2, 4, 6 and so on. The marks compared
  // below must be even; an odd one would be stepped over.
  const int32_t frame = ++workInt[kFrame];
  velocityY = Min(-m.y / 32.0f, kRiseFastest);
  // Both values are negative, so Max picks the slower turn: -4 pi / 16 = -0.785 becomes -0.1 until
  // less than 1.6 is left.
  yawVelocity = Max(-(m.yaw + kPi) / 16.0f, kTurnFastest);
  if (m.y > kLevelFrom) {
    // Between -5 and -2.5 the pitch gathers speed; above -2.5 the speed is a 16th of the pitch
    // left, which brakes it into level.
    if (m.y > kLevelQuickFrom) {
      pitchVelocity = -m.pitch / 16.0f;
    } else {
      pitchVelocity += kPitchPull;
    }
  }
  if (frame == kUnfoldMark) armPhase = kArmsUnfold;
  if (frame == kEntranceEndMark) {
    // The turn ends near minus pi. Pi is the same facing one full turn away, and it is the value
    // the final phase later eases back to.
    m.yaw = kPi;
    pitchVelocity = yawVelocity = velocityY = velocityZ = 0.0f;
    armPhase = kArmsAttack;
    partsDown = 0;
    workInt[kState] = kArmPhase;
    workInt[kFrame] = 0;
    SetCameraMode(kCameraPlay, 0);
    gCameraScriptRunning = 0;
    SetPlayerSequenceHold(0);
  }
}

void GSBoss04::ArmPhase() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  velocityY = kSink;
  // The sink speed is set again each frame, so this clamp is what holds the depth.
  if (m.y <= kArmDepth) m.y = kArmDepth;
  if (frame == kRearOut) rearPhase = kRearFire;
  if (frame == kRearIn) rearPhase = kRearRetract;
  if (frame == kArmCycle) {
    ++cycleCount;
    frame = 0;
  }
  // Running out of cycles is turned into the signal for two lost parts, so the one exit below
  // serves both endings.
  if (cycleCount == kTimeOutCycles) partsDown = kBothDown;
  if (partsDown >= kBothDown) {
    frame = 0;
    velocityY = kBackDown;
    partsDown = 0;
    workInt[kState] = kReturn;
    armPhase = kArmsFoldBack;
    // The exit can fall between 500 and 580 while the rear is out, so it is called back here too.
    rearPhase = kRearRetract;
    // Cleared so that the front phase counts five cycles of its own.
    cycleCount = 0;
  }
}

// The height ends this state, not the count. It starts with a speed of -0.3 and adds 0.01 a frame,
// so the body first drops for about 30 frames, between four and five units, and then swings up
// through 0.
void GSBoss04::Return() {
  zet::ModelDrawBlock& m = modelBlock;
  ++workInt[kFrame];
  velocityY += kBackUp;
  velocityZ = (kFrontZ - m.z) / 32.0f;
  if (m.y >= 0.0f) {
    velocityX = velocityY = velocityZ = 0.0f;
    m.y = 0.0f;
    partsDown = 0;
    armPhase = kArmsFront;
    workInt[kState] = kFrontPhase;
    workInt[kFrame] = 0;
  }
}

// The switch handles the single-frame marks, the ranges after it the steady motion. The order
// matters: frame 160 clears the sideways speed and the sweep before the first volley goes out in
// the same call.
void GSBoss04::FrontPhase(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  float& sweep = workFloat[kSweepPhase];
  switch (frame) {
    case kPlatesOpen:
      frontPhase = kFrontOpen;
      break;
    case kPlatesClose:
      frontPhase = kFrontClosing;
      sweep = 0.0f;
      velocityX = 0.0f;
      break;
    case kSweepEnd:
      velocityZ = 0.0f;
      break;
    case kPlatesShut:
      frontPhase = kFrontClosed;
      velocityX = 0.0f;
      break;
    case kFrontCycle:
      ++cycleCount;
      frame = 0;
      break;
    default:
      break;
  }
  if (frame < kPlatesClose) {
    // Follows half the player's x by a 32nd of the gap: with the player at 8 and the body at 0 the
    // speed is 4 / 32 = 0.125.
    velocityX = (player.x * 0.5f - m.x) / 32.0f;
    // Over a full cycle the drift runs 80 frames at +0.01, 80 + 60 at -0.01 and 60 at +0.01, which
    // cancels out. Moving one of these marks alone would make the body creep from cycle to cycle.
    velocityZ = frame < kDriftTurn ? kDrift : -kDrift;
  } else if (frame < kSweepEnd) {
    // The drift turns back at 220 on every difficulty, whatever the sweep's pace.
    velocityZ = frame >= kSweepReverse ? kDrift : -kDrift;
    if (frame % kSweepEvery[CurrentDifficulty()] == 0) {
      const float s = SinF(sweep);
      // The aim point slides off the player by less than 2, since the sweep stays at or below 0.5
      // and 4 * sin(0.5) is about 1.92.
      const float a = zet::GetDirectionAngle(GetPosition(), {player.x + kSweepReach * s, 0.0f, player.z});
      const plat::Vector3 left{m.x - 1.0f, m.y, m.z + 1.0f}, right{m.x + 1.0f, m.y, m.z + 1.0f};
      // Angles count in half-turns. In the first pass the left gun goes from a + 0.25 to a - 0.23
      // and the right gun mirrors it, so the streams swap sides as the sweep passes 0.25.
      for (float speed : {kSweepFast, kSweepSlow}) FireBullet(7, left, 0.25f - sweep + a, speed);
      for (float speed : {kSweepFast, kSweepSlow}) FireBullet(7, right, sweep - 0.25f + a, speed);
      Effect(this, kEffectHitFlash, left);
      Effect(this, kEffectHitFlash, right);
      Sound(kSeEnemyBulletSmall);
      sweep += kSweepStep;
      if (sweep > kSweepWrap) sweep -= kSweepWrap;
    }
  }
  if (cycleCount == kTimeOutCycles) partsDown = kBothDown;
  if (partsDown == kBothDown) {
    workInt[kState] = kTransition;
    velocityY = kBackDown;
    frame = 0;
    partsDown = 0;
    cycleCount = 0;
  }
}

void GSBoss04::Transition() {
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t frame = workInt[kFrame];
  velocityY += kBackUp;
  velocityX = -m.x / 32.0f;
  velocityZ = (kFrontZ - m.z) / 32.0f;
  if (m.y >= 0.0f) {
    // Gravity-like gain is added again next frame, so height and speed are reset in each frame
    // once the body is up.
    velocityY = 0.0f;
    m.y = 0.0f;
  }
  switch (frame) {
    case kDrawIn:
      armPhase = kArmsDrawIn;
      break;
    case kTransitionCamera: {
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, kCameraTransition, eye.x, eye.y, eye.z);
      break;
    }
    case kFlip:
      armPhase = kArmsFlip;
      break;
    case kTailMark:
      rearPhase = kTailGrows;
      break;
    case kTransitionFrames:
      // From here hits wear down the body's own life, which FinalPhase tests at its end.
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      m.x = 0.0f;
      m.y = 0.0f;
      m.z = kFrontZ;
      velocityX = velocityY = velocityZ = 0.0f;
      workInt[kFrame] = 0;
      // Must be 0 here: the batteries add their bits to it, and a leftover count would read as a
      // battery already down.
      partsDown = 0;
      workInt[kState] = kFinalPhase;
      ShowLifeGauge(this, 0);
      Effect(this, kEffectLockOnMarker, {});
      break;
    default:
      break;
  }
}

// One long cycle cut into windows of the count. A speed set in one window lasts until another
// writes it, so the roll begun at 500 goes on through the climb until 1040.
void GSBoss04::FinalPhase(plat::Vector3 player, float playerDirection) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  // A copy, so that resetting the count below does not change which windows match in this call.
  const int32_t f = frame;
  if (f < kChargeFrom) {
    velocityZ = (kHomeZ - m.z) / 8.0f;
    velocityY = -m.y / 8.0f;
  }
  if (f >= kChargeFrom && f < kCannonsEnd) {
    int32_t& charge = workInt[kChargeCount];
    // One count drives both glows and gives the bright look to its values 0 to 30; frame 1 of each
    // cycle sets it back.
    const int32_t look = charge < kChargeBright ? kEffectChargeGlow : kEffectChargeGlowPlain;
    if ((partsDown & kLeftBatteryDown) == 0)
      Effect(this, look, {m.x + kCannonX, m.y, m.z + kCannonZ}, kChargeDrift, charge);
    if ((partsDown & kRightBatteryDown) == 0)
      Effect(this, look, {m.x - kCannonX, m.y, m.z + kCannonZ}, kChargeDrift, charge);
    ++charge;
    if (f == kChargeFrom && partsDown != (kLeftBatteryDown | kRightBatteryDown)) PlaySoundEffect(kSeCannon1, 0);
  }
  if (f >= kCannonsFrom && f < kCannonsEnd) SideCannons(f, player);
  if (f >= kClimbOut && f < kDive) {
    velocityX = -m.x / 16.0f;
    velocityY = (kClimbOutY - m.y) / 16.0f;
    velocityZ = (kClimbOutZ - m.z) / 16.0f;
    pitchVelocity = (kQuarterTurn - m.pitch) / 16.0f;
  }
  if (f >= kDive && f < kClimb) {
    if (f == kDive) Sound(kSeBurner);
    pitchVelocity = 0.0f;
    rollVelocity = kDiveRoll;
    velocityX = velocityZ = 0.0f;
    // From 10 to -60 at 0.5 a frame takes about 140 of the 200 frames; the halved distance sets
    // the speed for the last unit.
    velocityY = Max((kDiveDepth - m.y) / 2.0f, kDiveFastest);
  }
  if (f >= kClimb && f < kClimbEnd) {
    velocityY = Min(velocityY + kClimbStep, kClimbFastest);
    if (m.y > kClimbTop) {
      velocityY = 0.0f;
      // Takes off one full turn a frame, which changes nothing in the picture but leaves less for
      // the easing at 1040 to unroll.
      if (m.roll > kFullTurn) m.roll -= kFullTurn;
    }
    // One half-turn matches a yaw of pi, so Chase starts from the way the body already faces.
    workFloat[kHeading] = 1.0f;
  }
  if (f >= kReturnHome && f < kChase) {
    velocityX = -m.x / 16.0f;
    velocityY = -m.y / 16.0f;
    velocityZ = (kHomeZ - m.z) / 16.0f;
    pitchVelocity = -m.pitch / 32.0f;
    rollVelocity = -m.roll / 32.0f;
  }
  if (f >= kChase && f < kSettle) Chase(f, playerDirection);
  if (f >= kSettle && f < kSettleEnd) {
    yawVelocity = (kPi - m.yaw) / 16.0f;
    pitchVelocity = -m.pitch / 16.0f;
    rollVelocity = -m.roll / 16.0f;
    velocityX = -m.x / 16.0f;
    velocityY = -m.y / 16.0f;
    velocityZ = (kHomeZ - m.z) / 16.0f;
  }
  if (f == 1) workInt[kChargeCount] = 0;
  if (f == kDroneFrame) {
    for (int32_t i = 0; i < kDrones; ++i) (new GSBoss04Parts(P::kDrone, this))->workInt[P::kSide] = i;
  }
  // Comes after the Chase call and overrides, for this one frame, the pitch and roll speeds just
  // set there.
  if (f == kChase) pitchVelocity = rollVelocity = 0.0f;
  if (f == kFinalCycle) {
    ++cycleCount;
    velocityX = velocityY = velocityZ = 0.0f;
    yawVelocity = pitchVelocity = rollVelocity = 0.0f;
    frame = 0;
  }
  // MoveBody has no case for kTimedOut or kDestroyed, so after either ending it runs no phase and
  // just counts frames.
  if (cycleCount == kTimeOutCycles) {
    kind = kEnd;
    frame = 0;
    workInt[kState] = kTimedOut;
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    hitFlags.playerHarm = kHarmBody;
  }
  // Destroyed in the frame the last cycle ends: the destruction wins.
  if (life <= 0) {
    kind = kEnd;
    velocityX = velocityY = velocityZ = 0.0f;
    frame = 0;
    workInt[kState] = kDestroyed;
  }
}

// Each side's cannon streams big orbs while its battery stands, and fires
// fans every 16 frames once it is down. The left battery sits on the right
// cannon's side (x + 3): the body faces the ship.
void GSBoss04::SideCannons(int32_t f, plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  // A push of 0.2 against a pull of 0.0025 stops after 80 frames, about 8 units out, and is back
  // in the middle after 160, so the 320 frames of fire hold one swing to each side.
  if (f == kCannonsFrom) velocityX = player.x > 0.0f ? kSway : -kSway;
  velocityZ = 0.0f;
  velocityX += m.x > 0.0f ? -kSwayPull : kSwayPull;
  const int32_t difficulty = CurrentDifficulty();
  for (const auto& [bit, side] : kCannonSides) {
    const plat::Vector3 muzzle{m.x + side * kCannonX, m.y, m.z + kCannonZ};
    if ((partsDown & bit) == 0) {
      new CESpecialAttack(kSpecialBigOrb, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, kBigOrbSpeed);
      continue;
    }
    if (f % kFanEvery != 0) continue;
    for (int32_t r = 0; r < kFanVolleys[difficulty]; ++r) {
      const float speed = kFanSpeed - kFanSlowing * static_cast<float>(r);
      FireBullet(2, muzzle, 1.0f, speed);
      // Easy fires 1 bullet a fan, normal 3, and hard 6 in two rows of three, at 0.3 and 0.2375.
      if (difficulty != kEasy) {
        FireBullet(2, muzzle, 1.25f, speed);
        FireBullet(2, muzzle, 0.75f, speed);
      }
    }
    Effect(this, kEffectHitFlash, muzzle);
  }
  if (partsDown != (kLeftBatteryDown | kRightBatteryDown)) {
    if (f == kCannonsFrom) PlaySoundEffect(kSeCannon2, 0);
    if (f % kCannonSoundEvery == 0) PlaySoundEffect(kSeCannon3, 0);
  }
  // Frames 128 to 256 match, which makes nine pairs.
  if (f < kMissilesUntil && f % kMissileEvery == 0) {
    for (float side : {-1.0f, 1.0f}) {
      new CEneyMissile(kMissileDive, m.x + side * kMissileX, m.y, m.z, 1.0f, kDiveMissileSpeed, kDiveMissileTurn);
    }
    PlaySoundEffect(kSeMissile, 0);
  }
}

// Turns toward its target a hundredth of a half-turn a frame at most and
// runs at 0.11 along its heading: the ship until 1400, then home.
void GSBoss04::Chase(int32_t f, float playerDirection) {
  zet::ModelDrawBlock& m = modelBlock;
  pitchVelocity = -m.pitch / 16.0f;
  rollVelocity = -m.roll / 32.0f;
  float target = playerDirection;
  if (f < kChaseHome) {
    velocityY = 0.0f;
    m.y = 0.0f;
  } else {
    target = zet::GetDirectionAngle(GetPosition(), kChaseHomeAt);
    // Sinks about 5 units over the 99 frames from 1401; the settling window then eases the body
    // back to 0.
    velocityY = kChaseSink;
  }
  float& heading = workFloat[kHeading];
  while (target < heading - 1.0f) target += 2.0f;
  while (target > heading + 1.0f) target -= 2.0f;
  // The loops above bring the target within one half-turn of the heading, so the turn goes the
  // short way: heading 1.9 and target 0.1 become 1.9 and 2.1, a gap of 0.2, halved to 0.1 and cut
  // to 0.01.
  heading += Clamp((target - heading) / 2.0f, -kChaseTurn, kChaseTurn);
  velocityX = kChaseSpeed * SinF(heading * kPi);
  velocityZ = kChaseSpeed * CosF(heading * kPi);
  // Keeps the heading between 0 and 2 before the yaw is taken from it, so the settling turn to pi
  // is half a turn at most.
  if (heading > 2.0f) heading -= 2.0f;
  if (heading < 0.0f) heading += 2.0f;
  m.yaw = heading * kPi;
}
