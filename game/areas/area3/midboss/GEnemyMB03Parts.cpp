// The map mid-boss's shields, wings, arms and claws, and the wrecks the
// wings and arms turn into. Each takes its timing from the body's state and
// counter, read through its parent link every frame.
#include "engine/math/EngineMath.h"
#include "game/areas/area3/CraftSteps.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB03;

// The shields ease out to their place and, from the body's turn to the
// end, fire seven-way rings that turn against each other.
constexpr float kShieldX = 0.6f, kShieldShare = 32.0f;
constexpr plat::Vector3 kShieldFlames[2] = {{0.0f, 0.0f, -0.5f}, {0.0f, -0.3f, -0.5f}};
constexpr plat::Vector3 kShieldGlows[2] = {{0.0f, -0.3f, 0.4f}, {0.0f, -0.3f, -0.4f}};
constexpr float kShieldEffectScale = 0.5f;
constexpr int32_t kShieldRingEvery[3] = {16, 12, 8};
constexpr int32_t kShieldRingsUntil = 120, kShieldCycle = 500;
constexpr float kShieldRingStep = 0.3f, kShieldRingSpeed = 0.33f, kShieldSpin = 0.002f;
constexpr int32_t kShieldBullet = 5;

// The wings: a stream that sweeps half a turn onto the ship, then two
// bursts of five-way volleys that widen and speed up.
constexpr int32_t kStreamUntil = 120;
constexpr float kWingGunZ = -0.4f, kStreamSpeed = 0.4f, kSweepStep = 0.025f, kSweepEnd = 1.0f;
constexpr int32_t kStreamBullet = 3;
constexpr int32_t kVolleysFrom = 130, kVolleysUntil = 260, kBurstEvery = 75, kBurstLength = 40, kVolleyEvery = 5;
constexpr float kVolleyWiden = 0.2f;
struct VolleyShot {
  int32_t bullet;
  float heading, speed;
};
constexpr VolleyShot kVolley[5] = {
    {11, -0.05f, 0.13f}, {11, -0.025f, 0.14f}, {1, 0.0f, 0.15f}, {11, 0.025f, 0.14f}, {11, 0.05f, 0.13f},
};
constexpr float kWingBlastX = 2.0f, kWingRingScale = 1.25f, kWingRingTilt = 0.785398f;
constexpr int32_t kWingRingCell = 3;
constexpr float kWreckBurnRise = 0.5f, kWreckBurnDrift = -0.3f;

// The arms unfold from folded over (a half-turn of pitch) to a full turn.
constexpr int32_t kUnfoldAfter = 40;
constexpr float kUnfold = 0.05f, kUnfolded = kFullTurn;
constexpr plat::Vector3 kUnfoldSparks[2] = {{0.5f, 0.2f, 0.25f}, {0.5f, -0.2f, -0.25f}};
constexpr int32_t kArmWreckBurstEvery = 4;

// The claws open, then charge and fire homing lasers in the arms' phase.
constexpr int32_t kClawOpenFrom = 101, kClawOpenTo = 120;
constexpr float kClawOpen = 0.25f;
constexpr int32_t kClawChargeAt = 150, kClawChargeUntil = 330;
constexpr int32_t kClawShots[4] = {210, 240, 300, 330};
constexpr float kClawHeadings[3] = {0.8f, 1.0f, 1.2f};
constexpr float kClawLaserSpeed = 0.15f, kClawLaserTurn = 0.01f;
constexpr int32_t kClawLaserColour = 1, kLaserSegments = 6;

enum PieceState : int32_t {
  kPieceSetUp = 0,
  kWaiting = 1,
  kSecond = 2,
  kThird = 3,
  kFourth = 4,
  kFifth = 5,
  kSixth = 6
};

int32_t StateOf(const CEnemyGlobal* body) { return body->workInt[K::kState]; }

}  // namespace

CEnemyGlobal* GEnemyMB03::Body() const {
  CEnemyGlobal* parent = GetParent(this);
  if (kind == kLeftClaw || kind == kRightClaw) return parent != nullptr ? GetParent(parent) : nullptr;
  return parent;
}

