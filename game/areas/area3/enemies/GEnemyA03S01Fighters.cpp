// The fighters' routines: the small fighters' attack runs and their wreck,
// the swerving fighters, the side raiders and the fighters with a parting
// volley. Counters are tested where each routine says: some before their
// advance, some after.
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA03S01;

// Compared with CurrentDifficulty(). Level 1 matters too: the swerving fighter's first volley
// gains its side bullets from there.
constexpr int32_t kHard = 2;
constexpr int32_t kPlainBullet = 0;
constexpr int32_t kSmallBullet = 1;
constexpr int32_t kShootableBullet = 13;

// Engines: cruising, burning off and flaring as they turn away.
constexpr int32_t kGlowCruise = 1;
constexpr int32_t kGlowBurn = 2;
constexpr int32_t kGlowFlare = 3;
constexpr float kEngineGlowZ = -0.7f;
constexpr float kEngineGlowSize = 1.2f;
constexpr float kFlameX = 0.5f, kFlameZ = -1.0f;

constexpr float kCatch = 0.03125f;  // a 32nd of the way a frame
constexpr float kRollStep = 0.01f;
constexpr float kRollLimit = 0.05f;

// Small fighters: down from above to y 0 (braking below 5), or up from
// below (braking above -19.5), then one run at the ship.
constexpr float kBrakeAbove = 5.0f;
constexpr float kBrakeBelow = -19.5f;
constexpr float kDiveStep = 0.005f;
constexpr float kDriftStep = 0.001f;
constexpr float kRunDrift = 0.002f;
constexpr float kRunClimb = 0.0005f;
constexpr int32_t kRunFrames = 180;
constexpr float kTurnAway = -0.01f;
constexpr float kDepart = 0.005f;
constexpr float kDepartDrift = 0.0001f;

// The wreck: eight small explosions over 20 frames as it falls behind.
constexpr int32_t kWreckFrames = 20;
constexpr int32_t kWreckBlastEvery = 4;
constexpr float kWreckFall = 0.001f;
constexpr float kWreckDrag = 0.003f;

// Swerving fighters: an S of two turns, braking into it, speeding out.
constexpr float kSwerveLead = 1.5f;
constexpr float kSwerveSpeed = 0.5f, kSwerveSpeedFast = 0.52f;
constexpr float kSwerveTurn = 0.006f;
constexpr float kSwerveRoll = 0.02f;
constexpr float kSwerveFlameZ = -0.8f;
constexpr float kSwerveBrake = 0.0062f;
// Both ends are exclusive: frames 1 to 39 brake and frames from 91 on accelerate. 39 steps of
// 0.0062 take off 0.2418, so 0.5 falls to about 0.258 and 0.52 to about 0.278 before the hold.
constexpr int32_t kSwerveBrakeUntil = 40, kSwerveSpeedFrom = 90;
constexpr int32_t kSwerveReverse = 60;
constexpr int32_t kSwerveVolley = 30, kSwerveHardVolley = 60;
constexpr float kVolleySpeed = 0.15f, kVolleyWideSpeed = 0.2f, kVolleySpread = 0.25f;

// Side raiders: in over the water from a side edge to x -5 or 5, spraying
// while inside the three units nearest their edge; then fans.
constexpr float kRaiderTarget = 5.0f;
constexpr float kBandOuter = 15.0f, kBandInner = 12.0f;
constexpr float kRippleX = 11.0f;
constexpr float kRippleScale = 0.4f;
constexpr float kSprayFromLeft[3] = {0.0f, 0.25f, 0.5f};
constexpr float kSprayFromRight[3] = {0.0f, -0.25f, -0.5f};
constexpr int32_t kRaiderEntry = 60;
constexpr float kRaiderCreep = 0.0001f, kRaiderCreepMax = 0.001f;
constexpr int32_t kFanFrom = 20, kFanEvery = 20, kFanUntil = 100;
constexpr float kFanSpread = 0.22f;
// Each step is used twice, as an extra angle and, times kFanSpeedStep, as extra speed, so the
// outer bullets of a fan are also the faster ones.
constexpr float kFanSteps[3] = {0.0f, 0.05f, 0.1f};
constexpr float kFanSpeed = 0.15f, kFanSpeedStep = 0.2f;
constexpr int32_t kRaiderAttack = 160;
constexpr float kRaiderLeave = -0.01f, kRaiderLeaveStep = 0.004f, kRaiderRoll = 0.001f;

