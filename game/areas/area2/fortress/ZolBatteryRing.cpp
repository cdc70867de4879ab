// The turret hubs' rings of roll batteries: they slide out from the hub,
// then the top and middle rings fire lasers and fans, and the bottom ring's
// odd batteries charge and hold beams while the even ones fire on hard.
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kDeployAfter = 20;
constexpr float kSlideOut = 0.01f, kRingEnd = 1.0f;
constexpr float kFlameSize = 0.003f;

// What a deployed battery takes and gives: the upper rings', the bottom's.
constexpr int32_t kUpperLife = 200, kUpperPoints = 2000;
constexpr int32_t kBottomLife = 500, kBottomPoints = 12000;

// The upper rings fire one laser and a fan of six down the field on frame
// 10 of a cycle of 90, 60 or 30 frames (easy, normal, hard).
constexpr int32_t kUpperFireFrame = 10;
constexpr int32_t kUpperCycle[3] = {90, 60, 30};
// Directions here are in half-turns: 1.15 gives a sine of about -0.45 and a cosine of about -0.89,
// so the shots head towards lower z and lean to negative x.
constexpr float kUpperAim = 1.15f;
constexpr float kUpperLaserSpeed = 0.125f;
constexpr float kFanOffsets[6] = {0.15f, 0.1f, 0.05f, -0.05f, -0.1f, -0.15f};
// Paired by index with the offsets. The inner bullets are the fastest, so the fan flies as a
// wedge.
constexpr float kFanSpeeds[6] = {0.06f, 0.07f, 0.08f, 0.08f, 0.07f, 0.06f};

// The bottom ring: cycles of 540 frames, six of them; the first opens with
// 60 frames of charge.
constexpr int32_t kBottomCycle = 540;
constexpr int32_t kBottomCycles = 6;
constexpr int32_t kChargeFrames = 60;
constexpr int32_t kChargeBright = 30;
constexpr float kMuzzleOut = 0.9f;
constexpr float kBeamRise = 0.02f;
constexpr int32_t kEvenEvery = 16;
constexpr float kEvenSpeed = 0.06f;

constexpr int32_t kHard = 2;

}  // namespace

// Only state 2 fires. The ring position is rewritten in every state, and the life check below also
// runs while the battery is still sliding out, so life must be at least 1 from the start.
void CEnemyZolBattery::MoveRollBattery() {
  Place(true);
  const CEnemyZolBattery* hub = ParentBattery();
  // Without a hub the battery takes the upper rings' figures and fire, and keeps its last outward
  // direction.
  const int32_t mode = hub != nullptr ? hub->workInt[kHubMode] : kTopHub;
  if (hub != nullptr) workFloat[kOutward] = zet::GetDirectionAngle(hub->GetPosition(), GetPosition());
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& radius = workFloat[kRadius];
  switch (state) {
    case 0:
      if (++frame > kDeployAfter) {
        state = 1;
        // State 2 counts its firing from this word and state 1 leaves it alone, so it has to be
        // zeroed here.
        frame = 0;
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, kFlameSize, 1, 0.0f,
                                     0.0f, 0.0f);
      }
      break;
    case 1:
      radius += kSlideOut;
      if (radius > kRingEnd) {
        radius = kRingEnd;
        state = 2;
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
        life = mode == kBottomHub ? kBottomLife : kUpperLife;
        points = mode == kBottomHub ? kBottomPoints : kUpperPoints;
      }
      break;
    case 2:
      if (mode == kBottomHub) {
        RollBatteryBeam();
      } else {
        RollBatteryFire();
      }
      break;
    default:
      break;
  }
  // The ring angle is in radians, unlike the outward direction: 0 puts the battery at +z, a
  // quarter turn at +x.
  workFloat[kBase] = SinF(workFloat[kRingAngle]) * radius;
  workFloat[kBase + 2] = CosF(workFloat[kRingAngle]) * radius;
  if (life < 1) {
    kind = kRollWreck;
    // The wreck counts in the same two words, so both must start from 0.
    workInt[kFrame] = workInt[kState] = 0;
  }
}

