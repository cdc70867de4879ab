// The final boss's fighting pieces in a plain form: they stand where they
// belong, open, turn and fly as the fight needs, become targets when it
// says so and give it its signals (the front's break, the body halves and
// arm roots destroyed, by the player or when their time is up), but fire
// nothing. Their attacks come with their own routines.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSLastBoss;
using K = GSLastBossparts;

constexpr float kExtendStep = 0.05f;
constexpr int kExtended = 4;  // int: hands, 2 once out

// Hands: 2.5 out closed, 3.5 open, 0.4 back.
constexpr float kHandIn = 2.5f, kHandOut = 3.5f, kHandBack = -0.4f;
// Banners: 0.3 out, 0.15 above or below (not divided by the scale), 0.1 back.
constexpr float kBannerOut = 0.3f, kBannerRise = 0.15f, kBannerBack = -0.1f;
// Body halves: 1.7 out.
constexpr float kHalfOut = 1.7f;
// Wings: a quarter above, tilted an eighth of a half-turn.
constexpr float kWingLift = 0.25f;
constexpr float kWingTilt = 0.3926990f;
constexpr float kWingGrowth = 1.25f;
constexpr float kWingRoll = 0.0025f;
constexpr float kWingBreath = 0.001f;
constexpr int32_t kWingPulseFrames = 256;

// The front breaks away: sinks and falls back, gone at 90, the body
// moves on at 120.
constexpr int32_t kFrontGone = 90;

// Arms: the joints curl from frame 10 of the opening.
constexpr int32_t kCurlStarts = 10;
constexpr float kCurlStep = 0.01f;
constexpr int kCurl = 3;  // int: joints, 1 curling, 2 curled
constexpr float kRootTurnBack = 0.05f;
constexpr float kFullTurn = 6.283184f;

// Bits.
constexpr float kSeekerSpinStep = 0.785398f;
constexpr float kSeekerShrink = 0.25f;
constexpr float kSeekerTopSpeed = 0.15f;
constexpr int32_t kSeekerFlight = 600;
constexpr int32_t kDroneSpread = 60;
constexpr int32_t kDroneStay = 300;
constexpr float kDroneLeaves = 30.0f;
constexpr int kStationX = 4;  // floats: the drone's station
constexpr int kStationZ = 5;

plat::Vector3 Player() {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  return player;
}

void Effect(CEnemyGlobal* parent, int32_t kind, plat::Vector3 at) {
  new CEnemyEffectCommon(parent, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
}

// A target of the fight: takes damage, harms by contact, shows its gauge.
void BecomeTarget(CEnemyRender3D* piece, int32_t gaugeRow) {
  piece->hitFlags.shotHit = piece->hitFlags.blastHit = kHitTakesDamage;
  piece->destructionClass = kDestroyLivesOn;
  piece->hitFlags.playerHarm = kHarmAttack;
  if (gaugeRow >= 0) ShowLifeGauge(piece, gaugeRow);
  Effect(piece, kEffectLockOnMarker, {0.0f, 0.0f, 0.0f});
}

void StopBeingTarget(CEnemyRender3D* piece) {
  piece->hitFlags.shotHit = piece->hitFlags.blastHit = kHitBlocks;
  piece->hitFlags.playerHarm = kHarmBody;
}

// Opens by itself once the body's shoulders are open; true once out.
bool Extend(float& w, const GSLastBoss& body) {
  if (body.workInt[B::kOpening] == 2 && w < 1.0f) w = Min(w + kExtendStep, 1.0f);
  return w >= 1.0f;
}

}  // namespace

