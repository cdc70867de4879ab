// Area 4's mid-boss: its arms, the segments between arms and body, the
// blade batteries it launches and their blades (GEnemyMB04.h).
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB04;

// An arm stands 5 (shut) to 9 (open) units beside the body's middle; the
// segments reach out 3.5, 5 and 6.5 times the opening.
constexpr float kArmShut = 5.0f, kArmOpen = 9.0f;
// Indexed by (kind - 4) / 2, so a left segment and its right twin share an entry: kinds 6 and 7
// both give 1, a reach of 5.
constexpr float kSegmentReach[3] = {3.5f, 5.0f, 6.5f};

// The arm's charge and beam: the glow gathers from frame 100 and the beam
// holds from 160, 4 ahead of the arm; the glow a quarter unit in from the
// arm's middle, the beam a quarter out.
constexpr int32_t kChargeFrom = 100;
constexpr int32_t kBeamFrom = 160;
// Compared with the charge count, not f: charges 0 to 30 are frames 100 to 130, and the plain glow
// takes 131 to 159.
constexpr int32_t kChargeGlowUntil = 31;
constexpr float kStartWidth = 0.5f;
constexpr float kWidthStep = 0.03f;
constexpr float kMuzzleAhead = -4.0f;
constexpr float kMuzzleSide = 0.25f;
constexpr float kChargeDrift = 1.0f;
constexpr float kInnerGlowScale = 0.75f, kOuterGlowScale = 1.25f;
constexpr float kBeamDown = 1.0f;  // half-turns: straight down the field
constexpr float kBeamFactor = 1.0f;
// The bullet stream: every 8th frame once the body's cycle has passed 256,
// the angle swinging between straight down and 0.45 toward the middle.
constexpr int32_t kStreamFrom = 256;
constexpr int32_t kStreamEvery = 8;
// Fifteen steps make 0.46875, the first value past 0.45, and fifteen more come back to exactly 0:
// a full swing is 30 steps, or 240 frames of stream.
constexpr float kSwingStep = 0.03125f;
constexpr float kSwingMost = 0.45f;
constexpr float kStreamSide = 0.5f, kStreamAhead = -2.0f;
constexpr int32_t kStreamBullet = 5;
constexpr float kStreamSpeed = 0.175f, kStreamHardSpeed = 0.21f;
constexpr int32_t kNormal = 1, kHard = 2;

// The batteries turn 0.02 a frame and drift down the field, speeding up to
// 0.06 a frame, until they pass z -20.
constexpr float kBatteryTurn = 0.02f;
constexpr float kBatteryPull = 0.001f, kBatteryFastest = -0.06f;
constexpr float kBatteryGone = -20.0f;
constexpr int32_t kBladesPerBattery = 3;
// Blades: a third of a turn apart, 3 out from the battery, growing and
// fading in over 20 and 8 frames.
constexpr float kBladeSpacing = 0.66667f;
constexpr float kBladeReach = 3.0f;
constexpr float kBladeGrowth = 0.05f;
constexpr int32_t kBladeFadeStep = 32, kBladeOpaque = 255;

}  // namespace

float GEnemyMB04::Side() const {
  switch (kind) {
    case kLeftArm:
    case kLeftSegmentInner:
    case kLeftSegmentMiddle:
    case kLeftSegmentOuter:
      return -1.0f;
    default:
      return 1.0f;
  }
}

// A missing parent and a parent of another class both come out of the cast as null. The piece has
// then been killed, so callers must return at once.
const GEnemyMB04* GEnemyMB04::BodyOrLeave() {
  const auto* body = dynamic_cast<const GEnemyMB04*>(GetParent(this));
  if (body == nullptr) KillObject(this);
  return body;
}

// Dividing by the body's scale keeps x in world units: 9 beside a body of scale 2 is stored as
// 4.5. The y and z offsets go in as stored. The local place must be written afresh before each
// transform.
void GEnemyMB04::PlaceBeside(const GEnemyMB04& body, float x) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kOffsetX] = x / body.GetScale();
  m.y = workFloat[kOffsetY];
  m.z = workFloat[kOffsetZ];
  ApplyParentTransform();
}

// Acts only while the body's state is exactly this side's turn. If the body goes without reaching
// that state, BodyOrLeave removes the piece with no explosion.
void GEnemyMB04::BlowUpInTurn(const GEnemyMB04& body, float s, int32_t explosion) {
  if (body.State() != (s < 0.0f ? kLeftBlowsUp : kRightBlowsUp)) return;
  const zet::ModelDrawBlock& m = modelBlock;
  new CEnemyExplode(explosion, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
  KillObject(this);
}

// The place comes first, as the attack starts its glows, beam and bullets from it. Half open, the
// arm stands at 7.
void GEnemyMB04::MoveArm() {
  const GEnemyMB04* body = BodyOrLeave();
  if (body == nullptr) return;
  const float s = Side();
  const float o = body->Opening();
  PlaceBeside(*body, s * (kArmShut * (1.0f - o) + kArmOpen * o));
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      if (body->State() > kArrive) state = 2;
      break;
    case 2:
      MoveArmAttack(*body, s);
      if (body->State() >= kFinished) {
        state = kFinished;
        workInt[kCounter] = 0;
      }
      break;
    case kFinished:
      BlowUpInTurn(*body, s, kExplosionBigRings);
      break;
    default:
      break;
  }
}

