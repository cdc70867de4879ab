// The boss's two arms: they unfold out of the hull during the entrance,
// orbit the body firing beams, punch at the ship leaving red afterimages
// and fire fans from the fist; broken, they turn dark and fire rings. Later
// they fold back, open out for the front phase, flip over to bare their
// hidden batteries, and slide off in the destruction. Each publishes its
// pose into the body for its chain of links. The body's armPhase drives
// them; the right arm moves it on at the hand-over points.
#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSBoss04;

constexpr int32_t kNormal = 1, kHard = 2;

// The polar pose: about a point 0.77 out from the body's centre line.
constexpr float kShoulder = 0.77f;
constexpr float kRestRadius = 1.4f, kRestAngleLeft = 2.15f, kRestAngleRight = -0.15f;
// The unfold: swing out to 1.5 (left) or 0.5 (right), wait, draw in.
constexpr float kSwing = 0.02f, kSwingSnap = 0.025f;
// Straight out to either side: the sine is -1 at 1.5 and 1 at 0.5, so a radius of 1.4 puts the
// arms at x -2.17 and 2.17.
constexpr float kOutLeft = 1.5f, kOutRight = 0.5f;
constexpr int32_t kUnfoldWait = 15;
constexpr float kDrawIn = 0.1f;
// The attack places and the orbit.
constexpr float kPlaceX = 1.8f, kPlaceY = 0.5714286f, kOrbitDepth = 0.5f;
// Each frame covers an eighth of the way left; after 60 frames about 0.03 percent of it remains.
constexpr float kEase = 8.0f;
constexpr int32_t kGaugeWait = 60;
constexpr int32_t kCycleLength = 1300;
constexpr int32_t kBeamTime = 100;
// Starting from 0, the left orbit visits 0.8, 1.6 and 0.4, the right one 1.4, 0.8 and 0.2.
constexpr float kLeftOrbitStep = 0.8f, kRightOrbitStep = -0.6f;
constexpr int32_t kPunchFrom = 410, kAfterimagesFrom = 680, kLookAheadFrom = 400;
constexpr float kPunchReach = 5.0f, kAimOffset = 2.7f;
// In half-turns a frame, which is 1.8 degrees.
constexpr float kTurnMost = 0.01f;
constexpr int32_t kHeldFrom = 1, kHeldTo = 59;  // the beam holds the heading
// The bullet fans out of the fist during the punches.
struct Window {
  int32_t from, to;
};
// Both ends are left out and ArmAttack fires on every fourth count, so a window holds four
// volleys: 764, 768, 772 and 776 in the first.
constexpr Window kLeftFans[] = {{760, 780}, {960, 980}, {1160, 1180}};
constexpr Window kRightFans[] = {{840, 860}, {1040, 1060}, {1240, 1260}};
// A broken arm's rings, by its cycle count.
constexpr int32_t kLeftRings[] = {140, 220, 300};
// 20 counts behind the left arm's, so the rings of two broken arms alternate.
constexpr int32_t kRightRings[] = {160, 240, 320};
// The beam: charging from 100, firing from 30, fading below 20.
constexpr float kMuzzleReach = 3.0f;
constexpr int32_t kChargeBright = 31;
constexpr int32_t kFireFrom = 30, kFullFrom = 20;
constexpr float kBeamSpread = 0.75f, kBeamFade = 0.06f;
// The fold back and the front phase.
constexpr int32_t kFoldFrames = 100;
// Frames of the body's front phase, compared for equality: the body's frame has to pass through
// each of them.
constexpr int32_t kOpenMark = 300, kTurnMark = 470, kCloseMark = 1000;
constexpr int32_t kShrinkFrom = 700, kShrinkTo = 709;
constexpr int32_t kFarLasers[] = {800, 920};
constexpr int32_t kNearLaser = 860;
constexpr float kFrontLeft = 1.6f, kFrontRight = 0.4f, kFrontRadius = 2.5f;
constexpr float kTurnLeftTo = 1.75f, kTurnRightTo = 0.25f, kFrontTurn = 0.001f;
// The flip.
constexpr float kFlipReach = 0.2f, kFlipStep = 0.05f, kPitchStep = 0.1f;
constexpr int32_t kFlipWait = 10;
constexpr float kFlipBack = -0.25f;
// The slide-off in the destruction.
constexpr int32_t kSlideFrom = 180, kLeftGone = 190, kRightGone = 260;
constexpr float kSlide = 0.1f;

