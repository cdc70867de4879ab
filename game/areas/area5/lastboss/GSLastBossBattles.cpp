// The final boss's three battles: the body halves (its own hits go to
// them), the change-over to the arms, the arm battle with its homing lasers
// and seeker bits, the turn-around, and the final battle against the body
// itself, which gives up after five cycles.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSLastBoss;
using P = GSLastBossparts;

constexpr int32_t kCameraTurnAround = 507;
// 1.35 pi: the step of the pods' swing.
constexpr float kPodStep = 4.241149309673119f;

// Drops the pointer it creates, so nothing here can move or stop the effect afterwards; only its
// place and parameter can be chosen.
void Effect(CEnemyGlobal* body, int32_t kind, plat::Vector3 at, int32_t parameter = 0) {
  new CEnemyEffectCommon(body, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, parameter, 0.0f);
}

void Bullet(int32_t kind, float x, float z, float heading, float speed) {
  FireBullet(kind, {x, 0.0f, z}, heading, speed);
}

plat::Vector3 CameraEye() { return CurrentCameraView().eye; }

// The first battle's fire window: fans and streams while it swings.
constexpr int32_t kSwingFrom = 608;
// The window is half open, frames 608 to 1023. 608 % 64 is 32, so the first fan leaves on the same
// frame as the sideways kick, and 13 fans follow each other 32 frames apart.
constexpr int32_t kSwingTo = 1024;
constexpr float kFanOffsets[] = {-0.25f, -0.125f, 0.0f, 0.125f, 0.25f};
constexpr int32_t kFirstPodsFrom = 1100;
constexpr int32_t kFirstPodsTo = 1440;

// The arm battle's homing lasers, by how many roots are down (4 to 7), at
// f mod 180 = 0, 60, 120: heading and turn, or none.
struct Homing {
  // With fires false the slot stays silent and its heading and turn are not read.
  bool fires;
  float heading, turn;
};
constexpr Homing kArmLasers[4][3] = {
    {{true, 0.0f, 0.02f}, {false, 0.0f, 0.0f}, {false, 0.0f, 0.0f}},
    {{false, 0.0f, 0.0f}, {true, 0.25f, 0.02f}, {true, 1.75f, 0.02f}},
    {{true, 0.0f, 0.02f}, {true, 0.25f, 0.02f}, {true, 1.75f, 0.01f}},
    {{true, 0.0f, 0.02f}, {true, 0.25f, 0.02f}, {true, 1.75f, 0.01f}},
};
// The check runs at f = 0, 60 up to 300, so a cycle goes through the chosen row twice.
constexpr int32_t kArmLaserFrames = 360;
constexpr int32_t kSeekersFrom = 720;
constexpr int32_t kSeekersTo = 1280;
// Spawns at 720, 744 up to 1272, 24 bits per cycle. The bearing grows by 0.8 half-turns each time,
// so five spawns make two whole turns and the same five bearings come round again.
constexpr int32_t kSeekerEvery = 24;
constexpr float kSeekerRing = 7.0f;

// The final battle.
constexpr int32_t kFinalMoveFrames = 800;
constexpr float kBank = 0.785398f;
constexpr int32_t kDroneFrom = 230;
// The end is included: drones leave at 230, 235, 240, 245 and 250.
constexpr int32_t kDroneTo = 250;
constexpr int32_t kChargeFrom = 900;
constexpr int32_t kCurtainFrom = 960;
constexpr int32_t kCurtainTo = 1680;
constexpr int32_t kCurtainSwingFrom = 1270;
// The six muzzles: x offset, z offset, the curtain's base heading.
struct Muzzle {
  // The heading is in half-turns and is multiplied by kPi before use; 1.0 points straight down the
  // field, toward negative z.
  float dx, dz, heading;
  bool left;
};
constexpr Muzzle kMuzzles[6] = {
    {-2.0f, 0.75f, 1.05f, true}, {-4.0f, 0.5f, 1.10f, true}, {-6.0f, 0.5f, 1.15f, true},
    {2.0f, 0.75f, 0.95f, false}, {4.0f, 0.5f, 0.90f, false}, {6.0f, 0.5f, 0.85f, false},
};
struct Missiles {
  int32_t m;
  float heading, speed, turn;
};
// Volleys are keyed to f % 64. Firing opens at 500, which is 52 in that count, so the first pair
// leaves at 512.
constexpr Missiles kMissiles[] = {
    {0, 0.2f, 0.3f, 0.04f}, {16, 0.4f, 0.25f, 0.03f}, {32, 0.6f, 0.2f, 0.03f}, {48, 0.8f, 0.25f, 0.04f}};