// f counts on from the first attacking frame and is not reset here, so the charge comes once and
// the beam then holds across the body's cycles until the body finishes.
void GEnemyMB04::MoveArmAttack(const GEnemyMB04& body, float s) {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = ++workInt[kCounter];
  int32_t& charge = workInt[kCharge];
  float& width = workFloat[kBeamWidth];
  if (f == kChargeFrom || f == kBeamFrom) {
    charge = 0;
    width = kStartWidth;
  }
  const float glowX = m.x - kMuzzleSide * s, muzzleZ = m.z + kMuzzleAhead;
  if (f >= kChargeFrom && f < kBeamFrom) {
    const int32_t glow = charge < kChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain;
    new CEnemyEffectCommon(this, glow, glowX, m.y, muzzleZ, kChargeDrift, 0.0f, 0.0f, charge, 0.0f);
    ++charge;
  }
  if (f == kBeamFrom) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, glowX, m.y, muzzleZ, 0.0f, 0.0f, 0.0f, kInnerGlowScale, 0,
                                 0.0f, 0.0f, 0.0f);
    new CEnemyEffectCommonParent(this, kHolderRing, glowX, m.y, muzzleZ, 0.0f, 0.0f, 0.0f, kOuterGlowScale, 0, 0.0f,
                                 0.0f, 0.0f);
    Sound(kSeCannon2);
    charge = 0;
  }
  if (f >= kBeamFrom) {
    ++charge;
    // A new beam object carries the width each frame: 0.5 on frame 160, 0.53 on 161, and capped at
    // 1 from 177.
    if (f > kBeamFrom) width = Min(width + kWidthStep, 1.0f);
    new CEneyBeam(this, nullptr, kBeamHead, m.x + kMuzzleSide * s, m.y, muzzleZ, kBeamDown, 0, charge, kBeamFactor,
                  width);
  }
  // Two clocks gate the stream: the body's cycle frame holds it back at the start of each cycle,
  // while the arm's own f spaces the shots.
  if (f <= kBeamFrom || body.Frame() <= kStreamFrom || f % kStreamEvery != 0) return;
  float& swing = workFloat[kSwing];
  int32_t& down = workInt[kSwingDown];
  // The swing moves before the difficulty check, so it runs on even when no bullet is fired, and
  // before the shot, so the first heading is already one step off straight down.
  if (down == 0) {
    swing += kSwingStep;
    if (swing >= kSwingMost) down = 1;
  } else {
    swing -= kSwingStep;
    if (swing <= 0.0f) down = 0;
  }
  const int32_t difficulty = CurrentDifficulty();
  if (difficulty < kNormal) return;
  const plat::Vector3 at{m.x + kStreamSide * s, m.y, m.z + kStreamAhead};
  new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  Sound(kSeEnemyBulletSmall);
  // In half-turns, with 1 straight down. The side's sign mirrors the arms: a swing of 0.25 gives
  // 0.75 on the left and 1.25 on the right.
  const float heading = swing * s + 1.0f;
  FireBullet(kStreamBullet, at, heading, kStreamSpeed);
  if (difficulty == kHard) FireBullet(kStreamBullet, at, heading, kStreamHardSpeed);
}

void GEnemyMB04::MoveSegment() {
  const GEnemyMB04* body = BodyOrLeave();
  if (body == nullptr) return;
  const float s = Side();
  PlaceBeside(*body, s * kSegmentReach[(kind - kLeftSegmentInner) / 2] * body->Opening());
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      if (body->State() >= kFinished) {
        state = kFinished;
        workInt[kCounter] = 0;
      }
      break;
    case kFinished:
      BlowUpInTurn(*body, s, kExplosionBig);
      break;
    default:
      break;
  }
}

// The first move makes the blades with the battery as their parent, and the drift starts on the
// next. The battery never looks for a body, so it does not depend on one.
void GEnemyMB04::MoveBattery() {
  zet::ModelDrawBlock& m = modelBlock;
  m.yaw += kind == kBatteryTurningLeft ? -kBatteryTurn : kBatteryTurn;
  int32_t& state = workInt[kState];
  if (state == 0) {
    for (int32_t i = 0; i < kBladesPerBattery; ++i) {
      auto* blade = new GEnemyMB04(kBlade, 0.0f, 0.0f, 0.0f, this);
      blade->workInt[kBladeIndex] = i;
    }
    new CEnemyEffectCommon(this, kEffectMarkedSight, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    state = 1;
    return;
  }
  // The speed is negative, so Max is what caps it: from rest, -0.06 takes 60 frames.
  velocityZ = Max(velocityZ - kBatteryPull, kBatteryFastest);
  if (m.z < kBatteryGone) KillObject(this);
}

void GEnemyMB04::MoveBlade() {
  const CEnemyGlobal* battery = GetParent(this);
  if (battery == nullptr) {
    KillObject(this);
    return;
  }
  const float scale = battery->GetScale();
  // Gives 0, 120 and 240 degrees. A blade's own angle stays fixed: it goes round because the
  // battery's yaw turns the frame it is placed in.
  const float a = static_cast<float>(workInt[kBladeIndex]) * kBladeSpacing * kPi;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kOffsetX] = kBladeReach * SinF(a) / scale;
  m.y = workFloat[kOffsetY] = 0.0f;
  m.z = workFloat[kOffsetZ] = kBladeReach * CosF(a) / scale;
  m.yaw = a;
  ApplyParentTransform();
  if (workInt[kState] == 0) workInt[kState] = 1;
  m.scale = Min(m.scale + kBladeGrowth, 1.0f);
  int32_t& fade = workInt[kFade];
  // Seven steps give 224; the eighth would give 256 and is cut to 255, so the colour never passes
  // 1.
  fade = Min(fade + kBladeFadeStep, kBladeOpaque);
  m.red = m.green = m.blue = m.alpha = static_cast<float>(fade) / static_cast<float>(kBladeOpaque);
}