// kHittable says only that the arm was once made hittable. A broken arm stays in it, so that
// damage is not switched on again; whether it is broken is read from hitFlags.
enum ArmState : int32_t { kFirstUpdate = 0, kWaiting = 1, kHittable = 2 };

bool InAny(int32_t c, const Window (&windows)[3]) {
  for (const Window& w : windows) {
    if (c > w.from && c < w.to) return true;
  }
  return false;
}

bool OneOf(int32_t c, std::initializer_list<int32_t> marks) {
  for (int32_t m : marks) {
    if (c == m) return true;
  }
  return false;
}

// Closes in on the target without a fixed arrival frame, so the phases that use it end by a count.
void Ease(float& value, float to) { value += (to - value) / kEase; }

// Takes one step of 2 at most, enough for angles from -2 to 4.
float Wrapped(float a) {
  if (a > 2.0f) a -= 2.0f;
  if (a < 0.0f) a += 2.0f;
  return a;
}

}  // namespace

// The phase's movement comes first, then the arm's own state, then Place; beams, rings and the
// published pose follow it, so they use this frame's position. Where the right arm moves armPhase
// on, the left arm has to be updated before it in that frame, or it misses the phase's last step.
void GSBoss04Parts::MoveArm() {
  GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t side = kind == kArmLeft ? 0 : 1;
  const float s = side == 0 ? -1.0f : 1.0f;
  workInt[kSide] = side;
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float playerDirection = zet::GetDirectionAngle(GetPosition(), player);
  switch (body->armPhase) {
    case B::kArmsFolded:
      ArmRest(s);
      break;
    case B::kArmsUnfold:
      ArmUnfold(s);
      break;
    case B::kArmsAttack:
      ArmToAttackPlace(*body, s);
      break;
    case B::kArmsAttacking:
      ArmAttack(*body, s, playerDirection);
      break;
    case B::kArmsFoldBack:
      // Starts the count for ArmFoldBack's 100 frames. The phase ends with the right arm's update,
      // so each arm passes through here once, blocking shots from then on.
      workInt[kSubCounter] = 0;
      hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
      hitFlags.playerHarm = kHarmBody;
      if (kind == kArmRight) body->armPhase = B::kArmsFolding;
      break;
    case B::kArmsFolding:
      ArmFoldBack(*body, s);
      break;
    case B::kArmsFront:
      workInt[kSubCounter] = 0;
      workInt[kFrontStep] = 0;
      if (kind == kArmRight) body->armPhase = B::kArmsOut;
      break;
    case B::kArmsOut:
      ArmFront(*body, s);
      break;
    case B::kArmsDrawIn: {
      float& radius = workFloat[kPoseRadius];
      radius -= kDrawIn;
      if (radius <= 0.0f) {
        radius = 0.0f;
        workInt[kFrontStep] = 0;
      }
      ArmPose(s);
      break;
    }
    case B::kArmsFlip:
      ArmFlip(s);
      break;
    case B::kArmsBurst:
      workInt[kSubCounter] = workInt[kSubState] = 0;
      break;
    case B::kArmsSlideOff:
      ArmSlideOff(*body);
      // Leaves at once: ArmSlideOff has placed the arm itself or has killed it.
      return;
    default:
      break;
  }
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  // Runs once in the arm's life and makes the battery that hangs from it, telling it its side.
  if (state == kFirstUpdate) {
    (new GSBoss04Parts(kBattery, this))->workInt[kSide] = side;
    state = kWaiting;
    frame = 0;
  } else if (state == kWaiting) {
    ++frame;
    // Needs 60 updates in waiting as well as the body's arm phase. ArmToAttackPlace counts in the
    // same word and looks for exactly 0 and 60, so clearing it here also starts that count afresh.
    if (body->State() == B::kArmPhase && frame > kGaugeWait - 1) {
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      state = kHittable;
      frame = 0;
    }
  }
  Place();
  // armPhase is read again because the right arm may have set it during this very update.
  if (body->armPhase == B::kArmsAttacking) ArmRingsAndBeam(s);
  body->armPose[side] = {
      workFloat[kPoseAngle], workFloat[kPoseRadius], {workFloat[kOffsetX], workFloat[kOffsetY], workFloat[kOffsetZ]}};
  ArmBreakage(*body);
}