// Indexed by difficulty together with kWeaveStep, so the difficulty must be 0 to 2. Keep the pairs
// in proportion: 0.2 / 16, 0.1 / 8 and 0.05 / 4 are all 0.0125 a frame, so the streams weave at
// one pace and only get denser.
constexpr int32_t kWeaveEvery[3] = {16, 8, 4};
constexpr float kWeaveStep[3] = {0.2f, 0.1f, 0.05f};
struct Weave {
  float k, s;
};
constexpr Weave kWeaves[] = {{0.2f, 0.1f}, {0.3f, 0.11f}, {0.4f, 0.12f}};
constexpr int32_t kHard = 2;

}  // namespace

// The body halves' battle: the body swings and fires while its own life is
// held at 24000; a quarter of each frame's damage goes to the halves.
void GSLastBoss::FirstBattle(plat::Vector3 player) {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& f = workInt[kFrame];
  // One slot with two uses: the stream's extra speed up to frame 1023, then the pods' phase from
  // 1100. The two windows must not overlap.
  float& speed = workFloat[kPattern1];
  float& heading = workFloat[kPattern2];
  const float x = m.x, z = m.z;

  // Set afresh each frame to 1/32 of the gap, so the approach slows by itself: a gap of 3.2 gives
  // 0.1.
  velocityZ = (4.0f - z) * 0.03125f;
  // Frames 512 to 607 match no branch, so velocityX is left as the last centring step set it.
  if (f < 512) {
    velocityX = (0.0f - x) * 0.03125f;
  } else if (f >= kSwingFrom && f < kSwingTo) {
    // Kicked toward the player's side once, then pulled back to x = 0 by 0.0005 a frame. From the
    // centre, a speed of 0.05 is used up after 100 frames and the body swings back.
    if (f == kSwingFrom) velocityX = player.x < x ? -0.05f : 0.05f;
    velocityX += x > 0.0f ? -0.0005f : 0.0005f;
  } else if (f >= kSwingTo) {
    velocityX = (0.0f - x) * 0.015625f;
  }

  if (f >= kSwingFrom && f < kSwingTo) {
    const int32_t mm = f % 64;
    if (mm == 0 || mm == 32) {
      // Each fan re-aims the stream that follows it and puts its speed back to the base of 0.15.
      speed = 0.0f;
      heading = zet::GetDirectionAngle(GetPosition(), player);
      for (float o : kFanOffsets) {
        Effect(this, kEffectHitFlashSmall, GetPosition());
        Bullet(11, x, z, heading + o, 0.175f);
      }
    }
    // Three frames in four fire, which gives 18 bullets a stream. The first stream speeds up from
    // 0.15 to 0.32, the second only to 0.235, and they bend in opposite directions.
    const bool streams = f % 4 != 0;
    if (streams && ((mm >= 1 && mm <= 23) || (mm >= 33 && mm <= 55))) {
      Effect(this, kEffectHitFlash, GetPosition());
      Sound(kSeEnemyBulletSmall);
      Bullet(3, x, z, heading, speed + 0.15f);
      const bool first = mm <= 23;
      heading += first ? 0.015625f : -0.015625f;
      speed += first ? 0.01f : 0.005f;
    }
  }
  if (f >= kFirstPodsFrom && f < kFirstPodsTo) {
    // The phase advances every frame but is read every 16th: 16 steps of 1.35 pi leave 1.6 pi over
    // whole turns, so the pods' sideways speeds repeat after five. One subtraction is enough to
    // wrap, as a step is shorter than a full turn.
    speed += kPodStep;
    if (speed > kFullTurn) speed -= kFullTurn;
    if (f % 16 == 0) new CESpecialAttack(6, x, m.y, z, 0.1f * SinF(speed), 0.0f, 0.12f);
  }
  f = (f + 1) % kFirstCycle;

  // Must come before life is refilled. Because of the refill the difference is this frame's damage
  // alone, and writing it every frame clears the last one. 400 damage passes on 100; the integer
  // division drops a remainder below 4.
  workInt[kRelayed] = (kBodyLife - life) / 4;
  life = kBodyLife;
  if (workInt[kDestroyed] >= kHalvesToDestroy) {
    workInt[kState] = kRecentre;
    f = 0;
  }
}

