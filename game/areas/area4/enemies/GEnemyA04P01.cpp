/*
 * Builds the launched enemies from one table of figures and runs those that ride on a parent or
 * fly alone. The constructor sets common values, lays the variant's row over them and links the
 * object to its creator; after that Move picks one routine a frame by variant. State, counters and
 * headings live in numbered work slots whose meaning changes with the variant, so check the other
 * routines before giving a slot a new use. Routines hung on a parent call LostParent first,
 * because they read the parent without a null check. Headings are in half-turns and become radians
 * only through kPi.
 */
#include "game/areas/area4/enemies/GEnemyA04P01.h"

#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using P = GEnemyA04P01;
using namespace area4;

// Where the constructor's (x, y, z) goes.
enum class Placed : uint8_t {
  kCommon,   // (x - 15, 0, 15), the start every enemy of the area gets
  kOnOwner,  // a place in the owner's frame (work floats 11 to 13)
  kAt,       // the position itself
  kOnRing,   // 15 out from the middle on the course f
};
// A row that leaves this part out, like the walker legs', keeps the area's common start and relies
// on its link field alone.
struct Own {
  Placed placed = Placed::kCommon;
  bool ownedOnly = false;  // owned (update mode 1) but not hung on its owner
};
using Row = ConstructionRowOf<Own>;

constexpr int32_t kHit = kHitTakesDamage;
constexpr int32_t kLives = kDestroyLivesOn;

// clang-format off
constexpr Row kRows[] = {
    {.kind = P::kMissileHatch, .model = kModelA4MissileHatch, .hit = kHit, .harm = kHarmAttack, .destruction = kLives,
     .homingTarget = 1, .link = RowLink::kParentAndOwner, .own = {.placed = Placed::kOnOwner}},
    {.kind = P::kLaserBattery, .model = kModelA4LaserBattery, .hit = kHit, .harm = kHarmAttack, .destruction = kLives,
     .homingTarget = 1, .link = RowLink::kParentAndOwner, .own = {.placed = Placed::kOnOwner}},
    {.kind = P::kCarrier, .model = kModelA4Carrier, .scale = 3.2f, .life = 1000, .hit = kHit, .harm = kHarmAttack,
     .destruction = kDestroyWithItemRing, .half = {1.6f, 0.8f, 0.8f}, .homingTarget = 1,
     .own = {.placed = Placed::kAt, .ownedOnly = true}},
    {.kind = P::kCarrierQuiet, .model = kModelA4Carrier, .scale = 3.2f, .life = 1000, .hit = kHit,
     .harm = kHarmAttack, .destruction = kDestroyWithItemRing, .half = {1.6f, 0.8f, 0.8f}, .homingTarget = 1,
     .own = {.placed = Placed::kAt, .ownedOnly = true}},
    {.kind = P::kHeavyTank, .model = kModelA4HeavyTank, .life = 8000, .points = 15000, .hit = kHit,
     .harm = kHarmNone, .destruction = kLives, .half = {1.5f, 1.0f, 2.5f}, .homingTarget = 1, .saberTarget = 1,
     .link = RowLink::kParent, .own = {.placed = Placed::kOnOwner}},
    {.kind = P::kWalkerLegs, .model = kModelA4WalkerLegs, .hit = kHit, .harm = kHarmAttack, .destruction = kLives,
     .half = Cube(1.0f), .homingTarget = 1, .link = RowLink::kParent},
    {.kind = P::kRingFlier, .model = kModelA4Flier, .scale = 1.8f, .life = 25, .points = 300, .hit = kHit,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = Cube(0.7f), .homingTarget = 1,
     .own = {.placed = Placed::kOnRing}},
    {.kind = P::kTankTurret, .model = kModelA4TankTurret, .homingTarget = 1, .link = RowLink::kParent},
};
// clang-format on

constexpr float kColumnMiddle = 15.0f, kEdgeZ = 15.0f;
constexpr float kRingRadius = 15.0f;

