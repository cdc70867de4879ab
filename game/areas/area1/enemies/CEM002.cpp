#include "game/areas/area1/enemies/CEM002.h"

#include "game/areas/area1/Area1Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"

namespace {

// Where each variant starts (the row's `at`, plus column multiples), how
// it rolls in and where it stops.
struct Start {
  float xPerColumn = 0.0f, zPerColumn = 0.0f;
  float roll = 0.0f;
  float targetX = 0.0f;
  int32_t side = 0;
};
using Row = ConstructionRowOf<Start>;

// Hit boxes in the hull's frame: the nose, both flanks, the two mount wells.
constexpr HitBoxRow kHitBoxes[] = {
    {{0.0f, 0.0f, 0.3f}, Cube(0.5f)},   {{0.45f, 0.0f, 0.0f}, Cube(0.5f)},   {{-0.45f, 0.0f, 0.0f}, Cube(0.5f)},
    {{0.75f, 0.0f, -0.2f}, Cube(0.4f)}, {{-0.75f, 0.0f, -0.2f}, Cube(0.4f)},
};

// Every variant's hull: hit, harmful, sought by every weapon, a saber kill
// stops the blade.
constexpr Row kHull{.model = kModelA1CarrierHull,
                    .scale = 3.0f,
                    .life = 600,
                    .points = 5000,
                    .hit = kHitTakesDamage,
                    .harm = kHarmAttack,
                    .destruction = kDestroyWithItemRing,
                    .half = Cube(0.8f),
                    .homingTarget = 1,
                    .saberTarget = 1,
                    .bladeStop = 1,
                    .boxes = BoxList(kHitBoxes)};

constexpr Row Variant(int32_t variant, plat::Vector3 at, Start start) {
  Row row = kHull;
  row.kind = variant;
  row.at = at;
  row.own = start;
  return row;
}

constexpr Row kRows[] = {
    // From the left, z = 15 - column.
    Variant(0, {-20.0f, -15.0f, 15.0f}, {.zPerColumn = -1.0f, .roll = -5.0f * kShortPi, .targetX = 4.0f, .side = 0}),
    // From the right.
    Variant(1, {20.0f, -15.0f, 15.0f}, {.zPerColumn = -1.0f, .roll = 5.0f * kShortPi, .targetX = -4.0f, .side = 1}),
    // From the top, x = column - 15.
    Variant(2, {-15.0f, 0.0f, 15.0f}, {.xPerColumn = 1.0f}),
};

// Engine flames at the stern, in the hull's frame.
constexpr float kFlameX = 0.38f;
constexpr float kFlameZ = -0.34f;
constexpr float kFlameSize = 0.5f;

// Side approach.
constexpr float kCrossingEase = 32.0f;    // a 32nd of the way left each frame
constexpr float kSinkPerFrame = 0.0005f;  // the crossing's z speed grows by this
constexpr float kMaxRollSpeed = 0.2f;
constexpr float kSlowDistance = 2.0f;  // from the target x, the stop begins
constexpr float kStopDistance = 0.25f;
constexpr float kBrake = 0.001f;
constexpr float kStopSpeed = -0.025f;
constexpr float kDriftSpeed = -0.0625f;
constexpr float kRollSettled = 0.025f;
constexpr float kExitZ = -3.0f;
constexpr float kExitAcceleration = 0.0025f;
constexpr float kMaxSpeed = 0.25f;

// Top approach.
constexpr float kTopApproachSpeed = -0.0625f;
constexpr float kTopSlowZ = 6.0f;
constexpr float kTopSlowSpeed = -0.03f;
constexpr float kTopLeaveZ = 4.0f;
constexpr float kTopLeaveSpeed = -0.1f;

}  // namespace

CEnemyGlobal* MakeCEM002(int32_t variant, int32_t column) { return new CEM002(variant, column); }