// Eases the body to the centre at z 5 for kRecentreFrames frames, without firing, before the arms
// take over.
void GSLastBoss::Recentre() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  ++frame;
  velocityZ = (5.0f - m.z) * 0.03125f;
  velocityX = (0.0f - m.x) * 0.015625f;
  if (frame == kRecentreFrames) {
    frame = 0;
    workInt[kState] = kArmsUp;
    // The same counter holds the halves and later the roots; left uncleared, the fallen halves
    // would count toward kRootsToDestroy.
    workInt[kDestroyed] = 0;
  }
}

// The arm battle: the body sinks and holds back while the arms fight;
// homing lasers once half the roots are down, seeker bits around the ship.
void GSLastBoss::ArmBattle(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& f = workInt[kFrame];
  float& bearing = workFloat[kPattern1];
  const int32_t destroyed = workInt[kDestroyed];
  velocityZ = (5.0f - m.z) * 0.03125f;
  velocityX = (0.0f - m.x) * 0.015625f;
  // From y 0 the sinking takes 100 frames.
  m.y = Max(m.y - 0.02f, -2.0f);
  if (f == kSeekersFrom) bearing = 0.0f;

  if (f < kArmLaserFrames && destroyed >= 4 && f % 60 == 0) {
    // The test for 4 keeps the row index from going negative, and Min keeps it at 3. With 5 roots
    // down at f = 240 this reads row 1, column 60 / 60 = 1: heading 0.25, turn 0.02.
    const Homing& h = kArmLasers[Min(destroyed, 7) - 4][(f % 180) / 60];
    if (h.fires) {
      Effect(this, kEffectPop, GetPosition(), 2);
      new CEHomingLaser001(2, kHomingChase, m.x, 0.0f, m.z, h.heading, 0.25f, 6, h.turn);
      Sound(kSeEnemyLaser2);
    }
  }
  if (f >= kSeekersFrom && f < kSeekersTo && f % kSeekerEvery == 0) {
    // A ring of radius 7 around the player's present place. With the player at z -6 and a bearing
    // of 1.0, pz is -13 and becomes 13.
    const float px = player.x + kSeekerRing * SinF(bearing * kPi);
    float pz = player.z + kSeekerRing * CosF(bearing * kPi);
    // Never behind the ship's end of the field: mirrored in front instead.
    if (pz <= -8.0f) pz = -pz;
    new GSLastBossparts(P::kSeekerBit, px, 0.0f, pz, nullptr);
    bearing += 0.8f;
  }
  f = (f + 1) % kArmCycle;

  if (workInt[kDestroyed] >= kRootsToDestroy) {
    workInt[kState] = kTurnAround;
    velocityX = 0.0f;
    f = 0;
    // A full turn looks the same as no roll, and gives TurnAround a whole roll to unwind down to
    // 0.
    m.roll = kFullTurn;
    workInt[kSubState] = 0;
    velocityZ = -0.02f;
    // These slots carry values from earlier phases, and TurnAround adds to dive and turn from
    // whatever they hold, so they must start at 0.
    workFloat[kOpenValue] = workFloat[kTurn] = workFloat[kStartY] = workFloat[kStartZ] = 0.0f;
    const plat::Vector3 eye = CameraEye();
    new CEnemyCamera(kCameraScript, this, kCameraTurnAround, eye.x, eye.y, eye.z);
  }
}

// Waits 180 frames, then dives toward (y -5, z -2) and swings up to (0, 7)
// while it turns to face up the field and rolls once.
void GSLastBoss::TurnAround() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& sub = workInt[kSubState];
  float& dive = workFloat[kOpenValue];
  float& turn = workFloat[kTurn];
  if (frame < kTurnWait) {
    ++frame;
    return;
  }
  // Read only now, because the body drifts at the velocityZ set by ArmBattle during the wait. The
  // frame count moves on below, so this happens once.
  if (frame == kTurnWait) {
    workFloat[kStartY] = m.y;
    workFloat[kStartZ] = m.z;
  }
  // The turn needs 400 steps, the dive 200 down and 200 back, so both finish together. Change one
  // rate and the other must follow.
  turn = Min(turn + 0.0025f, 1.0f);
  const float t1 = zet::EaseInOut(turn);
  // These defaults are the end point of the upward half; the downward half replaces them with the
  // start. The swap falls where t2 is 1 and only the low point counts, so the body does not jump.
  float ty = 0.0f, tz = 7.0f, t2 = 0.0f;
  if (sub == 0) {
    dive += 0.005f;
    if (dive >= 1.0f) {
      dive = 1.0f;
      sub = 1;
    }
    ty = workFloat[kStartY];
    tz = workFloat[kStartZ];
    t2 = zet::EaseInOut(dive);
  } else if (sub == 1) {
    dive -= 0.005f;
    if (dive <= 0.0f) {
      dive = 0.0f;
      sub = 2;
    }
    t2 = zet::EaseInOut(dive);
  }
  // Written outright rather than through velocities. Halfway up, with t2 at 0.5, y is -2.5 and z
  // is 3.5 - 1 = 2.5.
  m.y = ty * (1.0f - t2) - 5.0f * t2;
  m.z = tz * (1.0f - t2) - 2.0f * t2;
  m.yaw = kPi * (1.0f - t1);
  m.roll = kFullTurn * (1.0f - t1);
  ++frame;
  // Snaps to exact figures, since the summed float steps need not land on them, and clears the
  // shared slots for the next phase.
  if (sub == 2) {
    m.yaw = 0.0f;
    sub = 0;
    m.y = 0.0f;
    m.z = 7.0f;
    frame = 0;
    workInt[kDestroyed] = 0;
    dive = 0.0f;
    workInt[kState] = kFinalStart;
  }
}