// Fighters with a parting volley.
constexpr int32_t kVolleyDriftAfter = 120;
constexpr int32_t kAimedVolley = 60, kMissileVolley = 80, kVolleyHold = 180;
constexpr float kAimedSpeeds[2] = {0.15f, 0.18f};
constexpr float kFanVolleySpeeds[3] = {0.15f, 0.17f, 0.19f};
constexpr float kMissileAngle = 0.15f, kMissilePace = 0.2f, kMissileTurn = 0.02f;
constexpr int32_t kPlainMissile = 0;

}  // namespace

// Banks away from its sideways drift.
void GEnemyA03S01::BankWithDrift() {
  // This changes the roll's speed, not the roll itself, so the steps add up frame after frame. At
  // a drift of exactly zero nothing is added or taken away, and the roll speed stays as it was.
  if (velocityX > 0.0f) {
    rollVelocity -= kRollStep;
  } else if (velocityX < 0.0f) {
    rollVelocity += kRollStep;
  }
}

// Has to follow BankWithDrift, whose steps of 0.01 reach the limit after five frames from rest and
// would otherwise go on growing.
void GEnemyA03S01::LimitRoll() { rollVelocity = Clamp(rollVelocity, -kRollLimit, kRollLimit); }

// Runs through states 0 to 3: set up, close on the target depth while coming to y 0, run at the
// player for 180 frames, then turn away. The last state has no end of its own and just keeps
// accelerating. Approaches from above and below differ only in the signs of the vertical motion.
void GEnemyA03S01::MoveSmallFighter() {
  zet::ModelDrawBlock& m = modelBlock;
  plat::Vector3 player{};
  GetPlayerPositionOrZero(player);
  // The state on entry, kept because the switch may change it: the set-up frame must still count
  // as 0 at the banking test below.
  const int32_t state = State();
  switch (state) {
    case 0:
      EngineGlow(kEngineGlowZ, kEngineGlowSize);
      // It comes in upside down.
      m.roll = m.x > 0.0f ? kPi : -kPi;
      glowLevel = kGlowCruise;
      ExhaustFlame(-kFlameX, 0.0f, kFlameZ, 1.0f);
      ExhaustFlame(kFlameX, 0.0f, kFlameZ, 1.0f);
      State() = 1;
      break;
    case 1: {
      velocityZ = (workFloat[kTargetDepth] - m.z) * kCatch;
      // Rights the fighter from its upside-down start. The roll speed is set afresh each frame
      // here, so banking adds at most one step. Half a turn asks for about 0.098, which LimitRoll
      // cuts to 0.05, so the turn runs at the limit at first and eases out later.
      rollVelocity = -m.roll * kCatch;
      bool closing = false;
      const bool fromAbove = kind == kFighterFromAbove || kind == kFighterFromAboveFar;
      if (fromAbove ? m.y >= kBrakeAbove : m.y <= kBrakeBelow) {
        // Speeds up towards y 0 until the braking line, then the other branch takes the same step
        // off each frame. To reach y 0 before the braking turns it round, it needs about 0.22 at y
        // 5, or about 0.44 at y -19.5.
        velocityY += fromAbove ? -kDiveStep : kDiveStep;
      } else {
        closing = true;
        velocityY += fromAbove ? kDiveStep : -kDiveStep;
        if (fromAbove ? m.y <= 0.0f : m.y >= 0.0f) {
          // Stops dead and snaps to y 0, since a frame's movement can overshoot. The run counter
          // starts here.
          velocityY = 0.0f;
          m.y = 0.0f;
          Frame() = 0;
          State() = 2;
        }
      }
      // Sideways homing waits until the braking has begun.
      if (closing) velocityX += m.x <= player.x ? kDriftStep : -kDriftStep;
      break;
    }
    case 2: {
      velocityZ -= kRunClimb;
      // Homes by acceleration, not by position, so it swings past the player's x and back instead
      // of settling on it.
      velocityX += m.x <= player.x ? kRunDrift : -kRunDrift;
      // Gets the count before it advances, so the shots see frames 0 to 179.
      FighterRunShot(*this, Frame());
      if (++Frame() == kRunFrames) {
        State() = 3;
        // A single push. The run's 180 steps of 0.0005 have already added -0.09, so the fighter
        // leaves at around -0.1 and needs about 20 frames of kDepart before it heads the other
        // way.
        velocityZ += kTurnAway;
        // Lasts one frame, as the next state sets the burn level on each call.
        glowLevel = kGlowFlare;
      }
      break;
    }
    default:
      glowLevel = kGlowBurn;
      velocityZ += kDepart;
      // Cuts the sideways speed to a ten-thousandth, which all but stops it at once. Its sign
      // survives a few frames longer, so BankWithDrift still rolls the fighter as it leaves.
      velocityX *= kDepartDrift;
      break;
  }
  if (state >= 1) BankWithDrift();
  LimitRoll();
  // Shot down: it falls as a wreck (its destruction class keeps the pass
  // from removing it).
  if (life <= 0) {
    // Changing the kind hands the object to the wreck's routine. State 0 is needed there, because
    // that state restarts the frame counter.
    kind = kFighterWreck;
    State() = 0;
  }
}

