#include "game/areas/common/enemies/GEnemyS002.h"

#include "engine/math/EngineMath.h"
#include "game/areas/common/Construction.h"
#include "game/areas/common/SharedModels.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

// Every kind is sought by the homing weapons; the turrets hang on their
// platform or carrier, which places them. The row's `at.y` is the start
// height.
constexpr int32_t kDamage = kHitTakesDamage;
constexpr int32_t kExplosion15 = kDestroyExplosion15;
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = kSmallStraight, .model = kModelS002SmallCraft, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kExplosion15, .half = Cube(0.7f), .homingTarget = 1},
    {.kind = kSmallStraightToShip, .model = kModelS002SmallCraft, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kExplosion15, .half = Cube(0.7f), .homingTarget = 1},
    {.kind = kSmallStraightAway, .model = kModelS002SmallCraft, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kExplosion15, .half = Cube(0.7f), .homingTarget = 1},
    {.kind = kSmallPlatform, .model = kModelS002Platform, .scale = 1.5f, .life = 100, .half = Cube(0.7f),
     .homingTarget = 1, .at = {0.0f, -1.5f, 0.0f}},
    {.kind = kSmallPlatformTurret, .model = kModelS002Turret, .life = 25, .points = 1500, .hit = kDamage,
     .destruction = kDestroyWithItem, .half = Cube(0.8f), .homingTarget = 1, .link = RowLink::kParent},
    {.kind = kSmallDockedTurret, .model = kModelS002Turret, .life = 200, .points = 5000, .hit = kDamage,
     .destruction = kDestroyLivesOn, .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1,
     .link = RowLink::kParent},
};
// clang-format on
// Kinds 2, 3, 6 and unknown ones are inert.
constexpr ConstructionRow kInertRow{.model = kModelPlaceholder, .half = Cube(0.7f), .homingTarget = 1};

// Both turrets sit half a unit above their parent and fire from two guns.
constexpr plat::Vector3 kTurretSeat{0.0f, 0.5f, 0.0f};
constexpr float kGunX = 0.3f, kGunZ = 0.75f, kGunSpeed = 0.1f;

// The platform turret turns half the way a frame, at most 0.025, and fires
// after every 60 frames locked on (a step below 0.005).
constexpr float kPlatformTurn = 0.025f;
constexpr float kLockedBelow = 0.005f;
constexpr int32_t kLockedFramesToFire = 60;
// The docked turret turns a quarter of the way, at most 0.01, for the first
// 140 frames of each 360-frame cycle on the play plane, and fires one beam
// burst from frame 120 to 360 of its first.
constexpr float kDockedTurn = 0.01f;
constexpr int32_t kDockedTurnsUntil = 140;
constexpr int32_t kBeamFrom = 120;
constexpr int32_t kCycleFrames = 360;

float WrapHalfTurns(float h) {
  while (h >= 2.0f) h -= 2.0f;
  while (h < 0.0f) h += 2.0f;
  return h;
}

}  // namespace

CEnemyGlobal* MakeGEnemyS002(int32_t kind, int32_t column) { return new GEnemyS002(kind, column, nullptr); }

GEnemyS002::GEnemyS002(int32_t smallKind, int32_t column, CEnemyGlobal* parent)
    : CEnemyClipBySec3D(0), kind(smallKind) {
  const ConstructionRow* found = FindRow(kRows, kind);
  const ConstructionRow& row = found != nullptr ? *found : kInertRow;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = static_cast<float>(column - 15);
  m.y = row.at.y;
  m.z = 15.0f;
  ApplyFigures(*this, row);
  switch (kind) {
    case kSmallPlatform:
      new GEnemyS002(kSmallPlatformTurret, column, this);
      break;
    case kSmallPlatformTurret:
    case kSmallDockedTurret: {
      LinkToCreator(*this, parent, row.link);
      const int32_t gun = kind == kSmallPlatformTurret ? kEmitAimed : kEmitBeam;
      new CEneyShotPutEnemy(this, gun, kGunX, 0.0f, kGunZ, kGunSpeed, 0.0f);
      new CEneyShotPutEnemy(this, gun, -kGunX, 0.0f, kGunZ, kGunSpeed, 0.0f);
      break;
    }
    default:
      break;
  }
}

void GEnemyS002::Move() {
  switch (kind) {
    case kSmallStraight:
    case kSmallStraightToShip:
    case kSmallStraightAway:
      MoveStraight();
      break;
    case kSmallPlatform:
      MovePlatform();
      break;
    case kSmallPlatformTurret:
      MovePlatformTurret();
      break;
    case kSmallDockedTurret:
      MoveDockedTurret();
      break;
    default:
      break;
  }
}

