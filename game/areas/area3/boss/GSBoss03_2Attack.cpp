// The main body's attack script: a 2000-frame cycle of moves and volleys,
// keyed to its frame counter f. A drift toward the ship's side with lasers,
// fans and missiles; a dive under the field and back under a scripted
// camera; a sweep with up-lasers and missiles from alternating sides; ring
// fans; back to the middle for more; the batteries' homing lasers with
// aimed fans; the twin beam. The batteries read f and fire in step.
#include "engine/math/EngineMath.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

// Easy is 0, so the difficulty number also serves as the index into the three-entry tables below
// and must stay within 0 to 2.
constexpr int32_t kNormal = 1, kHard = 2;

// The script's windows: frames strictly between `from` and `to`.
struct Window {
  int32_t from, to;
  // Both ends are excluded: {30, 60} holds for 31 to 59, which is 29 frames. A volley keyed to the
  // closing frame therefore fires after the charge has stopped, with no overlap.
  bool Holds(int32_t f) const { return from < f && f < to; }
};
// Matches by equality, so an event fires once per cycle only because the counter moves in single
// steps.
bool AnyOf(std::initializer_list<int32_t> frames, int32_t f) {
  for (int32_t frame : frames) {
    if (frame == f) return true;
  }
  return false;
}

constexpr Window kLaserCharges[] = {{30, 60}, {180, 210}, {890, 920}, {1040, 1070}};
// Each of these windows opens ten frames after a down-laser volley (60, 210, 920, 1070), which
// resets the fan's speed and spread. Moving one without the other would start the fan from stale
// values.
constexpr Window kFan1Windows[] = {{70, 90}, {220, 240}, {930, 950}, {1080, 1100}};
constexpr Window kUpLaserCharges[] = {{440, 530}, {640, 730}};
constexpr Window kMissileLaunches{500, 700};
constexpr Window kFan2Window{800, 880};
constexpr Window kFan3Window{1480, 1660};
constexpr Window kBeamCharge{1700, 1760};
// Unlike the windows above, both ends count here: the beam runs for 240 frames, 1760 to 1999.
constexpr int32_t kBeamFrom = 1760, kBeamUntil = 1999;

// Frames between volleys (easy, normal, hard).
constexpr int32_t kFan1Every[3] = {6, 3, 1};
// The spacing is tested on f itself, not on the time since the window opened. Within 801 to 879,
// easy fires at 810, 840 and 870, normal at 816, 840 and 864, hard at 810, 828, 846 and 864.
constexpr int32_t kFan2Every[3] = {30, 24, 18};
constexpr int32_t kFan3Every[3] = {32, 24, 16};

// Bullets.
constexpr int32_t kFan1Bullet = 1, kFan2Bullet = 6, kFan3Bullet = 11;
constexpr float kFanStartSpeed = 0.1f, kFanSpeedUp = 0.022f, kFanWiden = 0.03f, kFanSplit = 0.02f;
constexpr float kGunsX = 2.5f, kFlashX = 2.0f;
// Bullet headings are in half turns, so 2.0 is a full circle. Sixteen steps of 0.125 close the
// ring exactly; change the step and the direction count together.
constexpr float kFan2Step = 0.125f, kFan2Turn = 0.02f;
constexpr int32_t kFan2Directions = 16;
constexpr float kFan3Split = 0.125f, kFan3Speed = 0.15f, kFan3SideSpeed = 0.2f;

// Lasers.
constexpr int32_t kLaserColour = 1, kLaserMode = 0;
constexpr float kDownLaserX = 0.75f, kMuzzleBack = 2.0f, kPopX = 1.0f;
constexpr float kDownLaserSpeed = 0.23f, kDownLaserSplay = 0.075f;
constexpr int32_t kDownLaserSegments = 6;
constexpr float kUpLaserSpeed = 0.5f;
constexpr int32_t kUpLaserSegments = 2;
constexpr float kStraightDown = 1.0f, kStraightUp = 0.0f;
// The up-lasers' emitters (x either side, z): one pair on easy, two on
// normal, three on hard.
constexpr plat::Vector3 kUpEmitters[] = {{2.2f, 0.0f, 2.0f}, {4.2f, 0.0f, 1.0f}, {6.2f, 0.0f, 0.0f}};
// No entry may exceed the number of rows in kUpEmitters, since the loops index that table up to
// this count.
constexpr int32_t kUpEmitterPairs[3] = {1, 2, 3};
constexpr int32_t kGlowSparkUntil = 29;
constexpr float kUpChargeDrift = 0.25f, kBeamChargeDrift = 1.0f;