void GSLastBossparts::MoveHand() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  float& w = workFloat[kOpenValue];
  int32_t& state = workInt[kState];
  const float s = BodyScale();
  const float side = kind == kHandLeft ? 1.0f : -1.0f;
  workFloat[kOffsetX] = side * (-kHandIn * (1.0f - w) - kHandOut * w) / s;
  workFloat[kOffsetZ] = kHandBack / s;
  Place();
  if (state == 0) {
    state = 1;
  } else if (state == 1) {
    if (Extend(w, *body)) workInt[kExtended] = 2;
    if (workInt[kExtended] == 2) state = body->workInt[B::kState];
  } else {
    state = body->workInt[B::kState];
  }
  if (body->workInt[B::kState] >= B::kRecentre) KillObject(this);
}

// Soaks shots from the start; never destroyed.
void GSLastBossparts::MoveBanner() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  float& w = workFloat[kOpenValue];
  const float s = BodyScale();
  const bool left = kind == kBannerUpperLeft || kind == kBannerLowerLeft;
  const bool upper = kind == kBannerUpperLeft || kind == kBannerUpperRight;
  workFloat[kOffsetX] = (left ? -kBannerOut : kBannerOut) / s;
  workFloat[kOffsetY] = upper ? kBannerRise : -kBannerRise;
  workFloat[kOffsetZ] = kBannerBack / s;
  Place();
  int32_t& state = workInt[kState];
  if (state == 0) {
    state = 1;
  } else if (state == 1 && Extend(w, *body)) {
    state = 2;
  }
}

// Unfolds from nothing beside the body and breathes; the first pair goes
// when the turn-around ends, the second when the body vanishes.
void GSLastBossparts::MoveWing() {
  const GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  const bool left = workInt[kIndex] == 0;
  const int32_t bodyState = body->workInt[B::kState];
  workFloat[kOffsetY] = kWingLift;
  Place();
  m.pitch = kWingTilt;
  if (state == 0) {
    const bool second = bodyState >= B::kFinalStart;
    SetModel(this, second ? (left ? kModelA5LastBossNewWingLeft : kModelA5LastBossNewWingRight)
                          : (left ? kModelA5LastBossWingLeft : kModelA5LastBossWingRight));
    if (left != second) PlaySoundEffect(kSeZeroWing, 0);
    state = 1;
  } else if (state == 1) {
    m.scale += kExtendStep;
    // Lit as it unfolds.
    m.red = m.green = m.blue = Min(m.scale / kWingGrowth, 1.0f);
    if (m.scale > kWingGrowth) state = 2;
  } else {
    const float k = left ? 1.0f : -1.0f;
    const bool folding = f < kWingPulseFrames / 2;
    m.roll += (folding ? -kWingRoll : kWingRoll) * k;
    m.scale += folding ? -kWingBreath : kWingBreath;
    f = (f + 1) % kWingPulseFrames;
  }
  if (bodyState == B::kFinalStart || bodyState == B::kVanish) KillObject(this);
}

// The first target: untouchable until the body settles, then it holds the
// body in its drift until its life runs out (or its time does), breaks
// away and moves the body on 120 frames later.
void GSLastBossparts::MoveFront() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  Place();
  workFloat[kOpenValue] = body->workFloat[B::kOpenValue];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
    case 2:
      state = body->workInt[B::kState];
      break;
    case B::kSettled:
      BecomeTarget(this, 0);
      state = B::kFrontFight;
      break;
    case B::kFrontFight:
      f = body->workInt[B::kFrame];
      if (f == B::kFrontCycle - 1 && ++workInt[kCycles] == kFrontCycles) life = 0;
      if (life <= 0) {
        state = B::kFrontBroken;
        f = 0;
        StopBeingTarget(this);
        for (float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
          Explode(kExplosionBlast, {m.x, m.y, m.z - 2.0f}, {0.0f, 0.0f, -t});
          Sound(kSeExplode2);
        }
        new CEnemyItem(10, m.x, m.y, m.z, 0.0f, 0.0f);
      }
      break;
    case B::kFrontBroken:
      workFloat[kOffsetY] -= 0.01f;
      workFloat[kFall] += 0.0005f;
      workFloat[kOffsetZ] += workFloat[kFall];
      m.yaw += 0.001f;
      if (f == kFrontGone) {
        Explode(kExplosionBigRings, {m.x, m.y, m.z - 2.0f}, {0.0f, 0.0f, 0.0f});
        Sound(kSeExplode3);
        SetModel(this, kModelPlaceholder);
      }
      if (f == kFrontBreakFrames) {
        ++body->workInt[B::kState];
        KillObject(this);
      }
      ++f;
      break;
    default:
      break;
  }
}

