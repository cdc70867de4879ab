// The final boss's eight arms: the roots (the arm battle's targets), the
// two joints that curl the arm out and swing it on a fixed schedule, the
// tip that steers at the ship and fires lasers and twin beams, and the end
// segments' beams of the first battle. The segments and their wrecks are
// in GSLastBossparts.cpp.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSLastBoss;
using K = GSLastBossparts;

constexpr float kRootTurnBack = 0.05f;
constexpr float kArmReach = 3.5f;  // between joint and joint, joint and tip

// The joints curl from frame 10 of the opening.
constexpr int32_t kCurlStarts = 10;
constexpr float kCurlStep = 0.01f;
constexpr float kUncurlStep = 0.05f;
constexpr float kPitchBack = 0.05f;
constexpr float kSecondJointBend = -0.35f;
constexpr float kTipBend = -0.4f;

// The arm battle's window of each arm: 512 frames from 8 x its index.
constexpr int32_t kWindow = 512;
constexpr int32_t kSwingSpan = 64;

// The tips: steering at most 0.05 a frame; lasers beyond the difficulty's
// distance, every period of their arm's own.
constexpr float kSteerShare = 0.25f, kSteerLimit = 0.05f;
constexpr float kFireDistance[3] = {13.0f, 12.0f, 11.0f};
constexpr int32_t kFireEvery[8] = {64, 80, 56, 64, 72, 56, 72, 80};
constexpr int32_t kFireEveryFor[3] = {4, 0, -4};
constexpr float kMuzzleReach = 4.5f;
constexpr float kTipLaserSpeed = 0.175f;

// Beams: the tips' in frames 600 to 1200 of the arm battle, the end
// segments' in 512 to 1200 of the first.
constexpr int32_t kTipBeamFrom = 600, kTipWidthRisesAfter = 660;
constexpr int32_t kEndBeamMark = 360, kEndBeamFrom = 512, kEndWidthRisesAfter = 572;
constexpr int32_t kBeamTo = 1200, kWidthFallsAfter = 1140;
constexpr float kBeamStartWidth = 0.5f, kWidthRise = 0.03f, kWidthFall = 0.06f;
constexpr float kEndBeamDown = 2.5f;
constexpr float kBeamRingSize = 0.75f;

bool IsLeftKind(int32_t kind) { return kind == K::kJointLeft || kind == K::kSecondJointLeft || kind == K::kTipLeft; }

// The yaw a joint adds in its arm's window of the arm battle: the first
// joints' column and the second joints' of the schedule, c being the
// left (21, 22) or right (24, 25) joint's factor.
float SwingStep(bool first, bool left, int32_t index, int32_t f, float yaw) {
  const int32_t since = f - 8 * index;
  if (since < 0 || since >= kWindow) return 0.0f;
  const bool even = index % 2 == 0;
  const float turn = left ? -1.0f : 1.0f;  // left -, right +
  if (first) {
    switch (since / kSwingSpan) {
      case 0:
        return (even ? 0.01f : -0.01f) * (left ? 0.8f : 1.0f);
      case 2:
        return 0.02f * turn;
      case 3:
        return (yaw <= kPi ? 0.03f : -0.03f) * (left ? 1.0f : 0.8f);
      case 4:
        return index % 4 == 1 ? 0.04f : -0.04f;
      case 5:
        return (even ? 0.01f : -0.01f) * (left ? 0.8f : 1.0f);
      case 7:
        return 0.05f * turn;
      default:
        return 0.0f;
    }
  }
  switch (since / kSwingSpan) {
    case 0:
      return (index % 4 == 0 ? 0.07f : -0.07f) * (left ? 0.8f : 1.0f);
    case 1:
      return 0.06f * turn;
    case 3:
      return (even ? 0.05f : -0.05f) * (left ? 1.0f : 0.8f);
    case 4:
      return index % 3 == 1 ? 0.01f : -0.01f;
    case 6:
      return (even ? 0.03f : -0.03f) * (left ? 0.8f : 1.0f);
    case 7:
      return -0.05f * turn;
    default:
      return 0.0f;
  }
}

// The body's frame, 0 without a body.
int32_t BodyFrame(const GSLastBoss* body) { return body != nullptr ? body->workInt[B::kFrame] : 0; }

}  // namespace