// Turns the polar pose into the offset from the body. At radius 0 the angle has no effect and the
// arm sits on its shoulder, x -0.77 or 0.77; the height is left alone.
void GSBoss04Parts::ArmPose(float s) {
  const float a = workFloat[kPoseAngle] * kPi;
  const float r = workFloat[kPoseRadius];
  workFloat[kOffsetX] = s * kShoulder + r * SinF(a);
  workFloat[kOffsetZ] = r * CosF(a) + workFloat[kExtraZ];
}

void GSBoss04Parts::ArmRest(float s) {
  workFloat[kPoseRadius] = kRestRadius;
  workFloat[kPoseAngle] = s < 0.0f ? kRestAngleLeft : kRestAngleRight;
  ArmPose(s);
}

// Steps 1 to 3 swing the arm out, wait 15 frames and draw it in to the shoulder. The swing covers
// 0.65 at 0.02 a frame and snaps into place on the 32nd; the drawing in takes about 14 frames
// more.
void GSBoss04Parts::ArmUnfold(float s) {
  float& angle = workFloat[kPoseAngle];
  float& radius = workFloat[kPoseRadius];
  int32_t& step = workInt[kSubState];
  int32_t& count = workInt[kSubCounter];
  const bool left = s < 0.0f;
  if (step == 0) step = 1;
  if (step == 1) {
    const float out = left ? kOutLeft : kOutRight;
    if (left && angle > kOutLeft) angle -= kSwing;
    if (!left && angle < kOutRight) angle += kSwing;
    // The window is 0.05 wide and a step 0.02, so the swing cannot jump over it.
    if (angle > out - kSwingSnap && angle < out + kSwingSnap) {
      angle = out;
      if (left) PlaySoundEffect(kSeMachine1, 0);
      step = 2;
      count = 0;
    }
  } else if (step == 2) {
    if (++count == kUnfoldWait) {
      step = 3;
      count = 0;
    }
  } else if (step == 3) {
    radius -= kDrawIn;
    if (radius <= 0.0f) {
      if (left) PlaySoundEffect(kSeMachine1, 0);
      // Step 4 ends the unfolding, and a later unfold phase finds nothing left to swing. ArmFlip
      // starts from the same step, so the flip depends on the arm having unfolded.
      step = 4;
      radius = 0.0f;
      const plat::Vector3 at = GetPosition();
      StreakRing(this, {at.x + s, at.y, at.z}, gCosmeticRandom);
    }
  }
  workFloat[kExtraZ] = 0.0f;
  ArmPose(s);
}