void GEnemyA03S01::MoveFighterWreck() {
  // The fighter can fall at any point of its run, so its counter is cleared first. Its velocities
  // are kept, and the wreck carries on along the same path.
  if (State() == 0) {
    Frame() = 0;
    State() = 1;
    return;
  }
  const int32_t frame = ++Frame();
  // Pairs at frames 4, 8, 12 and 16. The second test leaves out frame 20, also a multiple of 4,
  // which belongs to the final explosion.
  if (frame % kWreckBlastEvery == 0 && frame < kWreckFrames) {
    for (int i = 0; i < 2; ++i) {
      FallingExplosion(*this, 10, 10, 10);
      PlaySoundEffect(kSeExplode2, 0);
    }
  }
  if (frame == kWreckFrames) {
    // The pass gives it its explosion and removes it this frame.
    destructionClass = kDestroyWithItem;
    PlaySoundEffect(kSeExplode1, 0);
  }
  velocityY -= kWreckFall;
  velocityZ -= kWreckDrag;
  velocityX -= velocityX * kCatch;
}

// Swerves in an S down the field, firing once (twice on hard); its speed
// falls for 39 frames, holds and grows without end from frame 91.
void GEnemyA03S01::MoveSwervingFighter() {
  zet::ModelDrawBlock& m = modelBlock;
  // References into the work data, so changes to them last into the next frame.
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kSpeed];
  float& turn = workFloat[kTurnRate];
  float& roll = workFloat[kRollSpeed];
  if (State() == 0) {
    if (kind == kSwervingFighter) {
      m.z += kSwerveLead;
      speed = kSwerveSpeed;
    } else {
      speed = kSwerveSpeedFast;
    }
    const bool fromLeft = workInt[kSwerveSide] == 1;
    turn = fromLeft ? -kSwerveTurn : kSwerveTurn;
    roll = fromLeft ? -kSwerveRoll : kSwerveRoll;
    glowLevel = kGlowCruise;
    ExhaustFlame(-kFlameX, 0.0f, kSwerveFlameZ, 1.0f);
    ExhaustFlame(kFlameX, 0.0f, kSwerveFlameZ, 1.0f);
    State() = 1;
  } else {
    const int32_t frame = ++Frame();
    if (frame < kSwerveBrakeUntil) speed -= kSwerveBrake;
    if (frame > kSwerveSpeedFrom) speed += kSwerveBrake;
    // The set-up frame and frames 1 to 59 turn it 60 times by 0.006, that is 0.36 half-turns or
    // about 65 degrees. From frame 60 it turns back, regains its first heading at frame 119 and
    // swings on to the other side.
    if (frame == kSwerveReverse) {
      turn = -turn;
      roll = -roll;
    }
    const bool hard = CurrentDifficulty() == kHard;
    // Everyone gets the volley at frame 30; the one at frame 60 is for hard alone.
    if (frame == kSwerveVolley || (frame == kSwerveHardVolley && hard)) {
      MuzzleFlash(kEffectHitFlashSmall, m.x, m.y, m.z);
      Sound(kSeEnemyBulletSmall);
      const float h = AimAtPlayer();
      FireBullet(kPlainBullet, {m.x, 0.0f, m.z}, h, kVolleySpeed);
      if (frame == kSwerveHardVolley || CurrentDifficulty() >= 1) {
        FireBullet(kPlainBullet, {m.x, 0.0f, m.z}, h + kVolleySpread, kVolleyWideSpeed);
        FireBullet(kPlainBullet, {m.x, 0.0f, m.z}, h - kVolleySpread, kVolleyWideSpeed);
      }
    }
  }
  heading += turn;
  rollVelocity = roll;
  plat::Vector3 flight;
  // Velocity is rebuilt from heading and speed on each call, set-up included, so x or z velocity
  // set elsewhere would be lost. Heading 0 flies straight towards +z.
  zet::RotateVector({0.0f, heading * kPi, 0.0f}, &flight, {0.0f, 0.0f, speed});
  velocityX = flight.x;
  velocityZ = flight.z;
  // Wrapping after use leaves the flight unchanged, as 2 half-turns are a full circle: 2.004
  // becomes 0.004. One correction is enough for steps of 0.006.
  if (heading >= 2.0f) heading -= 2.0f;
  if (heading < 0.0f) heading += 2.0f;
}