// Missiles.
constexpr float kSalvoX = 4.0f, kSalvoBack = 2.3f, kSalvoSpeed = 0.2f, kSalvoTurn = 0.02f;
constexpr float kSalvoHeadings[2] = {0.15f, 0.35f};
constexpr float kLaunchX = 3.5f, kLaunchUp = 0.75f, kLaunchBackNear = 2.3f, kLaunchBackFar = 2.8f;
constexpr float kLaunchSpeed = 0.175f, kLaunchTurn = 0.01f;
constexpr int32_t kLaunchEvery = 15, kLaunchCycle = 60;
constexpr float kLaunchFlameScale = 0.2f;
constexpr int32_t kLaunchFlameCell = 3;

// The beam.
constexpr float kBeamX = 1.0f;
constexpr float kBeamStartWidth = 0.5f, kBeamWidthStep = 0.03f;
constexpr int32_t kBeamSwellsAfter = 30, kBeamFadesAfter = 200;
constexpr int32_t kBeamSoundEvery = 4, kBeamFlareEvery = 8;
constexpr float kBeamFlareScale = 0.5f, kBeamBurstScale = 0.75f;

// The moves.
constexpr float kDrift = 0.005f, kDriftAcross = 0.03f, kDive = 0.06f, kLunge = 0.0055f, kSweep = 0.06f;
// The number of frames from 960, where the return to the middle begins, to 1280, where it is
// stopped.
constexpr float kBackToMiddle = 320.0f;
constexpr int32_t kCameraDive = 302;
constexpr int32_t kCameraFollow = 5;
constexpr plat::Vector3 kDiveEye{10.0f, 5.0f, 10.0f};

}  // namespace

// Runs one frame of the cycle: single-frame events first, then the windows, then the movement, and
// last the step of the counter. The events come first because some of them reset the counters that
// the windows use in the same frame; Beam, for one, needs charge at 0 when f is 1760. TakeOff
// enters this state with the counter at 0.
void GSBoss03_2::AttackScript(float aim) {
  // A reference, so the reset that MoveByScript makes at the end of a cycle is seen by the
  // increment below.
  int32_t& f = workInt[kFrame];
  int32_t& charge = workInt[kCharge];
  const int32_t d = CurrentDifficulty();

  // The frame's events.
  if (f == 1 || f == 440 || f == 640 || f == kBeamFrom) charge = 0;
  if (AnyOf({60, 210, 920, 1070}, f)) DownLaserVolley();
  if (AnyOf({120, 270, 980, 1130}, f)) MissileSalvo();
  if (AnyOf({500, 530, 700, 730}, f)) UpLaserVolley();
  // Fan1 and Fan2 share this spread; without the reset the rings would start turned by whatever
  // the last opening fan left.
  if (f == 800) workFloat[kFanSpread] = 0.0f;
  if (f == 1300 || f == 1360) {
    // Readies the beam well ahead: its charge-up at 1701 must find charge at 0 to play its sound,
    // and the width must return to 0.5 because the previous cycle's beam faded it to 0.
    charge = 0;
    workFloat[kBeamWidth] = kBeamStartWidth;
  }

  // The windows.
  for (const Window& w : kLaserCharges) {
    if (w.Holds(f)) LaserCharge();
  }
  for (const Window& w : kFan1Windows) {
    if (w.Holds(f) && f % kFan1Every[d] == 0) Fan1(aim);
  }
  for (const Window& w : kUpLaserCharges) {
    if (w.Holds(f)) UpLaserCharge();
  }
  // Launches fall on multiples of 15 from 510 to 690, thirteen in all. The slot is the place
  // within a 60-frame round: 510 % 60 = 30, and 30 / 15 = 2, so the first missile leaves from the
  // right near tube.
  if (kMissileLaunches.Holds(f) && f % kLaunchEvery == 0) MissileLaunch(f % kLaunchCycle / kLaunchEvery);
  if (kFan2Window.Holds(f) && f % kFan2Every[d] == 0) Fan2();
  if (kFan3Window.Holds(f) && f % kFan3Every[d] == 0) Fan3(aim);
  if (kBeamCharge.Holds(f)) BeamCharge();
  if (f >= kBeamFrom && f <= kBeamUntil) Beam();

  MoveByScript(f);
  // After a cycle's last frame the counter has just been set to 0, so this makes it 1. Frame 0 is
  // seen only in the first cycle, which is why the opening reset of charge is keyed to frame 1.
  ++f;
}

