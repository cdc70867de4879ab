// The boss's attack scripts, each driven by the body's counter: the first
// phase's swings, fans, twin shots and roll (the body), the arms' laser
// bursts, spirals and beam, the muzzles' sheaves during the far hover, and
// the second phase's homing-laser volleys and sprays.

#include "engine/math/EngineMath.h"
#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kEasy = 0, kHard = 2;
constexpr int32_t kRoundBullet = 1;

template <size_t N>
bool Among(int32_t value, const int32_t (&values)[N]) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

template <class T, size_t N>
constexpr size_t CountOf(const T (&)[N]) {
  return N;
}

// ---- the first phase (the body) ----

constexpr int32_t kChaseFrames[] = {20, 60, 100};  // swings at the ship's x
constexpr float kChaseSpeed = 0.7f;
constexpr int32_t kNearChaseFrames[] = {180, 220};
constexpr float kNearChaseSpeed = 0.6f;
constexpr int32_t kCentreFrame = 260;  // back towards x 0
constexpr float kCentreSpeed = 0.5f;
constexpr int32_t kStopFrames[] = {320, 600};
constexpr int32_t kShotResetFrames[] = {400, 420, 480, 560};
constexpr int32_t kHoldFrame = 700;
constexpr int32_t kRollFrom = 760, kRollTo = 2000;
constexpr float kRollAcceleration = 0.002f;
constexpr float kStartDrift = 0.02f;
constexpr int32_t kSwingFrom = 20, kSwingTo = 300;
constexpr float kSwingDrag = 1.1f;
constexpr float kBobDepth = 4.2f, kBobStep = 0.002f;

// Fans of five shootable bullets while 1 <= c < 320, in the first 80 frames
// of every 128, every 32, 16 or 8 frames (easy, normal, hard).
constexpr int32_t kFanInterval[3] = {32, 16, 8};
constexpr int32_t kFanTo = 320, kFanPeriod = 128, kFanWindow = 80;
constexpr int32_t kFanKind = 11;
constexpr float kFanHeadings[] = {-0.25f, -0.125f, 0.0f, 0.125f, 0.25f};
constexpr float kFanSpeed = 0.12f, kFanSpeedStep = 0.01f;
constexpr int32_t kFanSpeeds = 5;

// Twin shots from under the nose, in three bursts of five pairs.
constexpr int32_t kDriftFrom = 400, kDriftTo = 600, kTwinFrom = 420;
constexpr float kDriftSpeed = 0.1f;
constexpr int32_t kTwinKind = 3;
constexpr int32_t kTwinPairs = 5;
constexpr float kTwinX = 0.25f, kTwinZ = 2.0f;
constexpr float kTwinSpeed = 0.04f, kTwinSpeedStep = 0.018f;

// ---- the arms ----

constexpr int32_t kChargeResets[] = {0, 31, 111};
constexpr int32_t kBurstFrames[] = {20, 60, 100, 180, 220, 260};
constexpr int32_t kFirstBurst = 20;
constexpr int32_t kCentredBursts[] = {220, 260};  // their sound is not panned
constexpr int32_t kHardShot = 5, kLastShot = 10;  // after the burst's first frame
constexpr int32_t kLaserColour = 2;
constexpr float kArmLaserSpeed = 0.3f;
constexpr int32_t kLaserSegments = 6;
constexpr float kMuzzleX = 0.25f, kMuzzleZ = 2.0f;  // the laser port, in front of the arm
constexpr float kHatchX = 0.045f, kHatchZ = 0.02f;  // the hatch the spiral and the beam's bullets leave
constexpr int32_t kOpenFrame = 360;                 // the arm opens again for the spiral
constexpr int32_t kBeamCue = 700;
constexpr int32_t kSpiralFrom = 400, kSpiralTo = 600, kSpiralEvery = 8;
constexpr float kSpiralTurn = 0.03f;
constexpr float kSpiralSpreads[] = {0.0f, 0.02f, 0.04f, 0.06f};
constexpr float kSpiralSpeeds[] = {0.08f, 0.084f, 0.088f, 0.092f};
constexpr int32_t kBeamStart = 760, kBeamEnd = 1000;
constexpr int32_t kBrightCharge = 31;  // the charge glow turns plain from here
constexpr int32_t kBeamFadesAfter = 220, kAfterglowFadesAfter = 40;
constexpr float kBeamFade = 0.03f;
constexpr int32_t kBeamBulletsEvery = 16;
constexpr float kBeamBulletSpeeds[] = {0.15f, 0.16f, 0.17f, 0.18f, 0.19f, 0.19f};
constexpr float kBeamBulletsLeft[] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
constexpr float kBeamBulletsRight[] = {1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f};

// ---- the muzzles ----