// An arm's root: turned to its place around the hub, a target from the
// arm battle on; destroyed (or out of time) it counts for the body and
// marks its arm destroyed, which the segments turn into wrecks.
void GSLastBossparts::MoveRoot() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  const float phi = (0.25f * static_cast<float>(workInt[kIndex]) + 0.125f) * kPi;
  workFloat[kOffsetX] = SinF(phi) / BodyScale();
  Place();
  if (state == 0) {
    new GSLastBossparts(kind == kRootLeft ? kJointLeft : kJointRight, 0.0f, 0.0f, 0.0f, this);
    m.roll = phi;
    state = 1;
  } else if (state < B::kArmsUp) {
    state = body->workInt[B::kState];
  } else if (state == B::kArmsUp) {
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    destructionClass = kDestroyLivesOn;
    hitFlags.playerHarm = kHarmAttack;
    state = B::kArmBattle;
    f = 0;
  } else if (state == B::kArmBattle) {
    if (m.roll > kPi) {
      m.roll += kRootTurnBack;
      if (m.roll >= kFullTurn) m.roll = 0.0f;
    } else {
      m.roll -= kRootTurnBack;
      if (m.roll <= 0.0f) m.roll = 0.0f;
    }
    f = body->workInt[B::kFrame];
    if (f == B::kArmCycle - 1 && ++workInt[kCycles] == kRootCycles) life = 0;
    if (life <= 0) {
      workInt[kDestroyed] = 1;
      state = B::kTurnAround;
      f = 0;
      Explode(kExplosionBigRings, GetPosition(), {0.0f, 0.0f, 0.0f});
      Sound(kSeExplode3);
      ++body->workInt[B::kDestroyed];
    }
  } else if (++f > 1) {
    KillObject(this);
  }
}

// The first joint: curls the arm out behind the body as the shoulders
// open, straightens in the arm battle and swings on the schedule.
void GSLastBossparts::MoveJoint() {
  const GSLastBoss* body = FollowDownTheArm(0.0f);
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  const bool left = kind == kJointLeft;
  if (state == 0) {
    new GSLastBossparts(left ? kSecondJointLeft : kSecondJointRight, 0.0f, 0.0f, 0.0f, this);
    new GSLastBossparts(left ? kSegmentUpperLeft : kSegmentUpperRight, 0.0f, 0.0f, 0.0f, this);
    state = 1;
  } else if (state < B::kArmBattle) {
    if (FollowTheOpening(*body)) body->Sound(kSeMachine2);
  }
  if (state <= B::kArmsUp) {
    m.roll = 0.0f;
    m.pitch = kPi * (1.0f - 0.25f * workFloat[kOpenValue]);
  } else {
    m.pitch = Max(m.pitch - kPitchBack, 0.0f);
    m.yaw += SwingStep(true, left, workInt[kIndex], BodyFrame(body), m.yaw);
  }
}

// The second joint: bends the arm further as it curls and swings with the
// first.
void GSLastBossparts::MoveSecondJoint() {
  const GSLastBoss* body = FollowDownTheArm(kArmReach);
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  float& curl = workFloat[kOpenValue];
  const bool left = kind == kSecondJointLeft;
  if (state == 0) {
    new GSLastBossparts(left ? kTipLeft : kTipRight, 0.0f, 0.0f, 0.0f, this);
    new GSLastBossparts(left ? kSegmentMiddleLeft : kSegmentMiddleRight, 0.0f, 0.0f, 0.0f, this);
    state = 1;
  } else if (state < B::kArmBattle) {
    FollowTheOpening(*body);
  } else {
    curl = Max(curl - kUncurlStep, 0.0f);
    m.yaw += SwingStep(false, left, workInt[kIndex], BodyFrame(body), m.yaw);
  }
  m.roll = 0.0f;
  m.pitch = kSecondJointBend * kPi * curl;
}

// The tip: curls with the joints; in its arm's window of the arm battle it
// steers at the ship and fires lasers while the ship keeps its distance,
// and it fires its twin beams in frames 600 to 1200.
void GSLastBossparts::MoveTip() {
  const GSLastBoss* body = FollowDownTheArm(kArmReach);
  if (body == nullptr) return;
  const CEnemyGlobal* parent = GetParent(this);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  float& curl = workFloat[kOpenValue];
  float& heading = workFloat[kHeading];
  const int32_t index = workInt[kIndex];
  if (state == 0) {
    new GSLastBossparts(IsLeftKind(kind) ? kSegmentEndLeft : kSegmentEndRight, 0.0f, 0.0f, 0.0f, this);
    state = 1;
  } else if (state < B::kArmBattle) {
    if (state > B::kOpen) heading = 0.0f;
    FollowTheOpening(*body);
  } else {
    curl = Max(curl - kUncurlStep, 0.0f);
    const int32_t f = BodyFrame(body);
    const int32_t since = f - 8 * index;
    if (since >= 0 && since < kWindow) {
      // The yaws of the five pieces above it and its own make its heading.
      float above = 0.0f;
      for (const CEnemyGlobal* up = parent; up != nullptr; up = GetParent(up)) above += up->GetYaw();
      float h = (above + m.yaw) / kPi;
      float a = zet::GetDirectionAngle(GetPosition(), Player());
      while (a - h > 1.0f) a -= 2.0f;
      while (h - a > 1.0f) a += 2.0f;
      h += Clamp((a - h) * kSteerShare, -kSteerLimit, kSteerLimit);
      if (h < 0.0f) h += 2.0f;
      if (h > 2.0f) h -= 2.0f;
      m.yaw = h * kPi - above;
      heading = h;
      const int32_t difficulty = CurrentDifficulty();
      const int32_t every = kFireEvery[index & 7] + kFireEveryFor[difficulty];
      if (zet::GetDistance(GetPosition(), Player()) > kFireDistance[difficulty] && f % every == 0) {
        const plat::Vector3 muzzle = TipMuzzle();
        Sound(kSeEnemyLaser1);
        Effect(kEffectPop, muzzle);
        new CENormalLaser001(1, kLaserStraight, muzzle.x, muzzle.z, h, kTipLaserSpeed, 2);
      }
    }
    if (f >= kTipBeamFrom && f <= kBeamTo) TipBeams(f, TipMuzzle());
  }
  m.roll = 0.0f;
  m.pitch = kTipBend * kPi * curl;
}