CEM002::CEM002(int32_t kind, int32_t column) : CEnemyClipBySec3D(0), variant(kind) {
  outside = 0;
  outsideFrames = 0;
  homingTarget = 1;
  saberTarget = 1;
  bladeStop = 1;
  zet::ModelDrawBlock& m = modelBlock;
  const Row* row = FindRow(kRows, variant);
  if (row != nullptr) {
    const Start& s = row->own;
    const float c = static_cast<float>(column);
    m.x = row->at.x + s.xPerColumn * c;
    m.y = row->at.y;
    m.z = row->at.z + s.zPerColumn * c;
    m.roll = s.roll;
    if (variant != 2) {
      workFloat[kTargetX] = s.targetX;
      workInt[kSide] = s.side;
    }
  }
  ApplyFigures(*this, row != nullptr ? *row : kHull);
  MakeHitBoxes(this, kHull.boxes);
}

void CEM002::Move() {
  // Nothing to aim at: the carrier and its pieces go.
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  // At exactly 0 it still moves; the death check of this pass removes it.
  if (life < 0) return;
  switch (variant) {
    case 0:
    case 1:
      MoveFromSide();
      break;
    case 2:
      MoveFromTop();
      break;
    default:
      break;
  }
}

void CEM002::MakeMountsAndFlames() {
  new CEM002_C001(this, 0);
  new CEM002_C001(this, 1);
  glowLevel = 1;
  for (float x : {-kFlameX, kFlameX}) {
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, 0.0f, kFlameZ, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f, 0.0f,
                                 0.0f);
  }
}

// Crosses at the capped speed while far off, closes in on its target x by a
// 32nd of the distance a frame, brakes to a stop there and drifts away.
void CEM002::MoveFromSide() {
  zet::ModelDrawBlock& m = modelBlock;
  m.yaw = kShortPi;
  int32_t& state = workInt[kState];
  const float toTarget = workFloat[kTargetX] - m.x;
  switch (state) {
    case kSetUp:
      MakeMountsAndFlames();
      state = kApproach;
      break;
    case kApproach:
      velocityX = toTarget / kCrossingEase;
      velocityY = -m.y / kCrossingEase;
      velocityZ -= kSinkPerFrame;
      rollVelocity = Clamp(-m.roll / 16.0f, -kMaxRollSpeed, kMaxRollSpeed);
      if (Abs(toTarget) < kSlowDistance) state = kSlow;
      break;
    case kSlow:
      velocityY = -m.y / kCrossingEase;
      velocityX += workInt[kSide] == 1 ? kBrake : -kBrake;
      velocityZ = kStopSpeed;
      rollVelocity = -m.roll / 16.0f;
      if (Abs(toTarget) < kStopDistance) {
        state = kDrift;
        velocityX = velocityY = 0.0f;
        rollVelocity = 0.0f;
        m.roll = 0.0f;
      }
      break;
    case kDrift:
      velocityZ = kDriftSpeed;
      if (Abs(m.roll) < kRollSettled) {
        m.roll = 0.0f;
        rollVelocity = 0.0f;
      }
      if (m.z < kExitZ) state = kExit;
      break;
    case kExit:
      velocityZ -= kExitAcceleration;
      break;
    default:
      break;
  }
  velocityX = Clamp(velocityX, -kMaxSpeed, kMaxSpeed);
  velocityY = Clamp(velocityY, -kMaxSpeed, kMaxSpeed);
}

// Comes down slowly, slows further over mid-field while its guns open,
// then leaves fast with them still firing.
void CEM002::MoveFromTop() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kSetUp:
      MakeMountsAndFlames();
      velocityZ = kTopApproachSpeed;
      m.yaw = kShortPi;
      state = kApproach;
      break;
    case kApproach:
      ++counter;
      if (m.z < kTopSlowZ) {
        state = kSlow;
        counter = 0;
        velocityZ = kTopSlowSpeed;
      }
      break;
    case kSlow:
      if (m.z < kTopLeaveZ) {
        state = kDrift;
        counter = 0;
      }
      break;
    case kDrift:
      velocityZ = kTopLeaveSpeed;
      break;
    default:
      break;
  }
  m.y = 0.0f;
}