constexpr int32_t kVolleyFrames[] = {40, 140, 240};
constexpr float kSheafOffsets[] = {-0.25f, 0.0f, 0.25f};
constexpr float kSheafSpreads[] = {0.0f, 0.01f, 0.02f, 0.03f, -0.01f, -0.02f, -0.03f};
constexpr float kSheafSpeed = 0.15f;

// ---- the second phase ----

constexpr int32_t kLungeFrames[] = {1, 200, 400};
constexpr float kLungeReach = 5.0f, kLungeSpeed = 0.1f;
constexpr int32_t kVolleyFramesSecond[] = {60, 80, 100, 260, 280, 300, 460, 480, 500};
struct Port {
  float x, z;  // from the body
  float headings[2];
  int32_t lasers;
};
constexpr Port kPorts[] = {
    {-1.7f, 2.4f, {-0.125f, 0.0f}, 1},
    {1.7f, 2.4f, {0.125f, 0.0f}, 1},
    {-0.5f, -1.4f, {1.0f, 1.25f}, 2},
    {0.5f, -1.4f, {1.0f, 0.75f}, 2},
};
constexpr float kChargeGlowX[] = {-1.5f, 1.5f, -0.5f, 0.5f};
constexpr float kChargeGlowZ[] = {2.4f, 2.4f, -1.4f, -1.4f};
constexpr int32_t kHomingColour = 0;
constexpr float kHomingSpeed = 0.15f, kHomingTurn = 0.01f;
constexpr int32_t kHomingSegments = 6;
constexpr int32_t kSprayOn = 700, kSprayOff = 820;
constexpr int32_t kSprayShots = 2;  // the shot counter while the spray is on
constexpr float kSweepStart = 0.2f, kSweepStep = 0.08f, kSweepEnd = 0.8f;
constexpr float kSprayX = 0.8f;
constexpr int32_t kSprayEvery = 4;
constexpr float kSwingStep = 0.001f;
constexpr float kDepthSpraying = 4.8f, kDepthVolleys = 4.4f;

bool InWindow(int32_t c, int32_t from, int32_t to) { return c > from && c < to; }

}  // namespace

float GSBoss01::AimAtPlayer() const {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  return zet::GetDirectionAngle(GetPosition(), player);
}

float GSBoss01::PlayerX() const {
  plat::Vector3 player = GetPosition();
  GetPlayerPosition(player);
  return player.x;
}