// Runs for a single frame: makes the body itself a target with full life, adds its two wings and
// zeroes the counters that FinalBattle works from.
void GSLastBoss::FinalStart() {
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = saberTarget = 1;
  life = kBodyLife;
  ShowLifeGauge(this, 1);
  Effect(this, kEffectLockOnMarker, {0.0f, 0.0f, 0.0f});
  SetCameraMode(kCameraPlay, 3);
  for (int32_t index : {0, 1}) (new GSLastBossparts(P::kWing, 0.0f, 0.0f, 0.0f, this))->workInt[P::kIndex] = index;
  workInt[kCycles] = 0;
  workInt[kFrame] = 0;
  workInt[kState] = kFinalBattle;
}

// The final battle: a weave across the field with twin lasers, missiles and
// drone bits, then the six-muzzle curtains, pods and weaving streams. Five
// whole cycles and it gives up.
void GSLastBoss::FinalBattle(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& f = workInt[kFrame];
  if (f < kFinalMoveFrames) {
    if (f == 0) velocityX = player.x < m.x ? -0.05f : 0.05f;
    velocityZ += m.z <= 7.15f ? 0.001f : -0.001f;
    velocityX += m.x > 0.0f ? -0.0005f : 0.0005f;
    if (velocityX > 0.0f) {
      // Leans into the direction of travel by 0.01 a frame and, once past the limit, creeps back
      // by 0.0001, so the roll hovers around 45 degrees.
      m.roll += m.roll <= kBank ? 0.01f : -0.0001f;
    } else {
      m.roll += m.roll >= -kBank ? -0.01f : 0.0001f;
    }
    // Sixty frames of 0.05 take the body 3 down, and the window at 440 brings it the same 3 back
    // up. The two must stay equal or the height shifts with each cycle.
    if (f >= 240 && f < 300) m.y -= 0.05f;
    if (f >= 440 && f < 500) m.y += 0.05f;
  } else {
    velocityZ = (7.0f - m.z) * 0.03125f;
    velocityX = (0.0f - m.x) * 0.015625f;
    m.roll -= m.roll / 64.0f;
  }
  FinalBattleFire(f);

  f = (f + 1) % kFinalCycle;
  // The count sits behind the frame test, so it rises once a cycle. Giving up sets life to 0 and
  // so takes the same way out as being shot down.
  if (f == kFinalCycle - 1 && ++workInt[kCycles] == kGiveUpCycles) life = 0;
  if (life <= 0) {
    workInt[kState] = kFallStart;
    f = 0;
    kind = kDestruction;
  }
}