// It keeps its own world matrix, where this frame's step takes it, for its
// turret to ride on: an object whose model draws nothing (an empty slot, the
// headless harness) never gets one from the drawing, and one that draws gets
// the same.
void GEnemyS002::MovePlatform() {
  velocityZ = -0.05f;
  workFloat[kSmallHeading] = modelBlock.yaw;
  const zet::ModelDrawBlock& m = modelBlock;
  plat::Matrix rotation, scaling, translation;
  plat::MatrixRotationYawPitchRoll(&rotation, m.yaw + yawVelocity, m.pitch + pitchVelocity, m.roll + rollVelocity);
  plat::MatrixScaling(&scaling, m.scale, m.scale, m.scale);
  plat::MatrixTranslation(&translation, m.x + velocityX, m.y + velocityY, m.z + velocityZ);
  plat::MatrixMultiply(&modelBlock.world, &rotation, &scaling);
  plat::MatrixMultiply(&modelBlock.world, &modelBlock.world, &translation);
}

void GEnemyS002::MoveStraight() {
  velocityZ = -0.1f;
  int32_t& phase = workInt[kSmallPhase];
  if (phase != 0) return;
  phase = 1;
  plat::Vector3 player = GetPosition();
  GetPlayerPosition(player);
  const float x = modelBlock.x;
  if (kind == kSmallStraightToShip) velocityX = (player.x - x) / 64.0f;
  if (kind == kSmallStraightAway) velocityX = (x - player.x) / 64.0f;
  rollVelocity = static_cast<float>((GameRand() & 15) - 8) / 100.0f;
  pitchVelocity = static_cast<float>((GameRand() & 15) - 8) / 100.0f;
}

float GEnemyS002::TurnTowardsShip(float divisor, float limit) {
  const plat::Vector3 at = GetPosition();
  plat::Vector3 player = at;
  GetPlayerPosition(player);
  float& heading = workFloat[kSmallHeading];
  float aim = zet::GetDirectionAngle(at, player);
  while (aim > heading + 1.0f) aim -= 2.0f;
  while (aim < heading - 1.0f) aim += 2.0f;
  return Clamp((aim - heading) / divisor, -limit, limit);
}

void GEnemyS002::FaceHeading() {
  float& heading = workFloat[kSmallHeading];
  modelBlock.rotationY = kPi * heading;
  heading = WrapHalfTurns(heading);
  const CEnemyGlobal* parent = GetParent(this);
  modelBlock.yaw = kPi * heading - (parent != nullptr ? parent->workFloat[kSmallHeading] : 0.0f);
}

// Outside the play area it neither turns nor changes its fire word.
void GEnemyS002::MovePlatformTurret() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return;
  }
  modelBlock.x = kTurretSeat.x;
  modelBlock.y = kTurretSeat.y;
  modelBlock.z = kTurretSeat.z;
  ApplyParentTransform();
  if (!IsInPlayArea(this)) return;
  const float step = TurnTowardsShip(2.0f, kPlatformTurn);
  workFloat[kSmallHeading] += step;
  FaceHeading();
  int32_t& fire = workInt[kWorkIntFireWord];
  fire = 0;
  if (Abs(step) < kLockedBelow) {
    workFloat[kSmallFireHeading] = workFloat[kSmallHeading];
    if (++workInt[kSmallCounter] == kLockedFramesToFire) {
      workInt[kSmallCounter] = 1;
      fire = 1;
    }
  }
}

void GEnemyS002::MoveDockedTurret() {
  CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return;
  }
  modelBlock.x = kTurretSeat.x;
  modelBlock.y = kTurretSeat.y;
  modelBlock.z = kTurretSeat.z;
  ApplyParentTransform();
  int32_t& counter = workInt[kSmallCounter];
  const float step = TurnTowardsShip(4.0f, kDockedTurn);
  if (counter < kDockedTurnsUntil) workFloat[kSmallHeading] += step;
  FaceHeading();
  workFloat[kSmallFireHeading] = workFloat[kSmallHeading];
  // Its clock runs only once the carrier has brought it up to the play plane.
  if (GetY() >= 0.0f) ++counter;
  int32_t& fire = workInt[kWorkIntFireWord];
  if (counter == kBeamFrom && workInt[kSmallCycles] < 1) fire = 1;
  if (counter == kCycleFrames) {
    ++workInt[kSmallCycles];
    counter = 0;
    fire = 0;
  }
  if (life < 1) {
    ++parent->workInt[kCraftTurretsDown];
    if (CEnemyGlobal* carrier = GetParent(parent)) ++carrier->workInt[kCraftTurretsDown];
    destructionClass = kDestroyWithItemRing;
  }
}