// Steers by setting velocities at key frames and never writes the position. A velocity holds until
// a later case changes it, so moving or dropping a case alters the path up to the next one that
// sets the same axis.
void GSBoss03_2::MoveByScript(int32_t f) {
  const zet::ModelDrawBlock& m = modelBlock;
  switch (f) {
    case 100: {
      plat::Vector3 player{};
      GetPlayerPositionOrZero(player);
      velocityZ = kDrift;
      // The side is chosen once, from the ship's position at this frame, and is not corrected
      // later. A ship at exactly x = 0 counts as left.
      velocityX = player.x > 0.0f ? kDriftAcross : -kDriftAcross;
      break;
    }
    case 200:
      velocityZ = -kDrift;
      break;
    case 300:
      velocityY = velocityX = 0.0f;
      break;
    case 320:
      velocityX = velocityZ = 0.0f;
      velocityY = -kDive;
      break;
    case 360:
      SetCameraMode(kCameraPlay, kCameraFollow);
      new CEnemyCamera(kCameraScript, this, kCameraDive, kDiveEye.x, kDiveEye.y, kDiveEye.z);
      break;
    case 380:
      velocityY = kDive;
      break;
    case 440:
      velocityX = velocityY = velocityZ = 0.0f;
      break;
    case 480:
      // Sweeps toward the opposite side from where it stands, so that it crosses the middle.
      velocityX = m.x < 0.0f ? kSweep : -kSweep;
      break;
    case 800:
      velocityX = 0.0f;
      break;
    case 920:
    case 1280:
      velocityX = velocityZ = 0.0f;
      break;
    case 960:
      velocityZ = -kDrift;
      // Divides the remaining distance by the frames left until 1280: from x = 9.6 the speed is
      // -0.03, and 320 frames of that bring it to 0.
      velocityX = -m.x / kBackToMiddle;
      break;
    case 1120:
      velocityZ = kDrift;
      break;
    case kCycleFrames:
      // MoveMainBody compares this count right after the script returns, so the third completed
      // cycle starts the departure in the same frame.
      ++workInt[kCycles];
      workInt[kFrame] = 0;
      break;
    default:
      break;
  }
  // The lunges: down the field and back under it, up the field and back.
  if ((f > 320 && f < 380) || (f > 860 && f < 920)) velocityZ -= kLunge;
  // Each pair of ramps cancels out: 59 frames of 0.0055 build up a speed of about 0.32, and 59
  // more take it away. The stops at 440 and 920 clear any rounding left over. Changing one
  // window's length without its partner would leave speed to be cut off abruptly there.
  if ((f > 380 && f < 440) || (f > 800 && f < 860)) velocityZ += kLunge;
}

// Fires two straight lasers, or four from normal up, the extra pair turned by 0.075 either side of
// straight down. It also prepares the fan that follows and ends the charge count.
void GSBoss03_2::DownLaserVolley() {
  const zet::ModelDrawBlock& m = modelBlock;
  for (float side : {-1.0f, 1.0f})
    new CEnemyEffectCommon(this, kEffectPop, m.x + side * kPopX, m.y, m.z - kMuzzleBack, 0.0f, 0.0f, 0.0f, 1, 0.0f);
  const float z = m.z - kMuzzleBack;
  for (float side : {-1.0f, 1.0f}) {
    new CENormalLaser001(kLaserColour, kLaserMode, m.x + side * kDownLaserX, z, kStraightDown, kDownLaserSpeed,
                         kDownLaserSegments);
  }
  if (CurrentDifficulty() >= kNormal) {
    for (float side : {-1.0f, 1.0f}) {
      new CENormalLaser001(kLaserColour, kLaserMode, m.x + side * kDownLaserX, z,
                           kStraightDown + side * kDownLaserSplay, kDownLaserSpeed, kDownLaserSegments);
    }
  }
  PlaySoundEffect(kSeEnemyLaser2, 0);
  // Fan1 raises these with each volley, so every fan must start again from here.
  workFloat[kFanSpeed] = kFanStartSpeed;
  workFloat[kFanSpread] = 0.0f;
  workInt[kCharge] = 0;
}

// Fires four homing missiles, two from each side, with the headings mirrored: 0.15 and 0.35 on one
// side, -0.15 and -0.35 on the other.
void GSBoss03_2::MissileSalvo() {
  const zet::ModelDrawBlock& m = modelBlock;
  for (float side : {1.0f, -1.0f}) {
    for (float heading : kSalvoHeadings) {
      new CEneyMissile(kMissileHoming, m.x + side * kSalvoX, m.y, m.z - kSalvoBack, side * heading, kSalvoSpeed,
                       kSalvoTurn);
    }
  }
  PlaySoundEffect(kSeMissile, 0);
}