// Never hurt: pauses its flames while the body rolls, and fires its rings
// from the body's turn until the body is finished.
void GEnemyMB03::MoveShield() {
  if (!FollowParent()) return;
  const CEnemyGlobal* body = Body();
  const bool left = kind == kLeftShield;
  float& x = workFloat[kOffsetX];
  x += ((left ? -kShieldX : kShieldX) - x) / kShieldShare;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kPieceSetUp:
      glowLevel = 1;
      for (const plat::Vector3& at : kShieldFlames)
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kShieldEffectScale, 0,
                                     0.0f, 0.0f, 0.0f);
      state = kWaiting;
      break;
    case kWaiting:
      if (StateOf(body) == kTurnOver) glowLevel = 0;
      if (StateOf(body) == kArmsPhase) counter = body->workInt[kCounter];
      if (StateOf(body) == kTurnToFace) {
        counter = 0;
        state = kSecond;
        glowLevel = 1;
        for (const plat::Vector3& at : kShieldGlows)
          new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kShieldEffectScale,
                                       0, 0.0f, 0.0f, 0.0f);
      }
      break;
    case kSecond: {
      float& spin = workFloat[kRingSpin];
      spin += left ? kShieldSpin : -kShieldSpin;
      if (counter > 0 && counter < kShieldRingsUntil && counter % kShieldRingEvery[CurrentDifficulty()] == 0) {
        Effect(kEffectHitFlash, GetPosition());
        Sound(kSeEnemyBulletSmall);
        for (float a = 0.0f; a < 2.0f; a += kShieldRingStep)
          FireBullet(kShieldBullet, GetPosition(), a - spin, kShieldRingSpeed);
      }
      counter = (counter + 1) % kShieldCycle;
      if (body->workInt[kCycles] == kFinished) state = kThird;
      break;
    }
    default:
      if (StateOf(body) == kWreckVanished) SetModel(this, kModelPlaceholder);
      break;
  }
}

// Exposed in the wings' phase: a sweeping stream and two bursts of widening
// volleys a cycle. Broken, or once the phase is over, it becomes its wreck.
void GEnemyMB03::MoveWing() {
  if (!FollowParent()) return;
  const CEnemyGlobal* body = Body();
  const bool left = kind == kLeftWing;
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kPieceSetUp:
      state = kWaiting;
      break;
    case kWaiting:
      if (StateOf(body) == kWingsPhase) {
        workFloat[kVolleyWidth] = 1.0f;
        state = kThird;
        Expose(left ? 0 : 1);
      }
      break;
    case kThird: {
      counter = body->workInt[kCounter];
      workFloat[kAimHeading] = body->workFloat[kAimHeading];
      float& sweep = workFloat[kSweepOffset];
      if (counter == 0) sweep = 0.0f;
      const int32_t c = counter;
      const plat::Vector3 gun{m.x, m.y, m.z + kWingGunZ};
      if (c > 0 && c < kStreamUntil && c % 2 == 0) {
        Effect(kEffectHitFlashSmall, gun);
        Sound(kSeEnemyBulletSmall);
        FireBullet(kStreamBullet, gun, workFloat[kAimHeading] + 1.0f + sweep, kStreamSpeed);
        sweep = left ? Max(sweep - kSweepStep, -kSweepEnd) : Min(sweep + kSweepStep, kSweepEnd);
      }
      if (c >= kVolleysFrom && c < kVolleysUntil && c % kBurstEvery < kBurstLength && c % kVolleyEvery == 0) {
        float& w = workFloat[kVolleyWidth];
        if (c % kBurstEvery == 0) w = 1.0f;
        Effect(kEffectHitFlashSmall, gun);
        plat::Vector3 player{0.0f, 0.0f, 0.0f};
        GetPlayerPositionOrZero(player);
        const float d = zet::GetDirectionAngle(gun, player);
        for (const VolleyShot& v : kVolley) FireBullet(v.bullet, gun, d + v.heading * w, v.speed * w);
        Sound(kSeEnemyBulletSmall);
        w += kVolleyWiden;
      }
      break;
    }
    default:
      break;
  }
  if (life <= 0 || StateOf(body) == kTurnOver) {
    const float s = left ? -1.0f : 1.0f;
    Explode(kExplosionBig, {m.x + s * kWingBlastX, m.y, m.z}, {0.0f, 0.0f, 0.0f});
    const float tilt = -s * kWingRingTilt;
    new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, kWingRingScale,
                                 kWingRingCell, tilt, tilt, tilt);
    BreakInto(kWingWreck);
  }
}

// Counts as lost on its first frame and burns until the arms' phase.
void GEnemyMB03::MoveWingWreck() {
  if (!FollowParent()) return;
  CEnemyGlobal* body = Body();
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  if (state == 0) {
    SetModel(this, kModelPlaceholder);
    ++body->workInt[kPartsLost];
    state = 1;
  } else {
    if (counter % 2 == 0) {
      const zet::ModelDrawBlock& m = modelBlock;
      const plat::Vector3 above{m.x, m.y + kWreckBurnRise, m.z};
      Explode(kExplosionSpark, above, {0.0f, 0.0f, kWreckBurnDrift});
      Explode(kExplosionSmallSmoke, above, {0.0f, 0.0f, kWreckBurnDrift});
    }
    if (StateOf(body) == kArmsPhase) KillObject(this);
  }
  ++counter;
}