void GEnemyA03S01::MoveSideRaider() {
  zet::ModelDrawBlock& m = modelBlock;
  const bool fromLeft = kind == kSideRaiderFromLeft || kind == kSideRaiderLowFromLeft;
  // Multiplying x by this gives the distance from the middle towards its own edge: a raider from
  // the left at x -13 gives 13, inside the band.
  const float side = fromLeft ? -1.0f : 1.0f;
  float& target = workFloat[kTargetX];
  switch (State()) {
    case 0:
      // The plain kinds stop on their own side, at -5 from the left and 5 from the right. The low
      // kinds cross the middle and stop on the far side.
      target = kind == kSideRaiderFromLeft || kind == kSideRaiderLowFromRight ? -kRaiderTarget : kRaiderTarget;
      State() = 1;
      break;
    case 1:
      // Over the water by its own edge: spray behind it, and a ripple every
      // other frame.
      if (side * m.x > kBandInner && side * m.x < kBandOuter) {
        for (float v : fromLeft ? kSprayFromLeft : kSprayFromRight)
          new CEnemyEffectCommon(this, kEffectSmokePuff, m.x, m.y, m.z, v, 0.0f, 0.0f, 0, 0.0f);
        Sound(kSeSplash);
        if (Frame() % 2 == 0)
          new CEnemyEffectCommonParent(this, fromLeft ? kHolderRippleLeft : kHolderRippleRight, side * kRippleX, m.y,
                                       m.z, 0.0f, 0.0f, -1.0f, kRippleScale, 0, 0.0f, 0.0f, 0.0f);
      }
      velocityX = (target - m.x) * kCatch;
      velocityY = -m.y * kCatch;
      if (++Frame() == kRaiderEntry) {
        Frame() = 0;
        State() = 2;
      }
      break;
    case 2: {
      velocityX = (target - m.x) * kCatch;
      velocityY = -m.y * kCatch;
      velocityZ += kRaiderCreep;
      // Past the maximum the creep drops back to its first step instead of holding, so it rises in
      // repeated short ramps.
      if (velocityZ > kRaiderCreepMax) velocityZ = kRaiderCreep;
      const int32_t frame = Frame();
      // Five fans, at frames 20, 40, 60, 80 and 100, tested before the counter advances.
      if (frame >= kFanFrom && frame <= kFanUntil && frame % kFanEvery == 0) {
        const float h = AimAtPlayer();
        MuzzleFlash(kEffectHitFlashSmall, m.x, m.y, m.z);
        Sound(kSeEnemyBulletSmall);
        // Six bullets at 0.22, 0.27 and 0.32 to either side of the aim, with speeds 0.15, 0.16 and
        // 0.17. The middle stays open, except on hard, where one shootable bullet goes straight at
        // the player.
        for (float j : kFanSteps) {
          FireBullet(kSmallBullet, {m.x, 0.0f, m.z}, h + kFanSpread + j, kFanSpeed + kFanSpeedStep * j);
          FireBullet(kSmallBullet, {m.x, 0.0f, m.z}, h - kFanSpread - j, kFanSpeed + kFanSpeedStep * j);
        }
        if (CurrentDifficulty() == kHard) FireBullet(kShootableBullet, {m.x, 0.0f, m.z}, h, kFanSpeed);
      }
      if (frame == kRaiderAttack) {
        velocityZ = kRaiderLeave;
        Frame() = 0;
        State() = 3;
      }
      ++Frame();
      break;
    }
    default:
      // Starting from -0.01, the speed passes through -0.006 and -0.002 to 0.002: a short dip
      // before it pulls away.
      velocityZ += kRaiderLeaveStep;
      // LimitRoll is not called in this routine, so the roll speed keeps growing while the raider
      // leaves.
      rollVelocity += m.x > 0.0f ? kRaiderRoll : -kRaiderRoll;
      break;
  }
}

