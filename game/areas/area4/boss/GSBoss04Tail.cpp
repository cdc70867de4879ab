// The boss's rear and the tail it grows: the rear slides out to fire
// missiles in the arm phase and carries the thruster flames; in the
// transition it grows a root, eight swaying segments and a pincer whose
// blades snap open and shut. The segments fire homing lasers in the dive
// and bullet fans in the chase, the pincer laser volleys; in the
// destruction the segments blow up from the tip to the root. None of it
// can be hurt.
#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSBoss04;

// The rear slides 0.39 back to fire, three pairs of missiles every 30
// frames while it is out.
constexpr float kRearSlide = 0.025f, kRearOut = -0.39f;
constexpr int32_t kMissileRound = 30;
// One pair of missiles. `at` is its frame within the round of 30; the heading, in half-turns, is
// added to 1.0 for the left missile and subtracted for the right.
struct MissileShot {
  int32_t at;
  float back, heading, speed;
};
constexpr MissileShot kMissileShots[] = {{0, 0.0f, 0.25f, 0.15f}, {10, 0.1f, 0.35f, 0.175f}, {20, 0.2f, 0.5f, 0.2f}};
constexpr float kMissileTurn = 0.015f;
// The exhaust: bright in the final phase's dive, out once the end begins.
constexpr int32_t kExhaustOff = 0, kExhaustOn = 1, kExhaustBright = 3;
constexpr int32_t kBrightFrom = 500, kBrightTo = 699;
constexpr plat::Vector3 kFlames[] = {
    {-0.375f, 0.15f, -0.75f}, {0.375f, 0.15f, -0.75f}, {-0.375f, -0.15f, -0.75f}, {0.375f, -0.15f, -0.75f}};
constexpr float kFlameSize = 0.4f;
// The tail.
constexpr float kRootIn = -0.5f, kRootOut = -0.74f, kRootSlide = 0.05f;
constexpr int32_t kRootWait = 10;
// A cycle is 2.0 long, so it takes about 100 frames at the slow step and about 20 at the fast one.
constexpr float kSwayFast = 0.1f, kSwaySlow = 0.02f, kSwayWide = 1.0f, kSwayNarrow = 0.3f;
constexpr float kSegmentShift = 0.1f, kSegmentBend = 0.02f, kSegmentX = 0.03f, kSegmentLength = -0.3f;
constexpr float kGrow = 0.1f;
constexpr int32_t kLastSegment = GSBoss04Parts::kTailSegments - 1;
// Segment i fires 4 * i frames after a mark: segment 0 at 570, segment 7 at 598, so the first wave
// is through before the second starts at 630.
constexpr int32_t kBoltMarks[] = {570, 630};
constexpr int32_t kFansFrom = 1100, kFansTo = 1399;
// Indexed by difficulty, 0 to 2. A segment fires when the remainder is 2 * i, at most 14 for the
// last one, so a period of 14 or less would silence the end of the tail.
constexpr int32_t kFanEvery[3] = {64, 48, 32};
struct FanShot {
  float turn, speed;
};
constexpr FanShot kTailFan[] = {{0.0f, 0.2f}, {0.2f, 0.4f}, {0.4f, 0.6f}, {-0.2f, 0.4f}, {-0.4f, 0.6f}};
constexpr int32_t kBlowFrom = 400;
// The pincer.
constexpr int32_t kPincerWait = 20;
constexpr int32_t kPincerSingles[] = {1220, 1280};
constexpr int32_t kPincerTriple = 1340;
constexpr float kPincerSpread = 0.4f;
// From 0 a blade needs 16 calls to open: fifteen steps make 0.75 and the next sets the angle. A
// crossing from one side to the other takes 32.
constexpr float kBladeOpen = 0.785398f, kBladeSwing = 0.05f;
constexpr float kInnerX = 0.09f, kInnerZ = 0.05f, kOuterX = 0.04f, kOuterZ = -0.2f;
constexpr int32_t kHoldAt = 11, kHoldUntil = 61;
// Kept by the pincer's base, which moves it from kShut to kInnerOpens; the blades move it on from
// there.
enum PincerSignal : int32_t { kShut = 0, kInnerOpens = 1, kHold = 2, kOuterOpens = 3, kSnapping = 4 };