// A missile carrier's hatch opens when its carrier says so (the carrier's
// work int, 1 to open), slides up 0.1, launches five pairs of missiles and
// closes again.
constexpr int kHatchSignalSlot = 10;
constexpr float kHatchSlide = 0.02f, kHatchOpen = 0.1f;
constexpr float kHatchSide = 0.5f, kMissileUp = 0.1f, kMissileBack = -0.25f;
constexpr plat::Vector3 kHatchSparks[2] = {{-0.4f, 0.2f, 0.4f}, {0.4f, 0.2f, 0.4f}};
// A launch needs a count from 10 to 40 that divides by 3, so volleys leave at 12, 15 and so on up
// to 39: ten volleys of two missiles.
constexpr int32_t kLaunchFrom = 10, kLaunchUntil = 40, kLaunchEvery = 3, kHatchCloses = 50;
constexpr int32_t kHatchMissile = 5;
// Half-turns: 1.75 is the same direction as -0.25, so the left missile leaves 45 degrees to the
// left and the right one 45 degrees to the right.
constexpr float kMissileAngles[2] = {1.75f, 0.25f};
constexpr float kHatchMissileSpeed = 0.25f, kMissileTurn = 0.04f;
// A battery turns to the ship, charges for 30 frames at its muzzle (4.2
// along its barrel) and fires a laser with its spread by difficulty; it
// holds its fire at the bottom of the field.
constexpr float kBatteryTurn = 0.0075f, kOnTarget = 0.01f;
constexpr float kMuzzle = 4.2f;
constexpr int32_t kBatteryCharge = 30, kBatteryCycle = 90;
constexpr float kBatteryFiresAbove = -8.0f;
constexpr float kBatteryLaserSpeed = 0.2f, kSpreadSpeed = 0.18f;
constexpr int32_t kLaserSegments = 8, kSpreadSegments = 4;
constexpr float kNearSpread = 0.02f, kWideSpread = 0.12f;
// The walker's legs unfold to three quarters of a half-turn.
constexpr float kLegStep = 0.05f, kLegsOpen = -2.356194f;
// A ring flier: in at 0.2, braking 0.0025 a frame to rest, one shot at 120,
// then backing out along its course.
constexpr float kRingSpeed = 0.2f, kRingBraking = 0.0025f;
constexpr int32_t kRingShotFrame = 120;
constexpr float kRingShotSpeed = 0.1f;
constexpr float kRingSteer = 0.01f;
constexpr float kSpin = 0.05f;
constexpr float kRingExhaustZ = -0.5f, kRingExhaustScale = 0.6f;
// A turret aims at the ship and, while its tank is in the upper half of
// the field, fires pairs on a mask of its counter (easy, normal, hard).
constexpr float kTurretBack = -0.3f;
constexpr float kTurretTurn = 0.05f;
// Indexed by CurrentDifficulty. Each mask is one less than a power of two, so `f & mask` repeats
// every 128, 64 or 32 frames.
constexpr int32_t kTurretMask[3] = {127, 63, 31};
constexpr int32_t kTurretGlowUntil = 16, kTurretShot = 15, kTurretExtraShot = 31;
constexpr float kMuzzleSide = 0.4f, kMuzzleAhead = 1.25f;
constexpr int32_t kTurretBullet = 7;
constexpr float kTurretBulletSpeed = 0.25f;

}  // namespace