void GSBoss04Parts::ArmToAttackPlace(GSBoss04& body, float s) {
  workFloat[kHeading] = 1.0f;
  const float orbit = workFloat[kOrbit] * kPi;
  // The same place ArmAttack eases toward until count 410, so the hand-over to the attack makes no
  // jump.
  Ease(workFloat[kOffsetX], s * kPlaceX + SinF(orbit));
  Ease(workFloat[kOffsetY], kPlaceY);
  Ease(workFloat[kOffsetZ], kOrbitDepth * CosF(orbit));
  int32_t& frame = workInt[kFrame];
  if (frame == 0) PlaySoundEffect(kSeMachine1, 0);
  // Both arms have to reach 60 in the same frame, as the right one ends the phase here. Clearing
  // the count readies it for the next approach.
  if (frame == kGaugeWait) {
    if (kind == kArmRight) body.armPhase = B::kArmsAttacking;
    ShowLifeGauge(this, kind == kArmLeft ? 1 : 0);
    const plat::Vector3 at = GetPosition();
    new CEnemyEffectCommon(this, kEffectLockOnMarker, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    frame = 0;
  } else {
    ++frame;
  }
}

// Runs the 1300-count cycle: three orbit moves with a beam each, then from 410 on the punches. The
// marks are tested against the count before it is raised, the easing, fans and afterimages against
// the count after it.
void GSBoss04Parts::ArmAttack(const GSBoss04& body, float s, float playerDirection) {
  const bool left = s < 0.0f;
  int32_t& count = workInt[kSubCounter];
  float& orbit = workFloat[kOrbit];
  float& aim = workFloat[kAim];
  // Fixes the aim 40 counts before the punch. The punch and its bullet fans reuse this stored aim,
  // so a ship that moves in between is not followed.
  const auto aimAt = [&](float fromX) {
    plat::Vector3 player{0.0f, 0.0f, 0.0f};
    GetPlayerPositionOrZero(player);
    const plat::Vector3 b = body.GetPosition();
    const float d = zet::GetDirectionAngle({b.x + fromX, b.y, b.z}, player);
    aim = d;
    workFloat[kPunchX] = SinF(d * kPi) + s * kShoulder;
    workFloat[kPunchZ] = CosF(d * kPi);
  };
  const auto punch = [&] {
    const float f = Wrapped(aim + 1.0f);
    workFloat[kPunchX] = kPunchReach * SinF(f * kPi) + s * kShoulder;
    workFloat[kPunchZ] = kPunchReach * CosF(f * kPi);
    Sound(kSeArea4Arm);
  };
  const int32_t c0 = count;
  if (left) {
    if (OneOf(c0, {40, 140, 240})) {
      orbit += kLeftOrbitStep;
      if (orbit > 2.0f) orbit -= 2.0f;
      // The timer is lowered later in this same update, so the beam code first sees 99. The marks
      // are 100 apart, which lets one beam run out before the next is charged.
      workInt[kBeamTimer] = kBeamTime;
      workInt[kCharge] = 0;
    }
    if (OneOf(c0, {400, 680, 790, 990, 1190})) {
      workFloat[kPunchX] = -kPlaceX;
      workFloat[kPunchZ] = 1.0f;
    }
    if (OneOf(c0, {720, 920, 1120})) aimAt(kAimOffset);
    if (OneOf(c0, {760, 960, 1160})) punch();
  } else {
    if (OneOf(c0, {60, 160, 260})) {
      orbit += kRightOrbitStep;
      if (orbit < 0.0f) orbit += 2.0f;
      workInt[kBeamTimer] = kBeamTime;
      workInt[kCharge] = 0;
    }
    if (OneOf(c0, {401, 681, 870, 1070, 1270})) {
      workFloat[kPunchX] = kPlaceX;
      workFloat[kPunchZ] = 1.0f;
    }
    if (OneOf(c0, {800, 1000, 1200})) aimAt(-kAimOffset);
    if (OneOf(c0, {840, 1040, 1240})) punch();
  }
  // Followed by the increment, so 1300 leads to 1 and the cycle keeps its length of 1300.
  if (c0 == kCycleLength) count = 0;
  const int32_t c = ++count;
  zet::ModelDrawBlock& m = modelBlock;
  if (c < kPunchFrom) {
    const float o = orbit * kPi;
    Ease(workFloat[kOffsetX], s * kPlaceX + SinF(o));
    Ease(workFloat[kOffsetY], kPlaceY);
    Ease(workFloat[kOffsetZ], kOrbitDepth * CosF(o));
  } else {
    // The marks at 400 and 401 have set the punch target before this branch is first taken at 410.
    // The height is no longer eased and stays as the orbit left it.
    Ease(workFloat[kOffsetX], workFloat[kPunchX]);
    Ease(workFloat[kOffsetZ], workFloat[kPunchZ]);
    if (c > kAfterimagesFrom - 1 && c % 2 == 0) new GSBoss04Parts(left ? kAfterimageLeft : kAfterimageRight, this);
  }
  const int32_t difficulty = CurrentDifficulty();
  if (difficulty >= kNormal && c % 4 == 0 && InAny(c, left ? kLeftFans : kRightFans)) {
    const plat::Vector3 at = GetPosition();
    struct Shot {
      int32_t kind;
      float turn, speed;
    };
    constexpr Shot kFan[] = {{5, 0.9f, 0.6f},    {6, 0.0f, 0.6f},     {5, -0.9f, 0.6f},   {5, 0.9f, 0.6625f},
                             {6, 0.0f, 0.6625f}, {5, -0.9f, 0.6625f}, {5, 0.8f, 0.6625f}, {5, -0.8f, 0.6625f}};
    // The first six shots are two rows of three, the second row a little faster; hard adds the
    // last two of the table.
    const int32_t shots = difficulty == kHard ? 8 : 6;
    for (int32_t n = 0; n < shots; ++n) FireBullet(kFan[n].kind, at, aim + kFan[n].turn, kFan[n].speed);
    new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    Sound(kSeEnemyBulletLarge);
  }
  int32_t& timer = workInt[kBeamTimer];
  --timer;
  float& heading = workFloat[kHeading];
  float target = c > kLookAheadFrom ? 1.0f : playerDirection;
  // Kept for a broken arm's rings, which take the direction itself and not the slowly turning
  // heading.
  workFloat[kRingHeading] = target;
  // Between 59 and 1 the heading is frozen: the arm stops following about 30 frames before the
  // beam fires at 30, and the beam does not sweep.
  if (timer < kHeldFrom || timer > kHeldTo) {
    while (target < heading - 1.0f) target += 2.0f;
    while (target > heading + 1.0f) target -= 2.0f;
    heading += Clamp((target - heading) / 2.0f, -kTurnMost, kTurnMost);
    m.yaw = (heading + 1.0f) * kPi;
  }
}

// An arm that blocks shots fires rings at its marks, another one charges and fires the beam. It
// reads the count and timer that ArmAttack has just moved on, so it must run after it.
void GSBoss04Parts::ArmRingsAndBeam(float s) {
  const bool left = s < 0.0f;
  const int32_t c = workInt[kSubCounter];
  zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 at = GetPosition();
  if (hitFlags.shotHit == kHitBlocks) {
    bool ring = false;
    for (int32_t mark : left ? kLeftRings : kRightRings) ring = ring || c == mark;
    if (!ring) return;
    const int32_t difficulty = CurrentDifficulty();
    const float h = workFloat[kRingHeading];
    // 16 steps of 0.125 half-turns make the full circle of 2. The fastest ring is shifted by half
    // a step, so the normal ring's bullets lie in its gaps; the total is 16, 32 or 48 bullets by
    // difficulty.
    for (int32_t n = 0; n < 16; ++n) {
      const float a = static_cast<float>(n) * 0.125f;
      FireBullet(2, at, a + h + 0.0625f, 0.35f);
      if (difficulty >= kNormal) FireBullet(2, at, a + h, 0.28f);
      if (difficulty == kHard) FireBullet(2, at, a + h + 0.0625f, 0.21f);
      new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      Sound(kSeEnemyBulletLarge);
    }
    return;
  }
  const int32_t timer = workInt[kBeamTimer];
  if (timer < 1 || timer > kBeamTime) return;
  int32_t& charge = workInt[kCharge];
  float& width = workFloat[kBeamWidth];
  // The yaw is the heading plus one half-turn, so adding pi again points the muzzle along the
  // heading. The beam's angle below takes that half-turn off instead.
  const plat::Vector3 muzzle{at.x + kMuzzleReach * SinF(m.yaw + kPi), at.y, at.z + kMuzzleReach * CosF(m.yaw + kPi)};
  const int32_t glow = charge < kChargeBright ? kEffectChargeGlow : kEffectChargeGlowPlain;
  new CEnemyEffectCommon(this, glow, muzzle.x, muzzle.y, muzzle.z, 0.5f, 0.0f, 0.0f, charge, 0.0f);
  ++charge;
  // 99 is the first value seen here after a mark, so the sound plays once for each beam.
  if (timer == kBeamTime - 1) PlaySoundEffect(kSeCannon1, 0);
  if (timer > kFireFrom) return;
  if (timer == kFireFrom) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, 0.5f, 0, 0.0f,
                                 m.yaw, 0.0f);
    new CEnemyEffectCommonParent(this, kHolderRing, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, 0.5f, 0, 0.0f, 0.0f,
                                 0.0f);
    PlaySoundEffect(kSeCannon2, 0);
    // The charge has served the glow up to now and starts again as the age of the beam.
    charge = 0;
  } else if (c % 4 == 0) {
    PlaySoundEffect(kSeCannon3, 0);
  }
  if (timer > kFullFrom) width = 1.0f;
  // Together with the step above this makes two a frame while firing: the beam pieces get 1, 3, 5
  // and so on.
  ++charge;
  new CEneyBeam(this, nullptr, kBeamHead, muzzle.x, muzzle.y, muzzle.z, m.yaw / kPi - 1.0f, 0, charge, kBeamSpread,
                width);
  // Losing 0.06 a frame from 19 down, the width reaches 0 at timer 3; Max keeps it from going
  // negative.
  if (timer < kFullFrom) width = Max(width - kBeamFade, 0.0f);
}