void Steam(CEnemyGlobal* part, plat::Vector3 at, float vx) {
  new CEnemyEffectCommon(part, kEffectSparkSource, at.x, at.y, at.z, vx, 0.2f, -0.5f, 0, 0.0f);
}

// Swings the yaw toward the angle by one step; true on arrival.
bool Swing(float& yaw, float to) {
  // Within one step the angle is set exactly. Stepping on would hop back and forth over the target
  // and never report an arrival.
  if (Abs(to - yaw) <= kBladeSwing) {
    yaw = to;
    return true;
  }
  yaw += to > yaw ? kBladeSwing : -kBladeSwing;
  return false;
}

}  // namespace

void GSBoss04Parts::MoveRear() {
  GSBoss04* body = BodyOf(GetParent(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  float& z = workFloat[kOffsetZ];
  int32_t& step = workInt[kSubState];
  const plat::Vector3 at = GetPosition();
  switch (body->rearPhase) {
    case B::kRearIdle:
      step = 0;
      workInt[kSubCounter] = 0;
      break;
    case B::kRearFire:
      // The steps are 1 sliding out, 2 out, 3 sliding back, 4 back. Plain ifs in a row let the
      // slide begin in the frame the phase changes.
      if (step == 0) step = 1;
      if (step == 1) {
        z -= kRearSlide;
        // From 0 the sixteenth step would give -0.40 and is held at -0.39. Step 2 is what lets the
        // missiles below fire.
        if (z < kRearOut) {
          z = kRearOut;
          step = 2;
          PlaySoundEffect(kSeMachine1, 0);
          Steam(this, {at.x - 1.0f, at.y, at.z}, -0.5f);
          Steam(this, {at.x + 1.0f, at.y, at.z}, 0.5f);
        }
      }
      break;
    case B::kRearRetract:
      // The way back starts only from step 2. A retract that came during the slide out would
      // neither move the rear nor hand kRearIdle back.
      if (step == 2) step = 3;
      if (step == 3) {
        z += kRearSlide;
        if (z > 0.0f) {
          z = 0.0f;
          step = 4;
          PlaySoundEffect(kSeMachine1, 0);
          Steam(this, {at.x - 1.0f, at.y, at.z}, -0.5f);
          Steam(this, {at.x + 1.0f, at.y, at.z}, 0.5f);
        }
      }
      // Answers the body by setting its phase back; the idle case then clears the step so that the
      // next kRearFire can start.
      if (step == 4) body->rearPhase = B::kRearIdle;
      break;
    case B::kTailGrows:
      // Step 1 is also the signal the new root waits for before sliding out. Advancing the body's
      // phase keeps a second root from being made in the next frame.
      step = 1;
      new GSBoss04Parts(kTailRoot, this);
      ++body->rearPhase;
      break;
    default:
      break;
  }
  const int32_t b = body->Frame();
  const int32_t bodyState = body->State();
  // Relies on the order of the body's states: kDestroyed and every later one put the exhaust out.
  if (bodyState >= B::kDestroyed) {
    glowLevel = kExhaustOff;
  } else if (bodyState == B::kFinalPhase && b % 2 == 0 && b >= kBrightFrom && b <= kBrightTo) {
    // Even frames only, so from 500 to 699 the exhaust flickers between bright and normal.
    glowLevel = kExhaustBright;
  } else {
    glowLevel = kExhaustOn;
  }
  int32_t& state = workInt[kState];
  if (state == 0) {
    for (const plat::Vector3& f : kFlames) {
      new CEnemyEffectCommonParent(this, kHolderGlowAnchor, f.x, f.y, f.z, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f, 0.0f,
                                   0.0f);
    }
    state = 1;
  } else if (body->rearPhase == B::kRearFire && step == 2) {
    int32_t& count = workInt[kFrame];
    // At 0, 10 and 20 of each round one pair leaves. At 10 the left missile heads 1.35, the right
    // one 0.65, both at speed 0.175.
    const int32_t r = count % kMissileRound;
    for (const MissileShot& shot : kMissileShots) {
      if (r != shot.at) continue;
      new CEneyMissile(kMissileHoming, at.x - 1.0f, at.y, at.z - shot.back, 1.0f + shot.heading, shot.speed,
                       kMissileTurn);
      new CEneyMissile(kMissileHoming, at.x + 1.0f, at.y, at.z + shot.back, 1.0f - shot.heading, shot.speed,
                       kMissileTurn);
      PlaySoundEffect(kSeMissile, 0);
    }
    ++count;
  } else {
    // Cleared whenever the rear is not fully out, so each new firing starts with the first pair.
    workInt[kFrame] = 0;
  }
  Place();
}

void GSBoss04Parts::MoveTailRoot() {
  const CEnemyGlobal* rear = GetParent(this);
  const GSBoss04* body = BodyOf(rear);
  if (rear == nullptr || body == nullptr) {
    KillObject(this);
    return;
  }
  float& z = workFloat[kOffsetZ];
  int32_t& step = workInt[kSubState];
  if (step == 0) {
    z = kRootIn;
    // Held in until the rear reports step 1.
    if (rear->workInt[kSubState] == 1) step = 1;
  } else if (step == 1) {
    z -= kRootSlide;
    // From -0.5 the fifth step gives -0.75 and is held at -0.74.
    if (z <= kRootOut) {
      z = kRootOut;
      PlaySoundEffect(kSeMachine1, 0);
      step = 2;
    }
  } else if (step == 2) {
    // The wait ends on the eleventh frame. Step 3 is what the first segment waits for before it
    // extends.
    if (++workInt[kSubCounter] > kRootWait) {
      workInt[kSubCounter] = 0;
      step = 3;
    }
  }
  float& phase = workFloat[kSwayPhase];
  float& amplitude = workFloat[kSwayAmplitude];
  // While the body burns the tail sways five times as fast.
  if (body->State() == B::kBurning) {
    phase += kSwayFast;
    amplitude = Min(amplitude + kSwayFast, kSwayWide);
  } else {
    phase += kSwaySlow;
    amplitude = kSwayNarrow;
  }
  // 2.0 half-turns are one full cycle, so taking them off leaves the sine unbroken.
  if (phase > 2.0f) phase -= 2.0f;
  workFloat[kSwayValue] = SinF(phase * kPi) * amplitude;
  workFloat[kOffsetX] = workFloat[kOffsetY] = 0.0f;
  // The new segment's index is left at 0, which makes it the one that drives the extension.
  if (workInt[kState] == 0) {
    new GSBoss04Parts(kTailSegment, this);
    workInt[kState] = 1;
  }
  Place();
}

// A segment or the pincer's base: out with the tail's extension, bent by
// the sway that runs down the chain.
void GSBoss04Parts::TailFollow(const GSBoss04Parts& up) {
  float& extension = workFloat[kPoseRadius];
  // Only the segment on the root keeps an extension of its own; the others and the pincer copy the
  // one above, so the whole tail grows from a single value.
  if (up.kind != kTailRoot) extension = up.workFloat[kPoseRadius];
  float& phase = workFloat[kSwayPhase];
  // Each link lags its parent by 0.1 half-turns, which makes the sway travel down the tail. It
  // needs no wrap, as the root's phase is wrapped and the sine repeats.
  phase = up.workFloat[kSwayPhase] + kSegmentShift;
  // The bend is at most 0.02 half-turns, about 3.6 degrees. At full extension that puts the link
  // some 0.002 to the side and 0.299 behind its parent; at extension 0 it sits on the parent's
  // origin.
  const float w = SinF(phase * kPi) * kSegmentBend;
  workFloat[kOffsetX] = extension * kSegmentX * SinF(w * kPi);
  workFloat[kOffsetY] = 0.0f;
  workFloat[kOffsetZ] = extension * kSegmentLength * CosF(w * kPi);
  modelBlock.yaw = -SinF(w * kPi);
}

void GSBoss04Parts::MoveTailSegment() {
  const auto* up = dynamic_cast<const GSBoss04Parts*>(GetParent(this));
  const GSBoss04* body = BodyOf(up);
  if (up == nullptr || body == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t i = workInt[kSide];
  const plat::Vector3 here = GetPosition();
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float aim = zet::GetDirectionAngle(here, player);
  int32_t& step = workInt[kSubState];
  // The other segments get their extension in TailFollow, so it has to be updated before that
  // call.
  if (i == 0) {
    float& extension = workFloat[kPoseRadius];
    if (step == 0) {
      extension = 0.0f;
      if (up->workInt[kSubState] == 3) step = 1;
    } else if (step == 1) {
      extension += kGrow;
      if (extension > 1.0f) {
        extension = 1.0f;
        step = 2;
        PlaySoundEffect(kSeMachine2, 0);
        for (float vx : {-0.5f, 0.5f, -0.25f, 0.25f}) Steam(this, here, vx);
      }
    }
  }
  TailFollow(*up);
  int32_t& state = workInt[kState];
  if (state == 0) {
    // The chain builds itself, each segment making the next in its first step; segment 7 makes the
    // pincer's base instead.
    auto* next = new GSBoss04Parts(i < kLastSegment ? kTailSegment : kPincerBase, this);
    next->workInt[kSide] = i + 1;
    state = 1;
  } else {
    const int32_t b = body->Frame();
    if (body->State() == B::kFinalPhase) {
      for (int32_t mark : kBoltMarks) {
        if (b != mark + 4 * i) continue;
        // Turned to half-turns, so the two lasers leave 0.5 to either side and go round with the
        // body's roll.
        const float roll = body->GetRoll() / kPi;
        for (float side : {-0.5f, 0.5f}) {
          new CEHomingLaser001(3, kHomingBolt, here.x, here.y, here.z, -roll + side, 0.5f, 12, 0.03f);
        }
        PlaySoundEffect(kSeEnemyLaser2, 0);
      }
      // With a period of 64, segment 0 fires at 1152, 1216, 1280 and 1344, and segment 3 six
      // frames after each.
      if (b >= kFansFrom && b <= kFansTo && b % kFanEvery[CurrentDifficulty()] == 2 * i) {
        for (const FanShot& shot : kTailFan) FireBullet(2, here, aim + shot.turn, shot.speed);
        new CEnemyEffectCommon(this, kEffectHitFlash, here.x, here.y, here.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        Sound(kSeEnemyBulletLarge);
      }
    }
    // Segment 7 blows at 372 and segment 0 at 400. The tip has to go first: a segment removes
    // itself without an explosion once its parent is gone.
    if (body->State() == B::kBurning && b == kBlowFrom - 4 * i) {
      new CEnemyExplode(kExplosionBig, here.x, here.y, here.z, 0.0f, 0.0f, 0.0f);
      Sound(kSeExplode3);
      KillObject(this);
      return;
    }
  }
  Place();
}

void GSBoss04Parts::MovePincerBase() {
  const auto* up = dynamic_cast<const GSBoss04Parts*>(GetParent(this));
  const GSBoss04* body = BodyOf(up);
  if (up == nullptr || body == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& step = workInt[kSubState];
  if (step == 0) {
    step = 1;
  } else if (step == 1) {
    // The base's own extension, copied down the chain by TailFollow, tells it that the tail is
    // fully out.
    if (workFloat[kPoseRadius] >= 1.0f) step = 2;
  } else if (step == 2) {
    if (++workInt[kSubCounter] > kPincerWait) {
      // The only push the base gives: from kShut to kInnerOpens, after 21 frames. Step 3 then does
      // nothing more.
      ++workInt[kPincerSignal];
      workInt[kSubCounter] = 0;
      step = 3;
    }
  }
  TailFollow(*up);
  int32_t& state = workInt[kState];
  if (state == 0) {
    // One inner blade a side; each makes its own outer blade.
    for (int32_t side = 0; side < 2; ++side) (new GSBoss04Parts(kPincerInner, this))->workInt[kSide] = side;
    state = 1;
  } else if (body->State() == B::kFinalPhase) {
    const int32_t b = body->Frame();
    const plat::Vector3 at = GetPosition();
    const float yaw = body->GetYaw();
    const auto volley = [&](std::initializer_list<float> turns) {
      new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      // The lasers start at height 0, while the flash appears at the pincer's own height.
      for (float turn : turns) new CEHomingLaser001(0, kHomingChase, at.x, 0.0f, at.z, yaw + turn, 0.3f, 12, 0.03f);
      PlaySoundEffect(kSeEnemyLaser2, 0);
    };
    if (b == kPincerSingles[0] || b == kPincerSingles[1]) volley({0.0f});
    if (b == kPincerTriple) volley({0.0f, kPincerSpread, -kPincerSpread});
  }
  Place();
}

void GSBoss04Parts::MovePincerBlade() {
  CEnemyGlobal* up = GetParent(this);
  // An outer blade hangs on its inner one, so the base is its grandparent.
  CEnemyGlobal* baseObject = kind == kPincerInner ? up : (up != nullptr ? GetParent(up) : nullptr);
  auto* base = dynamic_cast<GSBoss04Parts*>(baseObject);
  if (up == nullptr || base == nullptr) {
    KillObject(this);
    return;
  }
  const bool inner = kind == kPincerInner;
  const int32_t side = workInt[kSide];
  const float s = side == 0 ? -1.0f : 1.0f;
  // A reference into the base: a change by one blade is seen by the other three.
  int32_t& signal = base->workInt[kPincerSignal];
  workInt[kPincerSignal] = signal;
  float& yaw = modelBlock.yaw;
  int32_t& count = workInt[kSubCounter];
  // Open is +45 degrees for the inner blade of side 0, the outer the other way.
  const float open = (inner ? -s : s) * kBladeOpen;
  switch (signal) {
    case kInnerOpens:
      // The first inner blade to arrive moves the signal on for all of them.
      if (inner && Swing(yaw, open)) signal = kHold;
      break;
    case kHold:
      // Only inner blades count, so the outer ones start after eleven frames of hold.
      if (inner && ++count == kHoldAt) signal = kOuterOpens;
      break;
    case kOuterOpens:
      if (inner && count < kHoldUntil) ++count;
      if (!inner && Swing(yaw, open)) signal = kSnapping;
      break;
    case kSnapping: {
      // Shut and open without rest, the outer blade against the inner.
      int32_t& closing = workInt[kSubState];
      // Each blade keeps its own direction and turns round on arrival. The signal is not changed
      // again, so this goes on until the blade is removed.
      if (Swing(yaw, closing == 0 ? -open : open)) closing = 1 - closing;
      break;
    }
    default:
      break;
  }
  // In the parent's frame, so an outer blade's offset is taken from its inner blade and swings
  // with it.
  workFloat[kOffsetX] = s * (inner ? kInnerX : kOuterX);
  workFloat[kOffsetY] = 0.0f;
  workFloat[kOffsetZ] = inner ? kInnerZ : kOuterZ;
  int32_t& state = workInt[kState];
  if (state == 0) {
    // Models wait for the first step because the side is written only after construction. The
    // outer blade is handed the same side.
    if (inner) {
      (new GSBoss04Parts(kPincerOuter, this))->workInt[kSide] = side;
      SetModel(this, side == 0 ? kModelA4BossPincer1Left : kModelA4BossPincer1Right);
    } else {
      SetModel(this, side == 0 ? kModelA4BossPincer2Left : kModelA4BossPincer2Right);
    }
    state = 1;
  }
  Place();
}