// The common values go in before the table lookup, so a variant without a row still has a position
// and hit flags. What x, y, z and f mean is settled by the row's placement.
GEnemyA04P01::GEnemyA04P01(int32_t kind, CEnemyGlobal* owner, float x, float y, float z, float f, int32_t n)
    : BossPartOf<CEnemyClipBySec3D>(0), variant(kind) {
  zet::ModelDrawBlock& m = modelBlock;
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  m.x = x - kColumnMiddle;
  m.y = 0.0f;
  m.z = kEdgeZ;
  const Row* row = FindRow(kRows, variant);
  if (row == nullptr) return;  // the wreck and the unused variants keep the common settings
  ApplyFigures(*this, *row);
  switch (row->own.placed) {
    case Placed::kCommon:
      break;
    // Only the work floats are set here; the model stays at the common start until the variant's
    // routine first calls Place.
    case Placed::kOnOwner:
      workFloat[kOffsetX] = x;
      workFloat[kOffsetY] = y;
      workFloat[kOffsetZ] = z;
      break;
    case Placed::kAt:
      m.x = x;
      m.y = y;
      m.z = z;
      break;
    case Placed::kOnRing:
      workFloat[kHeading] = workFloat[kCourse] = f;
      // Adding one half-turn puts the start opposite the course, so flying along the course leads
      // to the middle. With f = 0 the flier begins at (0, 0, -15) and heads for positive z.
      m.x = kRingRadius * SinF((f + 1.0f) * kPi);
      m.y = 0.0f;
      m.z = kRingRadius * CosF((f + 1.0f) * kPi);
      break;
  }
  if (variant == kHeavyTank) workInt[kCameraFlag] = n;
  // An owned-only variant flies on its own: it gets an owner but no parent, so no parent transform
  // ever moves it. A null owner is skipped.
  if (row->own.ownedOnly && owner != nullptr) SetOwner(owner, this, 1);
  LinkToCreator(*this, owner, row->link);
}

// The variant is read afresh each frame. That lets MoveHeavyTank turn its object into the wreck in
// place: the next call goes to MoveWreck.
void GEnemyA04P01::Move() {
  switch (variant) {
    case kMissileHatch:
      MoveHatch();
      break;
    case kLaserBattery:
      MoveBattery();
      break;
    case kCarrier:
    case kCarrierQuiet:
      MoveCarrier();
      break;
    case kHeavyTank:
      MoveHeavyTank();
      break;
    case kHeavyTankWreck:
      MoveWreck();
      break;
    case kWalkerLegs:
      MoveLegs();
      break;
    case kRingFlier:
      MoveRingFlier();
      break;
    case kTankTurret:
      MoveTurret();
      break;
    default:
      break;
  }
}

// Runs 0 set up, 1 wait, 2 open, 3 launch, 4 close, 5 done. Nothing leads out of 5, so a hatch
// opens once in its life.
void GEnemyA04P01::MoveHatch() {
  if (LostParent()) return;
  const CEnemyGlobal* carrier = GetParent(this);
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  // The slide is the offset's own height, so changing it here moves the hatch when Place runs at
  // the end.
  float& slide = workFloat[kOffsetY];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      if (carrier->workInt[kHatchSignalSlot] == 1) {
        state = 2;
        f = 0;
      }
      break;
    case 2:
      slide += kHatchSlide;
      // Steps of 0.02 reach 0.1 in about five frames. The clamp removes any overshoot, and the
      // counter restarts so that the launch window is timed from the open position.
      if (slide >= kHatchOpen) {
        PlaySoundEffect(kSeMachine1, 0);
        slide = kHatchOpen;
        state = 3;
        f = 0;
        for (int i = 0; i < 2; ++i) {
          const float side = i == 0 ? -kHatchSide : kHatchSide;
          const plat::Vector3& v = kHatchSparks[i];
          new CEnemyEffectCommon(this, kEffectSparkSource, m.x + side, m.y, m.z, v.x, v.y, v.z, 0, 0.0f);
        }
      }
      break;
    case 3:
      if (f >= kLaunchFrom && f <= kLaunchUntil && f % kLaunchEvery == 0) {
        for (int i = 0; i < 2; ++i) {
          const float side = i == 0 ? -kHatchSide : kHatchSide;
          // The model still holds last frame's placement here, because Place comes after the
          // switch.
          new CEneyMissile(kHatchMissile, m.x + side, m.y + kMissileUp, m.z + kMissileBack, kMissileAngles[i],
                           kHatchMissileSpeed, kMissileTurn);
        }
        Sound(kSeMissile);
      }
      // Ten frames after the launch window ends the hatch begins to close.
      if (f == kHatchCloses) state = 4;
      ++f;
      break;
    case 4:
      slide -= kHatchSlide;
      if (slide <= 0.0f) {
        PlaySoundEffect(kSeMachine1, 0);
        slide = 0.0f;
        state = 5;
      }
      break;
    default:
      break;
  }
  Place();
  // LostParent deals with a parent that is gone; this test ends the hatch when the carrier is
  // still linked but has no life left.
  if (carrier->life <= 0) KillObject(this);
}