// Fires one laser straight up from each emitter the difficulty allows: two on easy, four on
// normal, six on hard. The positions match the glows of UpLaserCharge.
void GSBoss03_2::UpLaserVolley() {
  const zet::ModelDrawBlock& m = modelBlock;
  for (int32_t i = 0; i < kUpEmitterPairs[CurrentDifficulty()]; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = m.x + side * kUpEmitters[i].x, z = m.z + kUpEmitters[i].z;
      new CEnemyEffectCommon(this, kEffectPop, x, m.y, z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
      new CENormalLaser001(kLaserColour, kLaserMode, x, z, kStraightUp, kUpLaserSpeed, kUpLaserSegments);
    }
  }
  PlaySoundEffect(kSeEnemyLaser2, 0);
}

// Called on each frame of its window, adding one glow per emitter and passing the running count to
// the effect. The count is zeroed at 440 and 640, so it starts at 0 on the next frame; the glow
// changes to the plain kind after 30 frames.
void GSBoss03_2::UpLaserCharge() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& charge = workInt[kCharge];
  const int32_t glow = charge <= kGlowSparkUntil ? kEffectChargeGlow : kEffectChargeGlowPlain;
  for (int32_t i = 0; i < kUpEmitterPairs[CurrentDifficulty()]; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      new CEnemyEffectCommon(this, glow, m.x + side * kUpEmitters[i].x, m.y, m.z + kUpEmitters[i].z, kUpChargeDrift,
                             0.0f, 0.0f, charge, 1.0f);
    }
  }
  if (charge == 0) PlaySoundEffect(kSeCannon1, 0);
  ++charge;
}

void GSBoss03_2::LaserCharge() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& charge = workInt[kCharge];
  for (float side : {-1.0f, 1.0f}) {
    new CEnemyEffectCommon(this, kEffectSmallChargeGlow, m.x + side * kDownLaserX, m.y, m.z - kMuzzleBack, 0.0f, 0.0f,
                           0.0f, charge, 1.0f);
  }
  ++charge;
}

// An opening fan aimed at the ship, faster and wider each volley.
void GSBoss03_2::Fan1(float aim) {
  const zet::ModelDrawBlock& m = modelBlock;
  const float speed = workFloat[kFanSpeed];
  // The first volley splits by 0.02 at speed 0.1, the second by 0.05 at 0.122. Hard fires on all
  // 19 frames of a window, so its last volley reaches a split of 0.56 and a speed of about 0.5.
  const float split = kFanSplit + workFloat[kFanSpread];
  for (float side : {-1.0f, 1.0f}) {
    const plat::Vector3 at{m.x + side * kGunsX, m.y, m.z};
    FireBullet(kFan1Bullet, at, aim, speed);
    FireBullet(kFan1Bullet, at, aim - split, speed);
    FireBullet(kFan1Bullet, at, aim + split, speed);
  }
  for (float side : {-1.0f, 1.0f})
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x + side * kFlashX, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  Sound(kSeEnemyBulletSmall);
  workFloat[kFanSpeed] += kFanSpeedUp;
  workFloat[kFanSpread] += kFanWiden;
}

// Rings of 16 from both guns (and the centre on hard), turning a little
// further each volley.
void GSBoss03_2::Fan2() {
  const zet::ModelDrawBlock& m = modelBlock;
  Sound(kSeEnemyBulletLarge);
  struct Gun {
    // The x is a side factor (-1, 0 or 1), scaled separately for the gun and its flash. Exactly 0
    // marks the centre gun, which the loop skips below hard.
    float x, fast, slow;
  };
  constexpr Gun kLeft{-1.0f, 0.45f, 0.4f}, kRight{1.0f, 0.35f, 0.3f}, kCentre{0.0f, 0.35f, 0.3f};
  const bool hard = CurrentDifficulty() == kHard;
  const float spread = workFloat[kFanSpread];
  for (int32_t k = 0; k < kFan2Directions; ++k) {
    const float a = static_cast<float>(k) * kFan2Step;
    for (const Gun& g : {kLeft, kRight, kCentre}) {
      if (g.x == 0.0f && !hard) continue;
      FireBullet(kFan2Bullet, {m.x + g.x * kGunsX, m.y, m.z}, spread + a, g.fast);
      // The slower ring is offset by the same amount that the spread grows per volley, so the next
      // volley's faster ring takes up these headings.
      FireBullet(kFan2Bullet, {m.x + g.x * kGunsX, m.y, m.z}, spread + a + kFan2Turn, g.slow);
      new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x + g.x * kFlashX, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    }
  }
  workFloat[kFanSpread] += kFan2Turn;
}

