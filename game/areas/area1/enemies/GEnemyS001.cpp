#include "game/areas/area1/enemies/GEnemyS001.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area1/Area1Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr float kTopEdge = 15.0f;
constexpr float kBottomEdge = -15.0f;
constexpr float kFieldTop = 14.0f;  // beyond it an object counts as off the field
constexpr int32_t kLauncher = 14;

// Every variant is hit and harms by contact, sought by the homing weapons,
// with half extents of 0.7; it comes in at the top edge or from below (the
// row's `at.z`). The launcher is never seen and never hit.
constexpr int32_t kDamage = kHitTakesDamage;
constexpr plat::Vector3 kHalf = Cube(0.7f);
constexpr plat::Vector3 kTop{0.0f, 0.0f, kTopEdge};
constexpr plat::Vector3 kBottom{0.0f, 0.0f, kBottomEdge};
constexpr int32_t kItem = kDestroyWithItem;
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = 1, .model = kModelA1Fighter, .life = 25, .points = 100, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 2, .model = kModelA1Fighter, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 3, .model = kModelA1Fighter, .life = 25, .points = 100, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kBottom},
    {.kind = 4, .model = kModelA1Fighter, .life = 25, .points = 100, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kBottom},
    {.kind = 5, .model = kModelA1SideEntrant, .scale = 1.8f, .life = 25, .points = 500, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 6, .model = kModelA1SideEntrant, .scale = 2.1f, .life = 25, .points = 500, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 7, .model = kModelA1InterceptorGreen, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 8, .model = kModelA1InterceptorGreen, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyExplosion12, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 9, .model = kModelA1Interceptor, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 10, .model = kModelA1InterceptorGreen, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyExplosion12, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 11, .model = kModelA1InterceptorRed, .life = 60, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 12, .model = kModelA1Interceptor, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = 13, .model = kModelA1Interceptor, .life = 25, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kItem, .half = kHalf, .homingTarget = 1, .at = kTop},
    {.kind = kLauncher, .model = kModelPlaceholder, .half = kHalf, .homingTarget = 1, .at = kTop},
};
// clang-format on

}  // namespace

CEnemyGlobal* MakeGEnemyS001(int32_t variant, int32_t column) { return new GEnemyS001(variant, column); }

GEnemyS001::GEnemyS001(int32_t kind, int32_t column) : CEnemyClipBySec3D(0), variant(kind) {
  halfExtentX = halfExtentY = halfExtentZ = kHalf.x;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = static_cast<float>(column - 15);
  m.y = 0.0f;
  m.z = kTopEdge;
  const ConstructionRow* c = FindRow(kRows, variant);
  if (c == nullptr) return;  // a variant without a routine: a still, unseen object
  ApplyFigures(*this, *c);
  m.z = c->at.z;
  if (variant == 5 || variant == 6) {
    workInt[kColumn] = column;
    workInt[kStep] = variant == 5 ? 0 : 1;
  }
}

void GEnemyS001::Move() {
  switch (variant) {
    case 1:
      MoveDiver();
      break;
    case 2:
      MoveWeaver();
      break;
    case 3:
    case 4:
      MoveRiser();
      break;
    case 5:
    case 6:
      MoveSideEntrant();
      break;
    case 7:
      MoveInterceptor();
      break;
    case 9:
      MoveDivingInterceptor();
      break;
    case 11:
    case 12:
    case 13:
      MoveGunship();
      break;
    case kLauncher:
      MoveLauncher();
      break;
    default:  // 8 and 10 stay where they are
      break;
  }
}

// The launcher sits above the top edge for its whole life and ends itself
// at its counter's 240: counted off the field like the rest, it went on its
// 121st frame, after five launches of its seven. As for the rock, frames
// off the field count only once it has been inside, and it never is.
void GEnemyS001::CheckOffScreen() {
  if (variant == kLauncher && modelBlock.z > kFieldTop) {
    outside = 1;
    outsideFrames = 0;
    return;
  }
  CEnemyClipBySec3D::CheckOffScreen();
}

// Engine glows on the craft, sized by its glow level.
void GEnemyS001::AddGlows(float x, float y, float z, float size, bool pair) {
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, y, z, 0.0f, 0.0f, 0.0f, size, 0, 0.0f, 0.0f, 0.0f);
  if (pair)
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, -x, y, z, 0.0f, 0.0f, 0.0f, size, 0, 0.0f, 0.0f, 0.0f);
}

plat::Vector3 GEnemyS001::PlayerAt() const {
  // Without a ship the craft aim at the middle of the field.
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  return player;
}

float GEnemyS001::AimAtPlayer() const { return zet::GetDirectionAngle(GetPosition(), PlayerAt()); }

float GEnemyS001::TurnTowardPlayer(float limit) {
  float& heading = Heading();
  float aim = AimAtPlayer();
  // The aim within (heading - 1, heading + 1].
  while (aim > heading + 1.0f) aim -= 2.0f;
  while (aim <= heading - 1.0f) aim += 2.0f;
  float turn = (aim - heading) / 2.0f;
  if (turn > limit) turn = limit;
  if (turn < -limit) turn = -limit;
  heading += turn;
  return turn;
}

void GEnemyS001::Fly() {
  float& heading = Heading();
  plat::Vector3 velocity{0.0f, 0.0f, 0.0f};
  zet::RotateVector({0.0f, heading * kPi, 0.0f}, &velocity, {0.0f, 0.0f, Speed()});
  velocityX = velocity.x;
  velocityZ = velocity.z;
  if (heading < 0.0f) heading += 2.0f;
  if (heading >= 2.0f) heading -= 2.0f;
  modelBlock.yaw = heading * kPi;
}

void GEnemyS001::Bank(float turn) {
  constexpr float kBankStep = 0.05f;
  constexpr float kStraight = 0.001f;
  float& bank = workFloat[kBank];
  if (turn > kStraight) {
    bank -= kBankStep;
  } else if (turn < -kStraight) {
    bank += kBankStep;
  } else if (modelBlock.roll > 0.0f) {
    bank -= kBankStep;
  } else if (modelBlock.roll < 0.0f) {
    bank += kBankStep;
  }
  modelBlock.roll = bank;
}

void GEnemyS001::Volley(std::initializer_list<Shot> shots) {
  const plat::Vector3 at = GetPosition();
  new CEnemyEffectCommon(this, kEffectHitFlashSmall, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (const Shot& s : shots) FireBullet(s.kind, at, s.heading, s.speed);
  PlaySoundAt(kSeEnemyBulletSmall, at);
}