void CEnemyZolBattery::RollBatteryFire() {
  int32_t& frame = workInt[kFrame];
  ++frame;
  const plat::Vector3 at = GetPosition();
  // The frame count runs on outside this window, so a battery that is outside it on frame 10 loses
  // that salvo and waits a whole cycle.
  if (at.z > -3.0f && at.z < 7.0f && at.y > -1.0f && at.y < 1.0f && at.x < 5.0f && frame == kUpperFireFrame) {
    workFloat[kOutward] = kUpperAim;
    new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z - 1.0f, 0.0f, 0.0f, 0.0f, 1, 0.0f);
    new CENormalLaser001(1, 0, at.x, at.z - 1.0f, kUpperAim, kUpperLaserSpeed, 6);
    Sound(kSeEnemyLaser1);
    for (int i = 0; i < 6; ++i) FireBullet(1, {at.x, 0.0f, at.z - 1.0f}, kUpperAim + kFanOffsets[i], kFanSpeeds[i]);
  }
  // The count is zeroed on the call that passes the limit, so on hard frame 10 comes round every
  // 31 calls.
  if (frame > kUpperCycle[CurrentDifficulty()]) frame = 0;
}

void CEnemyZolBattery::RollBatteryBeam() {
  const plat::Vector3 at = GetPosition();
  // Returning before the count is raised freezes charge, beam and cycle while the battery is out
  // of the height band.
  if (at.y <= -1.0f || at.y >= 1.0f) return;
  int32_t& frame = workInt[kFrame];
  const int32_t f = ++frame;
  const float outward = workFloat[kOutward];
  const float dx = kMuzzleOut * SinF(outward * kPi), dz = kMuzzleOut * CosF(outward * kPi);
  // True for frames 1 to 59 of the first cycle only; later cycles go straight to the beam.
  const bool charging = workInt[kCycles] == 0 && f < kChargeFrames;
  int32_t& running = workInt[kRunning];
  float& intensity = workFloat[kIntensity];
  if (workInt[kIndex] % 2 == 1) {
    if (charging) {
      if (f == 1) {
        Sound(kSeCannon1);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      const int32_t glow = running > kChargeBright ? kEffectChargeGlowPlain : kEffectChargeGlow;
      new CEnemyEffectCommon(nullptr, glow, at.x + dx, at.y, at.z + dz, 0.0f, 0.0f, 0.0f, running, 0.0f);
      ++running;
      if (f == kChargeFrames - 1) {
        Sound(kSeCannon2);
        // The beam counts its own age in the same word, so the charge's count must not carry over.
        running = 0;
      }
    } else {
      // From 0 the beam takes about 50 frames to reach full strength, and does so again in each
      // cycle.
      intensity = Min(intensity + kBeamRise, 1.0f);
      new CEneyBeam(this, nullptr, kBeamHead, at.x + dx, at.y, at.z + dz, outward, 0, running++, 1.0f, intensity);
      if (f % 4 == 0) Sound(kSeCannon3);
    }
  } else if (charging) {
    if (f == 1) new CEnemyEffectCommon(this, kEffectLockOnMarker, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  } else if (CurrentDifficulty() == kHard && f % kEvenEvery == 0) {
    FireBullet(12, {at.x + SinF(outward * kPi), 0.0f, at.z + CosF(outward * kPi)}, outward, kEvenSpeed);
    new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  }
  if (f > kBottomCycle) {
    ++workInt[kCycles];
    intensity = 0.0f;
    frame = 0;
    // The caller's life check runs right after this and turns the battery into a wreck in the same
    // call, just as if it had been shot down.
    if (workInt[kCycles] == kBottomCycles) life = 0;
  }
}

void CEnemyZolBattery::MoveRollWreck() {
  Place(true);
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      // Bursts fall on frames 4, 8 and so on to 28, seven in all; the final blast follows on the
      // call after frame 31.
      if (++frame % 4 == 0) BurstAround(2, kSeExplode2);
      if (frame > 30) state = 2;
      break;
    case 2: {
      // Batteries that ran out their cycles are counted here too. The hub may already be gone,
      // hence the test.
      if (CEnemyZolBattery* hub = ParentBattery()) ++hub->workInt[kDestroyed];
      Explode(3, *this);
      Sound(kSeExplode3);
      KillObject(this);
      break;
    }
    default:
      break;
  }
}