// Eases to the place ArmPose gives for radius 0, so the unfold that follows takes over without a
// jump. The yaw of a full turn matches heading 1, since yaw is heading plus one half-turn.
void GSBoss04Parts::ArmFoldBack(GSBoss04& body, float s) {
  workFloat[kHeading] = 1.0f;
  modelBlock.yaw = kFullTurn;
  Ease(workFloat[kOffsetX], s * kShoulder);
  Ease(workFloat[kOffsetY], 0.0f);
  Ease(workFloat[kOffsetZ], 0.0f);
  if (++workInt[kSubCounter] == kFoldFrames && kind == kArmRight) body.armPhase = B::kArmsUnfold;
}

// Both arms run on the body's frame and so stay in step. They extend from 300 for about 25 frames,
// turn from 470 for about 150, and have to be in step 4 by 700, since the shortening and the
// lasers are tested only there.
void GSBoss04Parts::ArmFront(const GSBoss04& body, float s) {
  const bool left = s < 0.0f;
  const int32_t b = body.Frame();
  int32_t& step = workInt[kFrontStep];
  float& angle = workFloat[kPoseAngle];
  float& radius = workFloat[kPoseRadius];
  if (b == kOpenMark) step = 1;
  if (b == kTurnMark) step = 3;
  const auto laser = [&](plat::Vector3 from) {
    new CEnemyEffectCommon(this, kEffectPop, from.x, from.y, from.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    new CEHomingLaser001(0, kHomingChase, from.x, from.y, from.z, left ? 0.1f : -0.1f, 0.3f, 12, 0.03f);
    PlaySoundEffect(kSeEnemyLaser2, 0);
  };
  switch (step) {
    case 0:
      angle = left ? kFrontLeft : kFrontRight;
      break;
    case 1:
      radius += 0.1f;
      if (radius >= kFrontRadius) {
        radius = kFrontRadius;
        step = 2;
        PlaySoundEffect(kSeMachine1, 0);
      }
      break;
    case 3:
      if (left ? angle < kTurnLeftTo : angle > kTurnRightTo) {
        angle += left ? kFrontTurn : -kFrontTurn;
      } else {
        step = 4;
      }
      break;
    case 4: {
      const plat::Vector3 at = GetPosition();
      // Ten frames of 0.1, both ends included, bring the radius from 2.5 to 1.5.
      if (b >= kShrinkFrom && b <= kShrinkTo) radius -= 0.1f;
      // The offset goes against the arm's side, so the laser starts nearer the middle of the body,
      // and at height 0.
      if (OneOf(b, {kFarLasers[0], kFarLasers[1]})) laser({at.x - 2.5f * s, 0.0f, at.z + 4.0f});
      if (b == kNearLaser) laser({at.x - 1.5f * s, 0.0f, at.z - 0.5f});
      if (b == kCloseMark) step = 5;
      break;
    }
    case 5:
      radius -= 0.1f;
      if (radius <= 0.0f) {
        radius = 0.0f;
        // Step 0 puts the angle back to its start, ready for the next opening at 300.
        step = 0;
        PlaySoundEffect(kSeMachine1, 0);
        StreakRing(this, GetPosition(), gCosmeticRandom);
      }
      break;
    default:
      break;
  }
  ArmPose(s);
}

// Enters at step 4, where ArmUnfold stopped, and with another step below 4 would do nothing. It
// pushes the arm out, turns it over, draws it in and slides it back, with ten-frame waits between,
// about 76 frames in all.
void GSBoss04Parts::ArmFlip(float s) {
  const bool left = s < 0.0f;
  float& radius = workFloat[kPoseRadius];
  int32_t& step = workInt[kSubState];
  int32_t& count = workInt[kSubCounter];
  zet::ModelDrawBlock& m = modelBlock;
  switch (step) {
    case 4:
      radius += kFlipStep;
      if (radius >= kFlipReach) {
        if (left) PlaySoundEffect(kSeMachine1, 0);
        step = 5;
        radius = kFlipReach;
        count = 0;
      }
      break;
    case 5:
    case 7:
    case 9:
      // Three waits share this code. The battery is opened at the end of the last one, which is
      // why step is compared before it is raised.
      if (++count >= kFlipWait) {
        count = 0;
        if (step == 9) workInt[kBatteryOpen] = 1;
        ++step;
      }
      break;
    case 6:
      m.pitch += kPitchStep;
      // Steps of 0.1 would pass pi on the 32nd frame, so the pitch is set to exactly half a turn.
      if (m.pitch >= kPi) {
        m.pitch = kPi;
        step = 7;
      }
      break;
    case 8:
      radius -= kFlipStep;
      if (radius <= 0.0f) {
        if (left) PlaySoundEffect(kSeMachine2, 0);
        step = 9;
        radius = 0.0f;
        StreakRing(this, GetPosition(), gCosmeticRandom);
      }
      break;
    case 10:
      workFloat[kExtraZ] -= kFlipStep;
      // The offset lies in kExtraZ, which ArmPose adds to z, so it holds although the radius is 0.
      if (workFloat[kExtraZ] < kFlipBack) {
        workFloat[kExtraZ] = kFlipBack;
        step = 11;
      }
      break;
    default:
      break;
  }
  ArmPose(s);
}

// Runs on the body's burning frame. The left arm slides outward from 181 and blows up at 190; the
// right one stays in place until it blows up at 260.
void GSBoss04Parts::ArmSlideOff(const GSBoss04& body) {
  const int32_t b = body.Frame();
  if (kind == kArmLeft && b > kSlideFrom) workFloat[kOffsetX] -= kSlide;
  if (b == (kind == kArmLeft ? kLeftGone : kRightGone)) {
    const plat::Vector3 at = GetPosition();
    new CEnemyExplode(kExplosionBigRings, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    KillObject(this);
    return;
  }
  Place();
}

// A whole arm is held at life 1 until it is hittable, and gives up its
// life when the arm phase ends; only a hittable arm breaks.
void GSBoss04Parts::ArmBreakage(GSBoss04& body) {
  if (life <= 0 && hitFlags.shotHit == kHitBlocks) life = 1;
  // On the fold-back frame MoveArm has already made the arm block, so losing its life there does
  // not count as a break and the next update raises it to 1. An arm still taking damage in a later
  // phase goes on to break below.
  if (body.armPhase >= B::kArmsFoldBack && life > 1) life = 0;
  if (life > 0 || hitFlags.shotHit != kHitTakesDamage) return;
  const plat::Vector3 at = GetPosition();
  new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  ++body.partsDown;
  // Blocking is the mark of a broken arm: it turns the beam into rings and stops the next check
  // before partsDown could be raised twice.
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  SetModel(this, kind == kArmLeft ? kModelA4BossArmLeftDark : kModelA4BossArmRightDark);
  new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
}