// Folded until the turn-over, unfolds during it and is exposed in the arms'
// phase (its claw fires). Broken, or once the phase is over, it becomes
// its wreck.
void GEnemyMB03::MoveArm() {
  if (!FollowParent()) return;
  const CEnemyGlobal* body = Body();
  const bool left = kind == kLeftArm;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kPieceSetUp:
      new GEnemyMB03(this, left ? kLeftClaw : kRightClaw);
      state = kWaiting;
      break;
    case kWaiting:
      if (StateOf(body) == kTurnOver) {
        state = kFourth;
        counter = 0;
      }
      break;
    case kFourth:
      if (++counter > kUnfoldAfter) pitchVelocity = kUnfold;
      if (m.pitch >= kUnfolded) {
        m.pitch = 0.0f;
        pitchVelocity = 0.0f;
        state = kFifth;
        counter = 0;
        Sound(kSeMachine2);
        const float s = left ? -1.0f : 1.0f;
        for (const plat::Vector3& v : kUnfoldSparks)
          new CEnemyEffectCommon(this, kEffectSparkSource, m.x, m.y, m.z, s * v.x, v.y, v.z, 0, 0.0f);
      }
      break;
    case kFifth:
      if (StateOf(body) == kArmsPhase) {
        state = kSixth;
        counter = 0;
        Expose(left ? 0 : 1);
      }
      break;
    default:
      break;
  }
  if (life <= 0 || StateOf(body) == kTurnToFace) {
    BreakInto(kArmWreck);
  }
}

// Bursts for 30 frames, then goes in a big blast (its claw with it) and
// only then counts as lost.
void GEnemyMB03::MoveArmWreck() {
  if (!FollowParent()) return;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  if (state == 0) {
    state = 1;
    return;
  }
  if (counter % kArmWreckBurstEvery == 0 && counter < kArmWreckFrames) {
    for (int32_t n = 0; n < 2; ++n) FallingExplosion(*this, 10, 30, 10);
    Sound(kSeExplode2);
  }
  if (++counter == kArmWreckFrames) {
    Explode(kExplosionBig, GetPosition(), {0.0f, 0.0f, 0.0f});
    SetModel(this, kModelPlaceholder);
    ++Body()->workInt[kPartsLost];
    KillObject(this);
  }
}

// Never hurt: snaps open at the end of the turn-over, then charges and
// fires three homing lasers four times a cycle of the arms' phase.
void GEnemyMB03::MoveClaw() {
  if (!FollowParent()) return;
  const CEnemyGlobal* body = Body();
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kPieceSetUp:
      state = kWaiting;
      break;
    case kWaiting:
      if (StateOf(body) == kTurnOver) {
        state = kFourth;
        counter = 0;
      }
      break;
    case kFourth:
      ++counter;
      if (counter >= kClawOpenFrom && counter <= kClawOpenTo) rollVelocity = m.roll >= 0.0f ? -kClawOpen : kClawOpen;
      if (counter > kClawOpenTo) {
        m.roll = 0.0f;
        rollVelocity = 0.0f;
        state = kFifth;
        counter = 0;
        Sound(kSeMachine2);
      }
      break;
    case kFifth:
      if (StateOf(body) == kArmsPhase) {
        state = kSixth;
        counter = 0;
      }
      break;
    case kSixth: {
      counter = body->workInt[kCounter];
      const int32_t c = counter;
      int32_t& charge = workInt[kBeamFrames];
      if (c == kClawChargeAt) {
        charge = 0;
        Sound(kSeCannon1);
      }
      for (int32_t shot : kClawShots) {
        if (c != shot) continue;
        Effect(kEffectPop, GetPosition());
        for (float heading : kClawHeadings)
          new CEHomingLaser001(kClawLaserColour, kHomingSnap, m.x, m.y, m.z, heading, kClawLaserSpeed, kLaserSegments,
                               kClawLaserTurn);
        Sound(kSeEnemyLaser2);
      }
      if (c > kClawChargeAt && c < kClawChargeUntil) {
        ++charge;
        Effect(kEffectSmallChargeGlow, GetPosition(), charge);
      }
      break;
    }
    default:
      break;
  }
}