// Three-way fans aimed at the ship from both guns.
void GSBoss03_2::Fan3(float aim) {
  const zet::ModelDrawBlock& m = modelBlock;
  for (float side : {-1.0f, 1.0f})
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x + side * kFlashX, m.y, m.z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
  Sound(kSeEnemyBulletSmall);
  for (float side : {-1.0f, 1.0f}) {
    const plat::Vector3 at{m.x + side * kGunsX, m.y, m.z};
    FireBullet(kFan3Bullet, at, aim, kFan3Speed);
    // The side bullets sit a sixteenth of a turn off the aim and fly faster than the middle one.
    FireBullet(kFan3Bullet, at, aim - kFan3Split, kFan3SideSpeed);
    FireBullet(kFan3Bullet, at, aim + kFan3Split, kFan3SideSpeed);
  }
}

// One of the sweep's missiles: left near, left far, right near, right far
// in turn (`slot` 0 to 3).
void GSBoss03_2::MissileLaunch(int32_t slot) {
  const zet::ModelDrawBlock& m = modelBlock;
  const float x = m.x + (slot < 2 ? -kLaunchX : kLaunchX);
  const float y = m.y + kLaunchUp;
  // Even slots are the near tubes and odd ones the far, on both sides.
  const float z = m.z - (slot % 2 == 0 ? kLaunchBackNear : kLaunchBackFar);
  new CEneyMissile(kMortar, x, y, z, kStraightDown, kLaunchSpeed, kLaunchTurn);
  PlaySoundEffect(kSeMissile, 0);
  new CEnemyEffectCommonParent(this, kHolderRingTilted, x, y, z, 0.0f, 0.0f, 0.0f, kLaunchFlameScale, kLaunchFlameCell,
                               kQuarterTurn, 0.0f, 0.0f);
}

// Runs for 59 frames before the beam, with a glow at each muzzle. The count goes on to 58 and is
// zeroed again at 1760, because Beam times its swell and fade with the same slot.
void GSBoss03_2::BeamCharge() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& charge = workInt[kCharge];
  const int32_t glow = charge <= kGlowSparkUntil ? kEffectChargeGlow : kEffectChargeGlowPlain;
  for (float side : {-1.0f, 1.0f}) {
    new CEnemyEffectCommon(this, glow, m.x + side * kBeamX, m.y, m.z - kMuzzleBack, kBeamChargeDrift, 0.0f, 0.0f,
                           charge, 0.0f);
  }
  if (charge == 0) PlaySoundEffect(kSeCannon1, 0);
  ++charge;
}

// Two beams straight down the field, swelling to full width from their
// 31st frame and fading from their 201st.
void GSBoss03_2::Beam() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kFrame];
  int32_t& charge = workInt[kCharge];
  float& width = workFloat[kBeamWidth];
  const float z = m.z - kMuzzleBack;
  if (f == kBeamFrom) {
    for (float side : {-1.0f, 1.0f}) {
      for (int32_t holder : {kHolderRingTilted, kHolderRingTilted, kHolderRing, kHolderRing})
        new CEnemyEffectCommonParent(this, holder, m.x + side * kBeamX, m.y, z, 0.0f, 0.0f, 0.0f, kBeamBurstScale, 0,
                                     0.0f, 0.0f, 0.0f);
    }
    PlaySoundEffect(kSeCannon4, 0);
  }
  // A new pair of beam pieces is made every frame with the current count and width, so a change of
  // width below shows from the next frame on.
  for (float side : {-1.0f, 1.0f})
    new CEneyBeam(this, nullptr, kBeamHead, m.x + side * kBeamX, m.y, z, kStraightDown, 0, charge, 1.0f, width);
  ++charge;
  if (f % kBeamSoundEvery == 0) PlaySoundEffect(kSeCannon5, 0);
  if (f % kBeamFlareEvery == 0) {
    for (float side : {-1.0f, 1.0f})
      new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x + side * kBeamX, m.y, z, 0.0f, 0.0f, 0.0f,
                                   kBeamFlareScale, 0, 0.0f, 0.0f, 0.0f);
  }
  // Fading is tested first because a count above 200 also passes the swelling test. The width
  // grows from 0.5 to 1.0 in 17 steps, then falls to 0 in 34, from frame 1960 to 1993, shortly
  // before the beam ends.
  if (charge > kBeamFadesAfter) {
    width = Max(width - kBeamWidthStep, 0.0f);
  } else if (charge > kBeamSwellsAfter) {
    width = Min(width + kBeamWidthStep, 1.0f);
  }
}