// Swings after the ship while it fans bullets at it, drifts and fires twin
// shots, then rolls twice about its long axis; the cycle ends at 2100.
void GSBoss01::FirstPhaseScript() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& shots = workInt[kShots];
  const int32_t c = counter;
  const int32_t d = CurrentDifficulty();
  const float a = AimAtPlayer();
  const float towardPlayer = PlayerX() > m.x ? 1.0f : -1.0f;

  if (c == 0) {
    velocityZ = kStartDrift;
    shots = 0;
  }
  if (Among(c, kChaseFrames)) velocityX = kChaseSpeed * towardPlayer;
  if (Among(c, kNearChaseFrames)) velocityX = kNearChaseSpeed * towardPlayer;
  if (c == kCentreFrame) velocityX = m.x < 0.0f ? kCentreSpeed : -kCentreSpeed;
  if (Among(c, kStopFrames)) velocityX = 0.0f;
  if (Among(c, kShotResetFrames)) shots = 0;
  if (c == kHoldFrame) velocityX = velocityZ = 0.0f;
  if (c == kRollFrom) {
    workInt[kRollStep] = 0;
    workFloat[kRollRate] = towardPlayer > 0.0f ? kRollAcceleration : -kRollAcceleration;
  }
  if (c == kFirstPhaseCycle) {
    ++workInt[kCycles];
    counter = -1;
  }

  if (c >= kSwingFrom && c < kSwingTo) velocityX /= kSwingDrag;
  if (c < kHoldFrame) velocityZ += m.z <= kBobDepth ? kBobStep : -kBobStep;

  if (c >= 1 && c < kFanTo && c % kFanPeriod < kFanWindow && c % kFanInterval[d] == 0) {
    new CEnemyEffectCommon(this, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
    Sound(kSeEnemyBulletSmall);
    const float speed = kFanSpeed + kFanSpeedStep * static_cast<float>(shots);
    for (float h : kFanHeadings) FireBullet(kFanKind, {m.x, 0.0f, m.z}, a + h, speed);
    shots = (shots + 1) % kFanSpeeds;
  }

  if (c >= kDriftFrom && c < kDriftTo) {
    velocityX = kDriftSpeed * SinF(a * kPi);
    if (c > kTwinFrom && c % 2 == 0 && shots < kTwinPairs && d != kEasy) {
      const float speed = kTwinSpeed + kTwinSpeedStep * static_cast<float>(shots + 1);
      for (float side : {kTwinX, -kTwinX}) {
        new CEnemyEffectCommon(this, kEffectHitFlash, m.x + side, m.y, m.z - kTwinZ, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      for (float side : {kTwinX, -kTwinX}) FireBullet(kTwinKind, {m.x + side, 0.0f, m.z - kTwinZ}, a, speed);
      Sound(kSeEnemyBulletSmall);
      ++shots;
    }
  }

  // Two turns about its long axis, one way or the other; when the roll has
  // wound down the cycle skips to its last hundred frames.
  if (c >= kRollFrom && c < kRollTo) {
    const float rate = workFloat[kRollRate];
    if (workInt[kRollStep] == 0) {
      rollVelocity += rate;
      if ((rate > 0.0f && m.roll > 3.0f * kPi) || (rate < 0.0f && m.roll <= -kPi)) workInt[kRollStep] = 1;
    } else {
      rollVelocity -= rate;
      if ((rate > 0.0f && rollVelocity <= 0.0f) || (rate < 0.0f && rollVelocity > 0.0f)) {
        rollVelocity = 0.0f;
        m.roll = kPi;
        counter = kRollTo;
      }
    }
  }
  ++counter;
}

// An arm's script, by the body's counter as it stands after the body's own
// move: laser bursts behind charge glows, a spiral of bullets, then the
// beam with bullets fanning from the hatch.
void GSBoss01::ArmScript(const GSBoss01& body) {
  const int32_t b = body.workInt[kCounter];
  const int32_t d = CurrentDifficulty();
  const float s = kind == kArmLeft ? 1.0f : -1.0f;
  const plat::Vector3 at = GetPosition();
  int32_t& charge = workInt[kCharge];
  float& spiral = workFloat[kSpiral];
  float& beam = workFloat[kBeam];

  if (Among(b, kChargeResets)) charge = 0;
  for (int32_t f : kBurstFrames) {
    const int32_t shot = b - f;
    const bool fires = shot == 0 || (shot == kHardShot && d == kHard) || (shot == kLastShot && d != kEasy);
    if (!fires) continue;
    PlaySoundEffect(kSeEnemyLaser1, Among(f, kCentredBursts) ? 0 : ComputeSoundPan(at));
    const float x = at.x + kMuzzleX * s, z = at.z - kMuzzleZ;
    new CEnemyEffectCommon(this, kEffectPop, x, at.y, z, 0.0f, 0.0f, 0.0f, f == kFirstBurst ? 1 : 2, 0.0f);
    new CENormalLaser001(kLaserColour, kLaserSpeedDip, x, z, 1.0f, kArmLaserSpeed, kLaserSegments);
  }
  if (b == kOpenFrame) {
    spiral = 0.0f;
    workInt[kSlide] = 2;
  }
  if (b == kBeamCue) {
    charge = 0;
    beam = 1.0f;
    spiral = 0.0f;
    PlaySoundEffect(kSeCannon1, 0);
  }

  if (InWindow(b, 0, 110) || InWindow(b, 160, 270)) {
    new CEnemyEffectCommon(this, kEffectSmallChargeGlow, at.x + kMuzzleX * s, at.y, at.z - kMuzzleZ, 0.0f, 0.0f, 0.0f,
                           charge, 2.0f);
    ++charge;
  }

  if (InWindow(b, kSpiralFrom, kSpiralTo)) {
    if (b % kSpiralEvery == 0) {
      const float x = at.x - kHatchX * s, z = at.z + kHatchZ;
      new CEnemyEffectCommon(this, kEffectHitFlash, x, at.y, z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      for (size_t i = 0; i < CountOf(kSpiralSpreads); ++i)
        FireBullet(kRoundBullet, {x, 0.0f, z}, spiral + kSpiralSpreads[i] * s, kSpiralSpeeds[i]);
      Sound(kSeEnemyBulletSmall);
    }
    spiral += kSpiralTurn * s;
  }

  if (InWindow(b, kBeamCue, kBeamStart)) {
    const int32_t glow = charge < kBrightCharge ? kEffectChargeGlow : kEffectChargeGlowPlain;
    new CEnemyEffectCommon(this, glow, at.x, at.y, at.z - kMuzzleZ, 1.0f, 0.0f, 0.0f, charge, 0.0f);
    ++charge;
  }

  if (b >= kBeamStart && b < kBeamEnd) {
    if (b == kBeamStart) {
      new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z - kMuzzleZ, 0.0f, 0.0f, 0.0f, 0.75f, 0,
                                   0.0f, 0.0f, 0.0f);
      new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z - kMuzzleZ, 0.0f, 0.0f, 0.0f, 0.75f, 0, 0.0f,
                                   0.0f, 0.0f);
      PlaySoundEffect(kSeCannon2, 0);
      charge = 0;
    } else if (b % 4 == 0) {
      PlaySoundEffect(kSeCannon3, 0);
    }
    // The beam stands anew every frame, a segment longer each time.
    new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z - kMuzzleZ, 1.0f, 0, charge, 1.0f, beam);
    ++charge;
    if (charge > kBeamFadesAfter) beam = Max(beam - kBeamFade, 0.0f);
    if (b % kBeamBulletsEvery == 0) {
      const float* headings = kind == kArmLeft ? kBeamBulletsLeft : kBeamBulletsRight;
      const float x = at.x - kHatchX * s, z = at.z + kHatchZ;
      for (size_t i = 0; i < CountOf(kBeamBulletSpeeds); ++i)
        FireBullet(kRoundBullet, {x, 0.0f, z}, headings[i], kBeamBulletSpeeds[i]);
    }
  }
  // A beam cut short, or done, fades out.
  if ((b <= kBeamCue || b >= kBeamEnd) && charge > kAfterglowFadesAfter) beam = Max(beam - kBeamFade, 0.0f);
}