// The first battle's targets: they take the body's relayed damage (never
// to their last point) and their own hits, burn for 120 frames, count for
// the body, and blow apart when the battle is over.
void GSLastBossparts::MoveHalf() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  const float side = kind == kHalfLeft ? -1.0f : 1.0f;
  workFloat[kOffsetX] = side * kHalfOut / BodyScale();
  Place();
  const auto burst = [&](int32_t explosion, float dz, bool sound) {
    const int32_t rx = GameRand(), ry = GameRand(), rz = GameRand(), rv = GameRand();
    const auto jitter = [](int32_t r) { return static_cast<float>(r % 32 - 16) / 10.0f; };
    const float dv = static_cast<float>(rv % 100 - 50) / 800.0f;
    Explode(explosion, {m.x + jitter(rx), m.y + jitter(ry), m.z + jitter(rz) + dz}, {0.0f, 0.0f, dv - 0.4f});
    if (sound) Sound(kSeExplode2);
  };
  if (state == 0) {
    state = 1;
  } else if (state < B::kExposed) {
    state = body->workInt[B::kState];
  } else if (state == B::kExposed) {
    BecomeTarget(this, kind == kHalfLeft ? 0 : 1);
    state = B::kFirstBattle;
  } else if (state == B::kFirstBattle) {
    f = body->workInt[B::kFrame];
    if (f == B::kFirstCycle - 1 && ++workInt[kCycles] == kHalfCycles) life = 0;
    const int32_t relayed = body->workInt[B::kRelayed];
    if (life - relayed > 0) life -= relayed;
    if (life <= 0) {
      Explode(kExplosionBigRings, GetPosition(), {0.0f, 0.0f, 0.0f});
      Sound(kSeExplode3);
      state = B::kRecentre;
      StopBeingTarget(this);
      f = 0;
      new CEnemyItem(10, m.x, m.y, m.z, 0.0f, 0.0f);
    }
  } else if (state == B::kRecentre) {
    if (f % 4 == 0) burst(kExplosionMedium, 0.0f, true);
    if (++f > kHalfBurnFrames) {
      ++body->workInt[B::kDestroyed];
      state = B::kArmsUp;
      f = 0;
    }
  } else if (state == B::kArmsUp) {
    if (f % 4 == 0) burst(kExplosionSmoke, 4.0f, false);
    ++f;
    if (body->workInt[B::kState] >= B::kRecentre) {
      Explode(kExplosionBigRings, GetPosition(), {0.0f, 0.0f, 0.0f});
      Sound(kSeExplode3);
      KillObject(this);
    }
  }
}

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
    BecomeTarget(this, -1);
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