// Alternates between aiming and a 90-frame firing cycle. The heading changes only while aiming, so
// the ship can step out of the line during the charge.
void GEnemyA04P01::MoveBattery() {
  if (LostParent()) return;
  const CEnemyGlobal* carrier = GetParent(this);
  // Placed before anything else so that both the aim and the muzzle use this frame's position.
  Place();
  zet::ModelDrawBlock& m = modelBlock;
  float& heading = workFloat[kHeading];
  int32_t& aim = workInt[kAimState];
  int32_t& f = workInt[kCounter];
  int32_t& charge = workInt[kCharge];
  if (aim == 0) {
    SteerTowardShip(*this, heading, kBatteryTurn);
    heading = WrapHeading(heading);
    m.yaw = heading * kPi;
    // The tolerance of 0.01 half-turns is 1.8 degrees. The counter starts on the next frame.
    if (Abs(AimAtShip(GetPosition()) - heading) < kOnTarget) aim = 1;
  } else {
    ++f;
    // The muzzle is put at height 0, the play plane, whatever the battery's own height.
    const plat::Vector3 muzzle{m.x + kMuzzle * SinF(m.yaw), 0.0f, m.z + kMuzzle * CosF(m.yaw)};
    if (f < kBatteryCharge) {
      Effect(this, kEffectSmallChargeGlow, muzzle, charge);
      ++charge;
    }
    // The height test is made on this one frame. A battery too low then loses the shot but still
    // waits out the cycle to frame 90.
    if (f == kBatteryCharge && m.z > kBatteryFiresAbove) {
      Sound(kSeEnemyLaser1);
      Effect(this, kEffectPop, muzzle);
      new CENormalLaser001(0, 0, muzzle.x, muzzle.z, heading, kBatteryLaserSpeed, kLaserSegments);
      const int32_t difficulty = CurrentDifficulty();
      // The spreads add up: one laser on easy, three on normal and five on hard, where the pair at
      // 0.12 joins the pair at 0.02.
      if (difficulty >= kNormal) {
        for (float d : {kNearSpread, -kNearSpread})
          new CENormalLaser001(0, 0, muzzle.x, muzzle.z, heading + d, kSpreadSpeed, kSpreadSegments);
      }
      if (difficulty == kHard) {
        for (float d : {kWideSpread, -kWideSpread})
          new CENormalLaser001(0, 0, muzzle.x, muzzle.z, heading + d, kSpreadSpeed, kSpreadSegments);
      }
    }
    if (f == kBatteryCycle) {
      f = 0;
      aim = 0;
      charge = 0;
    }
  }
  if (carrier->life <= 0) KillObject(this);
}

// Follows the walker's landing signal through phases 0 to 4. Phase 4 is final, so the legs unfold
// and fold once.
void GEnemyA04P01::MoveLegs() {
  if (LostParent()) return;
  const auto* walker = dynamic_cast<const GEnemyA04S01*>(GetParent(this));
  // If the parent is not a GEnemyA04S01 the signal reads 0, and legs still in phase 0 stay folded.
  const int32_t landing = walker != nullptr ? walker->LandingSignal() : 0;
  zet::ModelDrawBlock& m = modelBlock;
  // The position must be cleared each frame: ApplyParentTransform takes it as local, and last
  // frame's result would otherwise be transformed again.
  m.x = m.y = m.z = 0.0f;
  ApplyParentTransform();
  int32_t& phase = workInt[kLegPhase];
  switch (phase) {
    case 0:
      if (landing == 1) phase = 1;
      break;
    case 1:
      m.pitch -= kLegStep;
      // At 0.05 a frame the 2.356 radians take 48 steps; the clamp then sets the exact angle, so
      // folding starts from a known pose.
      if (m.pitch <= kLegsOpen) {
        m.pitch = kLegsOpen;
        PlaySoundEffect(kSeMachine1, 0);
        phase = 2;
      }
      break;
    case 2:
      if (landing == 0) phase = 3;
      break;
    case 3:
      m.pitch += kLegStep;
      if (m.pitch >= 0.0f) {
        m.pitch = 0.0f;
        PlaySoundEffect(kSeMachine1, 0);
        phase = 4;
      }
      break;
    default:
      break;
  }
}

