#include "game/areas/area2/GEnemyA02S01.h"

#include "game/areas/AreaContract.h"

namespace {

// Area 2's model slots of the small enemies.
constexpr int kModelGunship = 121;   // "a02_se006.x"
constexpr int kModelBattery = 126;   // "a02_rollbat.x"
constexpr int kModelArmoured = 127;  // "a02_seForm01.x", the craft's hull at twice their size

constexpr float kTopEdge = 15.0f;
constexpr float kSideEdge = 15.0f;

// Where a variant comes in: x from the column at the top edge, z from the
// column at a side edge, or a fixed point.
enum class Entry { kTop, kLeft, kRight, kFixed };

struct Construction {
  int32_t variant;
  int model;
  int32_t life;
  int32_t points;
  int32_t destructionClass;
  float scale;
  float halfX, halfY, halfZ;
  Entry entry;
  float y;
  bool blocks;  // shots stop on it without damage; it never harms the ship
};

// clang-format off
constexpr Construction kConstruction[] = {
    // variant model               life points destruction         scale  half extents      entry         y       blocks
    {0,  kModelGunship,     20, 400, kDestroyWithItem,   1.0f, 0.7f, 0.7f, 0.7f, Entry::kTop,   0.0f,   false},
    {1,  kModelGunship,     20, 400, kDestroyWithItem,   1.0f, 0.7f, 0.7f, 0.7f, Entry::kTop,   0.0f,   false},
    {2,  kModelGunship,     20, 400, kDestroyWithItem,   1.0f, 0.7f, 0.7f, 0.7f, Entry::kLeft,  0.0f,   false},
    {3,  kModelGunship,     20, 400, kDestroyWithItem,   1.0f, 0.7f, 0.7f, 0.7f, Entry::kRight, 0.0f,   false},
    {4,  kModelGunship,     20, 400, kDestroyExplosion12, 1.0f, 0.7f, 0.7f, 0.7f, Entry::kTop,  0.0f,   false},
    // The ring carriers are never seen: their craft are.
    {5,  kModelPlaceholder, 1,  0,   kDestroyQuietly,    1.0f, 0.0f, 0.7f, 0.0f, Entry::kTop,   0.0f,   true},
    {6,  kModelPlaceholder, 1,  0,   kDestroyQuietly,    1.0f, 0.0f, 0.7f, 0.0f, Entry::kLeft,  0.0f,   true},
    {7,  kModelPlaceholder, 1,  0,   kDestroyQuietly,    1.0f, 0.0f, 0.7f, 0.0f, Entry::kRight, 0.0f,   true},
    {8,  kModelArmoured,    1,  0,   kDestroyQuietly,    1.0f, 0.0f, 0.7f, 0.0f, Entry::kFixed, 0.0f,   true},
    {10, kModelGunship,     20, 200, kDestroyWithItem,   1.0f, 0.7f, 0.7f, 0.7f, Entry::kLeft,  0.0f,   false},
    {11, kModelGunship,     20, 200, kDestroyWithItem,   1.0f, 0.7f, 0.7f, 0.7f, Entry::kLeft,  0.0f,   false},
    {12, kModelBattery,     20, 200, kDestroyWithItem,   1.5f, 0.7f, 0.7f, 0.7f, Entry::kTop,   -15.0f, false},
    {13, kModelBattery,     20, 200, kDestroyWithItem,   1.5f, 0.7f, 0.7f, 0.7f, Entry::kTop,   -15.0f, false},
    {15, kModelBattery,     20, 200, kDestroyWithItem,   1.5f, 0.7f, 0.7f, 0.7f, Entry::kTop,   0.0f,   false},
};
// clang-format on

const Construction* FindConstruction(int32_t variant) {
  for (const Construction& c : kConstruction)
    if (c.variant == variant) return &c;
  return nullptr;
}

// The armoured carrier starts at (-10, 0, 15) and crosses down to the right.
constexpr float kArmouredX = -10.0f;
constexpr float kArmouredHeading = 0.65f;  // half-turns
constexpr float kArmouredSpeed = 0.05f;

}  // namespace

GEnemyA02S01::GEnemyA02S01(int32_t kind, int32_t column) : CEnemyClipBySec3D(0), variant(kind) {
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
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
  destructionClass = c->destructionClass;
  m.scale = c->scale;
  halfExtentX = c->halfX;
  halfExtentY = c->halfY;
  halfExtentZ = c->halfZ;
  m.y = c->y;
  switch (c->entry) {
    case Entry::kLeft:
      m.x = -kSideEdge;
      m.z = static_cast<float>(15 - column);
      break;
    case Entry::kRight:
      m.x = kSideEdge;
      m.z = static_cast<float>(15 - column);
      break;
    case Entry::kFixed:
      m.x = kArmouredX;
      velocityX = kArmouredSpeed * SinF(kArmouredHeading * kPi);
      velocityZ = kArmouredSpeed * CosF(kArmouredHeading * kPi);
      break;
    case Entry::kTop:
      break;
  }
  if (c->blocks) {
    hitFlags.shotHit = kHitBlocks;
    hitFlags.blastHit = kHitBlocks;
    hitFlags.playerHarm = kHarmBody;
    homingTarget = 0;
  }
  // The curving gunships take their heading and their turn from where they
  // enter: towards the far side of the field.
  float& heading = workFloat[kHeading];
  int32_t& side = workInt[kTurnSide];
  switch (variant) {
    case 1:
    case 4:
      heading = 1.0f + m.x / 90.0f;
      side = m.x <= 0.0f ? 1 : 0;
      break;
    case 2:
      heading = 0.5f - (m.z + 2.0f) / 90.0f;
      side = m.z <= 2.0f ? 1 : 0;
      break;
    case 3:
      heading = 1.5f + (m.z + 2.0f) / 90.0f;
      side = m.z <= 2.0f ? 0 : 1;
      break;
    default:
      break;
  }
}

void GEnemyA02S01::Move() {
  // Nothing to fight: it goes, without an explosion.
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  switch (variant) {
    case 0:
      MoveSwerving();
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      MoveCurving();
      break;
    case 5:
    case 6:
    case 7:
      MoveRingCarrier();
      break;
    case 8:
      MoveArmouredCarrier();
      break;
    case 10:
    case 11:
      MoveCrossing();
      break;
    case 12:
    case 13:
      MoveRisingBattery();
      break;
    case 15:
      MoveDivingBattery();
      break;
    default:
      break;
  }
}