// An arm's first joint: curls the arm out behind the body as the shoulders
// open and carries its segment.
void GSLastBossparts::MoveJoint() {
  const GSLastBoss* body = Follow();
  if (body == nullptr) return;
  const CEnemyGlobal* parent = GetParent(this);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  float& curl = workFloat[kOpenValue];
  workInt[kIndex] = parent->workInt[kIndex];
  workInt[kDestroyed] = parent->workInt[kDestroyed];
  Place();
  if (state == 0) {
    new GSLastBossparts(kind == kJointLeft ? kSegmentUpperLeft : kSegmentUpperRight, 0.0f, 0.0f, 0.0f, this);
    state = 1;
  } else if (state == B::kOpen) {
    if (++workInt[kFrame] == kCurlStarts) workInt[kCurl] = 1;
    if (workInt[kCurl] == 1) {
      curl += kCurlStep;
      if (curl >= 1.0f) {
        curl = 1.0f;
        workInt[kCurl] = 2;
      }
    }
    state = body->workInt[B::kState];
  } else if (state < B::kArmBattle) {
    if (state > B::kOpen) {
      workInt[kFrame] = 0;
      workInt[kCurl] = 0;
    }
    state = body->workInt[B::kState];
  }
  if (state <= B::kArmsUp) {
    m.roll = 0.0f;
    m.pitch = kPi * (1.0f - 0.25f * curl);
  } else {
    m.pitch = Max(m.pitch - 0.05f, 0.0f);
  }
}

// Dropped around the ship: shows up large and spinning, shrinks, then
// flies off along the bearing it had to the ship.
void GSLastBossparts::MoveSeekerBit() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& bearing = workFloat[kBearing];
  float& speed = workFloat[kBitSpeed];
  if (state == 0) {
    bearing = zet::GetDirectionAngle(GetPosition(), Player());
    speed = 0.0f;
    m.yaw = (bearing + 5.0f) * kPi;
    Effect(this, kEffectMarkedSight, {0.0f, 0.0f, 0.0f});
    state = 1;
  } else if (state == 1) {
    ++frame;
    m.yaw -= kSeekerSpinStep;
    m.scale = Max(m.scale - kSeekerShrink, 1.0f);
    if (m.yaw <= 0.0f) {
      m.scale = 1.0f;
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      m.yaw = bearing * kPi;
      m.blendMode = zet::kBlendOpaque;
      state = 2;
      frame = 0;
    }
  } else {
    speed += 0.02f;
    if (speed >= 0.1f) speed = kSeekerTopSpeed;
    velocityX = speed * SinF(bearing * kPi);
    velocityZ = speed * CosF(bearing * kPi);
    m.roll += 0.025f;
    if (++frame > kSeekerFlight) KillObject(this);
  }
}

// Launched five at a time: spreads out, keeps stations around the ship
// (never behind its end of the field, always ahead of itself), and leaves
// up the field after 300 frames.
void GSLastBossparts::MoveDroneBit() {
  zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 player = Player();
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  float& phase = workFloat[kBearing];
  const int32_t index = workInt[kIndex];
  if (state == 0) {
    const float a = (0.125f * static_cast<float>(index) - 0.25f) * kPi;
    velocityX = 0.25f * SinF(a);
    velocityZ = 0.25f * CosF(a);
    phase += 0.8f * static_cast<float>(index);
    state = 1;
  } else if (state == 1) {
    if (++f > kDroneSpread) {
      f = 0;
      state = 2;
    }
  } else {
    phase += 0.8f;
    if (phase >= 2.0f) phase -= 2.0f;
    if (f >= kDroneStay) {
      velocityX = velocityY = 0.0f;
      velocityZ = 0.5f;
      if (m.z > kDroneLeaves) {
        KillObject(this);
      } else {
        ++f;
      }
    } else {
      if (f % 64 == 0) {
        const float r = 2.0f * static_cast<float>(index) + 5.0f;
        float tz = player.z + r * CosF(phase * kPi);
        if (tz < -1.0f) tz += 8.0f;
        if (tz < m.z + 3.0f) tz += 8.0f;
        workFloat[kStationX] = player.x + r * SinF(phase * kPi);
        workFloat[kStationZ] = tz;
      }
      if (f % 64 <= 48) m.yaw = zet::GetDirectionAngle(GetPosition(), player) * kPi;
      velocityX = (workFloat[kStationX] - m.x) * 0.125f;
      velocityY = 0.0f;
      velocityZ = (workFloat[kStationZ] - m.z) * 0.125f;
      ++f;
    }
  }
  m.roll += 0.025f;
}