// While the body hangs far up the field, each muzzle fires three sheaves of
// seven bullets at the ship.
void GSBoss01::MuzzleVolley() {
  const GSBoss01* body = Body();
  if (body == nullptr || body->workInt[kState] != kFarHover || !Among(body->workInt[kCounter], kVolleyFrames)) return;
  const plat::Vector3 at = GetPosition();
  const float a = AimAtPlayer();
  new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (float o : kSheafOffsets)
    for (float e : kSheafSpreads) FireBullet(kRoundBullet, {at.x, 0.0f, at.z}, a + o + e, kSheafSpeed);
}

// Three bouts of charging and homing-laser volleys, then a spray from both
// sides; the cycle ends at 900.
void GSBoss01::SecondPhaseScript() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& shots = workInt[kShots];
  int32_t& charge = workInt[kCharge];
  float& sweep = workFloat[kSweep];
  const int32_t c = counter;
  const float a = AimAtPlayer();

  if (Among(c, kLungeFrames)) {
    if (m.x > -kLungeReach && m.x < kLungeReach) velocityX = kLungeSpeed * SinF(a * kPi);
    charge = 0;
    PlaySoundEffect(kSeCannon1, 0);
  }
  if (Among(c, kVolleyFramesSecond)) {
    for (const Port& p : kPorts) {
      const float x = m.x + p.x, z = m.z + p.z;
      new CEnemyEffectCommon(this, kEffectPop, x, m.y, z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      for (int32_t i = 0; i < p.lasers; ++i) {
        new CEHomingLaser001(kHomingColour, kHomingSnap, x, m.y, z, p.headings[i], kHomingSpeed, kHomingSegments,
                             kHomingTurn);
      }
    }
    PlaySoundEffect(kSeEnemyLaser2, 0);
  }
  if (c == kSprayOn) {
    shots = kSprayShots;
    sweep = kSweepStart;
  }
  if (c == kSprayOff) {
    shots = 0;
    sweep = kSweepStart;
  }
  if (c == kSecondPhaseCycle) {
    ++workInt[kCycles];
    counter = -1;
  }

  velocityX += m.x <= 0.0f ? kSwingStep : -kSwingStep;

  if (InWindow(c, 0, 100) || InWindow(c, 200, 300) || InWindow(c, 400, 500)) {
    ++charge;
    for (size_t i = 0; i < CountOf(kChargeGlowX); ++i) {
      new CEnemyEffectCommon(this, kEffectSmallChargeGlow, m.x + kChargeGlowX[i], m.y, m.z + kChargeGlowZ[i], 0.0f,
                             0.0f, 0.0f, charge, 0.0f);
    }
    if (InWindow(c, 60, 100) || InWindow(c, 260, 300) || InWindow(c, 460, 500)) velocityX = velocityZ = 0.0f;
  }

  if (shots == kSprayShots && c % kSprayEvery == 0) {
    new CEnemyEffectCommon(this, kEffectHitFlash, m.x - kSprayX, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    new CEnemyEffectCommon(this, kEffectHitFlash, m.x + kSprayX, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    FireBullet(kRoundBullet, {m.x + kSprayX, 0.0f, m.z}, sweep, 0.12f);
    FireBullet(kRoundBullet, {m.x - kSprayX, 0.0f, m.z}, -sweep, 0.12f);
    FireBullet(kRoundBullet, {m.x + kSprayX, 0.0f, m.z}, sweep + 0.2f, 0.15f);
    FireBullet(kRoundBullet, {m.x - kSprayX, 0.0f, m.z}, 1.8f - sweep, 0.15f);
    sweep += kSweepStep;
    Sound(kSeEnemyBulletSmall);
    if (sweep > kSweepEnd) sweep = kSweepStart;
  }

  const float depth = shots == kSprayShots ? kDepthSpraying : kDepthVolleys;
  velocityZ += m.z <= depth ? kSwingStep : -kSwingStep;
}