plat::Vector3 GSLastBossparts::TipMuzzle() const {
  const float h = workFloat[kHeading] * kPi;
  const zet::ModelDrawBlock& m = modelBlock;
  return {m.x + kMuzzleReach * SinF(h), m.y, m.z + kMuzzleReach * CosF(h)};
}

void GSLastBossparts::TipBeams(int32_t f, plat::Vector3 muzzle) {
  int32_t& frames = workInt[kBeamFrames];
  float& width = workFloat[kBeamWidth];
  const float h = workFloat[kHeading];
  if (f == kTipBeamFrom) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, kBeamRingSize,
                                 0, 0.0f, h * kPi, 0.0f);
    Sound(kSeCannon2);
    frames = 0;
    width = kBeamStartWidth;
  } else if (f % 4 == 0) {
    Sound(kSeCannon3);
  }
  ++frames;
  if (f > kTipWidthRisesAfter) width = Min(width + kWidthRise, 1.0f);
  for (int32_t twice = 0; twice < 2; ++twice) {
    new CEneyBeam(this, nullptr, kBeamHead, muzzle.x, muzzle.y, muzzle.z, h, 0, frames, 1.0f, width);
  }
  if (f > kWidthFallsAfter) width = Max(width - kWidthFall, 0.0f);
}

// The end segments' beam down the field in the first battle.
void GSLastBossparts::EndSegmentBeam(int32_t f) {
  int32_t& frames = workInt[kBeamFrames];
  float& width = workFloat[kBeamWidth];
  const zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 at{m.x, m.y, m.z - kEndBeamDown};
  if (f == kEndBeamMark) {
    frames = 0;
    width = kBeamStartWidth;
  }
  if (f < kEndBeamFrom || f > kBeamTo) return;
  if (f == kEndBeamFrom) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kBeamRingSize, 0, 0.0f,
                                 m.yaw, 0.0f);
    Sound(kSeCannon2);
    frames = 0;
  } else if (f % 4 == 0) {
    Sound(kSeCannon3);
  }
  ++frames;
  if (f > kEndWidthRisesAfter) width = Min(width + kWidthRise, 1.0f);
  new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z, 1.0f, 0, frames, 1.0f, width);
  if (f > kWidthFallsAfter) width = Max(width - kWidthFall, 0.0f);
}

// The start of every joint and tip: the link rule, the arm's index and
// destroyed flag from the parent, the piece placed `reach` along its
// parent.
const GSLastBoss* GSLastBossparts::FollowDownTheArm(float reach) {
  const GSLastBoss* body = Follow();
  if (body == nullptr) return nullptr;
  const CEnemyGlobal* parent = GetParent(this);
  workInt[kIndex] = parent->workInt[kIndex];
  workInt[kDestroyed] = parent->workInt[kDestroyed];
  workFloat[kOffsetZ] = reach / BodyScale();
  Place();
  return body;
}

// The curl of the opening, from its tenth frame; true on the step it
// completes.
bool GSLastBossparts::CurlUp() {
  int32_t& flag = workInt[kFlag];
  float& curl = workFloat[kOpenValue];
  if (++workInt[kFrame] == kCurlStarts) flag = 1;
  if (flag != 1) return false;
  curl += kCurlStep;
  if (curl < 1.0f) return false;
  curl = 1.0f;
  flag = 2;
  return true;
}

// States 1 to 10 of the joints and the tip: the curl in the opening, its
// counters cleared once the body has opened, the body's state followed.
// True on the step the curl completes.
bool GSLastBossparts::FollowTheOpening(const GSLastBoss& body) {
  int32_t& state = workInt[kState];
  const bool curled = state == B::kOpen && CurlUp();
  if (state > B::kOpen) {
    workInt[kFrame] = 0;
    workInt[kFlag] = 0;
  }
  state = body.workInt[B::kState];
  return curled;
}
