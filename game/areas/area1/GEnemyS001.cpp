#include "game/areas/area1/GEnemyS001.h"

#include <iterator>

#include "engine/math/EngineMath.h"
#include "game/areas/AreaContract.h"

namespace {

// Area 1's model slots of the small craft.
constexpr int kModelFighter = 102;           // "a01_se002.x"
constexpr int kModelInterceptorGreen = 103;  // "a01_se007.x" in green
constexpr int kModelInterceptor = 104;       // "a01_se007.x"
constexpr int kModelSideEntrant = 136;       // "a01_se005.x"
constexpr int kModelInterceptorRed = 138;    // "a01_se007.x" in red, the sturdy gunship

constexpr float kHalfExtent = 0.7f;
constexpr float kTopEdge = 15.0f;
constexpr float kBottomEdge = -15.0f;
constexpr float kFieldTop = 14.0f;  // beyond it an object counts as off the field
constexpr int32_t kLauncher = 14;

struct Construction {
  int32_t variant;
  int model;
  int32_t life;
  int32_t points;
  float scale;
  int32_t destructionClass;
  float startZ;
  bool hittable;  // the player's weapons damage it and touching it hurts
};

constexpr Construction kConstruction[] = {
    {1, kModelFighter, 25, 100, 1.0f, kDestroyWithItem, kTopEdge, true},
    {2, kModelFighter, 25, 200, 1.0f, kDestroyWithItem, kTopEdge, true},
    {3, kModelFighter, 25, 100, 1.0f, kDestroyWithItem, kBottomEdge, true},
    {4, kModelFighter, 25, 100, 1.0f, kDestroyWithItem, kBottomEdge, true},
    {5, kModelSideEntrant, 25, 500, 1.8f, kDestroyWithItem, kTopEdge, true},
    {6, kModelSideEntrant, 25, 500, 2.1f, kDestroyWithItem, kTopEdge, true},
    {7, kModelInterceptorGreen, 25, 200, 1.0f, kDestroyWithItem, kTopEdge, true},
    {8, kModelInterceptorGreen, 25, 200, 1.0f, kDestroyExplosion12, kTopEdge, true},
    {9, kModelInterceptor, 25, 200, 1.0f, kDestroyWithItem, kTopEdge, true},
    {10, kModelInterceptorGreen, 25, 200, 1.0f, kDestroyExplosion12, kTopEdge, true},
    {11, kModelInterceptorRed, 60, 200, 1.0f, kDestroyWithItem, kTopEdge, true},
    {12, kModelInterceptor, 25, 200, 1.0f, kDestroyWithItem, kTopEdge, true},
    {13, kModelInterceptor, 25, 200, 1.0f, kDestroyWithItem, kTopEdge, true},
    // The launcher is never seen and never hit.
    {kLauncher, kModelPlaceholder, 1, 0, 1.0f, kDestroyQuietly, kTopEdge, false},
};

const Construction* FindConstruction(int32_t variant) {
  for (const Construction& c : kConstruction)
    if (c.variant == variant) return &c;
  return nullptr;
}

}  // namespace

GEnemyS001::GEnemyS001(int32_t kind, int32_t column) : CEnemyClipBySec3D(0), variant(kind) {
  halfExtentX = halfExtentY = halfExtentZ = kHalfExtent;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = static_cast<float>(column - 15);
  m.y = 0.0f;
  m.z = kTopEdge;
  const Construction* c = FindConstruction(variant);
  if (c == nullptr) return;  // a variant without a routine: a still, unseen object
  SetModel(this, c->model);
  life = c->life;
  points = c->points;
  m.scale = c->scale;
  m.z = c->startZ;
  destructionClass = c->destructionClass;
  if (c->hittable) {
    hitFlags.shotHit = kHitTakesDamage;
    hitFlags.blastHit = kHitTakesDamage;
    hitFlags.playerHarm = kHarmAttack;
  }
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
  PlaySoundEffect(kSeEnemyBulletSmall, ComputeSoundPan(at));
}
