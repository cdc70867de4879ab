#include "game/areas/area2/enemies/GEnemyA02S01.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Objects.h"

namespace {

constexpr float kTopEdge = 15.0f;
constexpr float kSideEdge = 15.0f;

// Where a variant comes in: x from the column at the top edge, z from the
// column at a side edge, or a fixed point.
enum class Entry { kTop, kLeft, kRight, kFixed };
struct Own {
  Entry entry = Entry::kTop;
};
using Row = ConstructionRowOf<Own>;

// What the ship's weapons can hurt harms it by contact and may be sought by
// its homing weapons; what they cannot (the carriers) blocks them and
// harms as a body. Only `at.y` of the start is the table's.
constexpr int32_t kDamage = kHitTakesDamage, kBlock = kHitBlocks;
constexpr plat::Vector3 kHalf = Cube(0.7f);
constexpr plat::Vector3 kUnseen{0.0f, 0.7f, 0.0f};

// clang-format off
constexpr Row kRows[] = {
    {.kind = 0, .model = kModelA2Gunship, .life = 20, .points = 400, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1},
    {.kind = 1, .model = kModelA2Gunship, .life = 20, .points = 400, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1},
    {.kind = 2, .model = kModelA2Gunship, .life = 20, .points = 400, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1, .own = {Entry::kLeft}},
    {.kind = 3, .model = kModelA2Gunship, .life = 20, .points = 400, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1, .own = {Entry::kRight}},
    {.kind = 4, .model = kModelA2Gunship, .life = 20, .points = 400, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyExplosion12, .half = kHalf, .homingTarget = 1},
    // The ring carriers are never seen: their craft are.
    {.kind = 5, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = kUnseen},
    {.kind = 6, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = kUnseen,
     .own = {Entry::kLeft}},
    {.kind = 7, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = kUnseen,
     .own = {Entry::kRight}},
    {.kind = 8, .model = kModelA2Craft, .hit = kBlock, .harm = kHarmBody, .half = kUnseen, .own = {Entry::kFixed}},
    {.kind = 10, .model = kModelA2Gunship, .life = 20, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1, .own = {Entry::kLeft}},
    {.kind = 11, .model = kModelA2Gunship, .life = 20, .points = 200, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1, .own = {Entry::kLeft}},
    {.kind = 12, .model = kModelA2RollingBattery, .scale = 1.5f, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1,
     .at = {0.0f, -15.0f, 0.0f}},
    {.kind = 13, .model = kModelA2RollingBattery, .scale = 1.5f, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1,
     .at = {0.0f, -15.0f, 0.0f}},
    {.kind = 15, .model = kModelA2RollingBattery, .scale = 1.5f, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = kHalf, .homingTarget = 1},
};
// clang-format on

// The armoured carrier starts at (-10, 0, 15) and crosses down to the right.
constexpr float kArmouredX = -10.0f;
constexpr float kArmouredHeading = 0.65f;  // half-turns
constexpr float kArmouredSpeed = 0.05f;

}  // namespace

CEnemyGlobal* MakeGEnemyA02S01(int32_t variant, int32_t column) { return new GEnemyA02S01(variant, column); }

GEnemyA02S01::GEnemyA02S01(int32_t kind, int32_t column) : CEnemyClipBySec3D(0), variant(kind) {
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = static_cast<float>(column - 15);
  m.y = 0.0f;
  m.z = kTopEdge;
  const Row* c = FindRow(kRows, variant);
  if (c == nullptr) return;  // a variant without a routine: a still, unseen object
  ApplyFigures(*this, *c);
  m.y = c->at.y;
  switch (c->own.entry) {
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