// Fires by frame number alone. The sweep and step slots serve the lasers first and the curtains
// and streams later, so each use depends on the resets at the top.
void GSLastBoss::FinalBattleFire(int32_t f) {
  const float x = modelBlock.x, y = modelBlock.y, z = modelBlock.z;
  float& sweep = workFloat[kPattern1];
  float& step = workFloat[kPattern2];
  float& weave = workFloat[kPattern3];
  float& pods = workFloat[kPattern4];
  int32_t& charge = workInt[kEffectCount];
  const int32_t difficulty = CurrentDifficulty();

  // Starts four passes of 30 twin shots. In each, the headings open from 1.0 by up to 0.604 to
  // either side while the speed climbs from 0.15 to 0.585.
  if (f == 0 || f == 60 || f == 120 || f == 180) sweep = step = 0.0f;
  if (f >= kDroneFrom && f <= kDroneTo && (f - kDroneFrom) % 5 == 0) {
    auto* drone = new GSLastBossparts(P::kDroneBit, x, 0.0f, z, nullptr);
    drone->workInt[P::kIndex] = (f - kDroneFrom) / 5;
  }
  if (f == kChargeFrom) {
    // Without this the last laser pass would leave its sweep and step in the curtain's headings
    // and the streams' speeds.
    sweep = step = weave = 0.0f;
    charge = 0;
    PlaySoundEffect(kSeCannon1, 0);
  }

  if (f < 180 && f % 2 == 0) {
    Sound(kSeEnemyLaser1);
    Effect(this, kEffectPop, {x - 1.0f, y, z});
    new CENormalLaser001(1, 0, x - 1.0f, z, sweep + 1.0f, step + 0.15f, 1);
    Effect(this, kEffectPop, {x + 1.0f, y, z});
    new CENormalLaser001(1, 0, x + 1.0f, z, 1.0f - sweep, step + 0.15f, 1);
    step += 0.015f;
    sweep += 0.020833334f;
    if (difficulty == kHard && f % 8 == 0) {
      new CEnemyEffectCommon(this, kEffectHitFlash, x, y, z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
      for (float o : kFanOffsets) {
        Bullet(12, x, z, 1.0f + o, 0.175f);
        Bullet(12, x, z, 1.0f + o, 0.2375f);
      }
    }
  }

  if (f >= 500 && f < kChargeFrom) {
    for (const Missiles& ms : kMissiles) {
      if (f % 64 != ms.m) continue;
      new CEneyMissile(0, x, y, z, -ms.heading, ms.speed, ms.turn);
      new CEneyMissile(0, x, y, z, ms.heading, ms.speed, ms.turn);
      Sound(kSeMissile);
    }
  }

  // The muzzles glow for 60 frames before the curtain starts at 960. The glow kind changes after
  // charge 30, and the running count is handed to the effect.
  if (f >= kChargeFrom && f < kCurtainTo) {
    const int32_t look = charge < 31 ? kEffectChargeGlow : kEffectChargeGlowPlain;
    for (const Muzzle& mz : kMuzzles) {
      new CEnemyEffectCommon(this, look, x + mz.dx, y, z + mz.dz, 0.5f, 0.0f, 0.0f, charge, 0.0f);
    }
    ++charge;
  }

  if (f >= kCurtainFrom && f < kCurtainTo) {
    for (const Muzzle& mz : kMuzzles) {
      const float across = mz.left ? mz.heading - sweep : mz.heading + sweep;
      // Only the sideways part follows the sweep; the forward part keeps the muzzle's own heading.
      // By the end the sweep is about 0.082, so the inner left muzzle has gone from 1.05 to 0.968,
      // past straight down.
      new CESpecialAttack(5, x + mz.dx, y, z + mz.dz, 0.75f * SinF(across * kPi), 0.0f, 0.75f * CosF(mz.heading * kPi));
    }
    if (f > kCurtainSwingFrom) sweep += 0.0002f;
    if (f == kCurtainFrom) PlaySoundEffect(kSeCannon2, 0);
    if (f > kCurtainFrom && f % 4 == 0) PlaySoundEffect(kSeCannon3, 0);
  }

  if (f >= 1000 && f < kCurtainSwingFrom) {
    // Read every 64th frame, at 1024, 1088, 1152 and 1216. Nothing in this method resets the
    // phase, so it carries on into the next cycle.
    pods += kPodStep;
    if (f % 64 == 0) new CESpecialAttack(7, x, y, z, 0.05f * SinF(pods), 0.0f, 0.12f);
  }

  if (f >= 1360 && f < kCurtainTo && f % kWeaveEvery[difficulty] == 0) {
    Effect(this, kEffectHitFlash, GetPosition());
    Sound(kSeEnemyBulletSmall);
    // The two muzzles use opposite signs of weave and so mirror each other. Of the three bullets,
    // the wider the swing the faster the shot. Each volley also adds 0.0025 to the speed: 20
    // volleys on the lowest difficulty, 80 on the highest.
    for (const Weave& w : kWeaves) Bullet(1, x + 1.0f, z, 1.0f + w.k * SinF(-weave * kPi), step + w.s);
    for (const Weave& w : kWeaves) Bullet(1, x - 1.0f, z, 1.0f + w.k * SinF(weave * kPi), step + w.s);
    weave += kWeaveStep[difficulty];
    step += 0.0025f;
  }
}