// The course fixes the line of flight while the heading only turns the model to the ship, so the
// flier can back away still facing its target.
void GEnemyA04P01::MoveRingFlier() {
  zet::ModelDrawBlock& m = modelBlock;
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kSpeed];
  int32_t& state = workInt[kState];
  const int32_t f = ++workInt[kCounter];
  if (state == 0) {
    state = 1;
    speed = kRingSpeed;
    glowLevel = 1;
    AttachExhaust(this, kRingExhaustZ, kRingExhaustScale);
  } else if (f == kRingShotFrame) {
    const plat::Vector3 at = GetPosition();
    Effect(this, kEffectHitFlashSmall, at);
    PlaySoundAt(kSeEnemyBulletSmall, at);
    FireBullet(0, at, AimAtShip(at), kRingShotSpeed);
  }
  // The speed falls from 0.2 to 0 in 80 frames and is held there until frame 119. From frame 120
  // the clamp is off, so the same braking makes the speed negative and drives the flier back out.
  speed -= kRingBraking;
  if (f < kRingShotFrame) speed = Max(speed, 0.0f);
  SteerTowardShip(*this, heading, kRingSteer);
  plat::Vector3 v;
  zet::RotateVector({0.0f, workFloat[kCourse] * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
  velocityX = v.x;
  velocityY = v.y;
  velocityZ = v.z;
  heading = WrapHeading(heading);
  m.yaw = heading * kPi;
  rollVelocity = kSpin;
}

// Sits 0.3 behind the tank's middle and keeps turning to the ship even when it may not fire.
void GEnemyA04P01::MoveTurret() {
  if (LostParent()) return;
  const CEnemyGlobal* tank = GetParent(this);
  zet::ModelDrawBlock& m = modelBlock;
  m.x = m.y = 0.0f;
  m.z = kTurretBack;
  ApplyParentTransform();
  float& heading = workFloat[kHeading];
  SteerTowardShip(*this, heading, kTurretTurn);
  heading = WrapHeading(heading);
  m.yaw = heading * kPi;
  // Returning before the counter advances freezes the firing cycle, which resumes where it stopped
  // when the tank is back above z 0.
  if (tank->GetZ() <= 0.0f) return;
  const int32_t mask = kTurretMask[CurrentDifficulty()];
  int32_t& f = workInt[kCounter];
  const int32_t k = f & mask;
  const float a = heading * kPi;
  const float c = CosF(a), s = SinF(a);
  // The side and forward offsets turned by the heading. At heading 0 the muzzles are 0.4 to either
  // side and 1.25 ahead in z; at heading 0.5 they are 1.25 along x.
  const plat::Vector3 muzzles[2] = {
      {m.x - kMuzzleSide * c + kMuzzleAhead * s, m.y, m.z + kMuzzleSide * s + kMuzzleAhead * c},
      {m.x + kMuzzleSide * c + kMuzzleAhead * s, m.y, m.z - kMuzzleSide * s + kMuzzleAhead * c},
  };
  // Glows come at 0, 4, 8 and 12 of each cycle and so announce the shot at 15.
  if (k < kTurretGlowUntil && f % 4 == 0) {
    for (const plat::Vector3& at : muzzles) Effect(this, kEffectPop, at, 2);
  }
  if (k == kTurretShot || f % mask == kTurretExtraShot) {
    for (const plat::Vector3& at : muzzles) Effect(this, kEffectHitFlash, at);
    for (const plat::Vector3& at : muzzles) FireBullet(kTurretBullet, at, heading, kTurretBulletSpeed);
    Sound(kSeEnemyBulletSmall);
  }
  ++f;
}