void GEnemyA03S01::MoveVolleyFighter() {
  zet::ModelDrawBlock& m = modelBlock;
  if (State() == 0) {
    EngineGlow(kEngineGlowZ, kEngineGlowSize);
    glowLevel = kGlowCruise;
    ExhaustFlame(-kFlameX, 0.0f, kFlameZ, 1.0f);
    ExhaustFlame(kFlameX, 0.0f, kFlameZ, 1.0f);
    State() = 1;
  } else if (State() == 1) {
    // Set afresh each frame, so the extra z step below does not build up; it only shifts the
    // resting depth by about 0.03. The sideways drift does build up, to about 0.06 by the end of
    // the hold.
    velocityZ = (workFloat[kTargetDepth] - m.z) * kCatch;
    // Tested before the counter advances, while the volleys below use the advanced count.
    if (Frame() > kVolleyDriftAfter) {
      velocityX += m.x > 0.0f ? kDriftStep : -kDriftStep;
      velocityZ += kDriftStep;
    }
    const int32_t frame = ++Frame();
    if (frame == kAimedVolley && kind == kFighter) {
      const float h = AimAtPlayer();
      MuzzleFlash(kEffectHitFlashSmall, m.x, m.y, m.z);
      // Both bullets share one heading, and the faster one draws ahead, so they arrive as a line.
      for (float speed : kAimedSpeeds) FireBullet(kPlainBullet, {m.x, 0.0f, m.z}, h, speed);
      Sound(kSeEnemyBulletSmall);
    }
    if (frame == kMissileVolley && kind == kRedFighter) {
      new CEneyMissile(kPlainMissile, m.x, m.y, m.z, kMissileAngle, kMissilePace, kMissileTurn);
      new CEneyMissile(kPlainMissile, m.x, m.y, m.z, -kMissileAngle, kMissilePace, kMissileTurn);
      Sound(kSeMissile);
      const float h = AimAtPlayer();
      MuzzleFlash(kEffectHitFlashSmall, m.x, m.y, m.z);
      // Three bullets in a row on each side of the aim and none along it.
      for (float speed : kFanVolleySpeeds) FireBullet(kSmallBullet, {m.x, 0.0f, m.z}, h + kVolleySpread, speed);
      for (float speed : kFanVolleySpeeds) FireBullet(kSmallBullet, {m.x, 0.0f, m.z}, h - kVolleySpread, speed);
      Sound(kSeEnemyBulletSmall);
    }
    if (frame == kVolleyHold) {
      State() = 2;
      Frame() = 0;
    }
  } else {
    // The sideways speed from the hold is kept, so it leaves at a slant.
    velocityZ += kDepart;
  }
  // Nothing in this routine resets the roll speed, so the bank builds up over the drift and stays
  // at the limit.
  BankWithDrift();
  LimitRoll();
}
