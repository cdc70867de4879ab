/*
 * Sets up the area's map enemies from a table and hands each one to the movement routine for its
 * kind. The constructor turns the map column into a place on one edge of the field, applies the
 * row's figures and creates its hit boxes. Move then tests the kind against ranges, so the
 * numbering carries meaning: kinds that move alike must stay next to each other. A new kind needs
 * both a row here and a range in Move.
 */
#include "game/areas/area4/enemies/GEnemyA04S01.h"

#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA04S01;

// Where a kind comes in: its map column gives x along the top or bottom
// edge, z along a side edge.
enum class Entry : uint8_t {
  kTop,     // (column - 15, y, 15)
  kBottom,  // (column - 15, y, -15)
  kLeft,    // (-20, y, 15 - column)
  kRight,   // (20, y, 15 - column)
  kOrigin,  // (0, 0, 0)
};
struct Own {
  // Rows that name no entry, like the walker's and the laser flier's, come in at the top.
  Entry entry = Entry::kTop;
  float y = 0.0f;  // the surface units ride below the play plane
  float yaw = 0.0f;
};
using Row = ConstructionRowOf<Own>;

// Two boxes set half a unit to either side of the middle. The walker's is the only row that lists
// boxes.
constexpr HitBoxRow kWalkerBoxes[] = {{{-0.5f, 0.0f, 0.0f}, Cube(1.0f)}, {{0.5f, 0.0f, 0.0f}, Cube(1.0f)}};

constexpr int32_t kHit = kHitTakesDamage;
constexpr int32_t kBlast = kDestroyWithItem;
constexpr int32_t kBigBlast = kDestroyWithItemRing;
constexpr int32_t kLives = kDestroyLivesOn;
constexpr float kSurface = -0.9f, kTrack = -0.7f;

// A flier: 25 life, 300 points, explosion 12.
constexpr Row Flier(int32_t kind, Entry entry) {
  // Steering and spinning fliers share these figures; what sets them apart is the kind number that
  // Move tests.
  return {.kind = kind,
          .model = kModelA4Flier,
          .scale = 1.8f,
          .life = 25,
          .points = 300,
          .hit = kHit,
          .harm = kHarmAttack,
          .destruction = kBlast,
          .half = Cube(0.7f),
          .homingTarget = 1,
          .own = {.entry = entry}};
}
// A ground unit: harmless to touch; the ones that end themselves (24) set
// their explosion when their life runs out.
constexpr Row Riser(int32_t kind, Entry entry, int32_t destruction) {
  // The destruction setting is a parameter because kinds 4 to 9 blow up by the common rule, while
  // 10 to 18 live on at zero life and have to end themselves.
  return {.kind = kind,
          .model = kModelA4GroundUnit,
          .life = 25,
          .points = 300,
          .hit = kHit,
          .harm = kHarmNone,
          .destruction = destruction,
          .half = Cube(0.7f),
          .homingTarget = 1,
          .own = {.entry = entry, .y = kSurface}};
}
constexpr Row Tank(int32_t kind, Entry entry) {
  // Tanks also live on when their life runs out, so their own movement code must finish them.
  return {.kind = kind,
          .model = kModelA4TankBase,
          .scale = 1.8f,
          .life = 25,
          .points = 300,
          .hit = kHit,
          .harm = kHarmNone,
          .destruction = kLives,
          .half = Cube(1.0f),
          .homingTarget = 1,
          .own = {.entry = entry, .y = kTrack}};
}

// clang-format off
constexpr Row kRows[] = {
    Flier(K::kFlierFromTop, Entry::kTop),
    Flier(K::kFlierFromLeft, Entry::kLeft),
    Flier(K::kFlierFromRight, Entry::kRight),
    {.kind = K::kWalker, .model = kModelA4WalkerBody, .scale = 1.8f, .life = 1000, .points = 3000, .hit = kHit,
     .harm = kHarmAttack, .destruction = kBigBlast, .half = Cube(1.2f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .boxes = BoxList(kWalkerBoxes), .own = {.yaw = kPi}},
    Riser(4, Entry::kBottom, kBlast), Riser(5, Entry::kBottom, kBlast), Riser(6, Entry::kBottom, kBlast),
    Riser(7, Entry::kBottom, kBlast), Riser(8, Entry::kBottom, kBlast), Riser(9, Entry::kBottom, kBlast),
    Riser(10, Entry::kBottom, kLives), Riser(11, Entry::kBottom, kLives), Riser(12, Entry::kBottom, kLives),
    Riser(13, Entry::kLeft, kLives), Riser(14, Entry::kLeft, kLives), Riser(15, Entry::kLeft, kLives),
    Riser(16, Entry::kRight, kLives), Riser(17, Entry::kRight, kLives), Riser(18, Entry::kRight, kLives),
    Flier(K::kSpinnerFromTop, Entry::kTop),
    Flier(K::kSpinnerFromLeft, Entry::kLeft),
    Flier(K::kSpinnerFromRight, Entry::kRight),
    Flier(K::kSpinnerFromBottom, Entry::kBottom),
    {.kind = K::kRingSpawner, .hit = kHit, .harm = kHarmAttack, .half = {}, .own = {.entry = Entry::kOrigin}},
    Tank(24, Entry::kTop), Tank(25, Entry::kTop), Tank(26, Entry::kTop),
    Tank(27, Entry::kBottom), Tank(28, Entry::kBottom), Tank(29, Entry::kBottom),
    {.kind = K::kLaserFlier, .model = kModelA4LaserFlier, .life = 60, .points = 300, .hit = kHit,
     .harm = kHarmAttack, .destruction = kBlast, .half = Cube(0.7f), .homingTarget = 1},
};
// clang-format on

// The field's edges the enemies come in at.
constexpr float kEdgeZ = 15.0f, kEdgeX = 20.0f, kColumnMiddle = 15.0f;

}  // namespace

// Hands the new enemy back as its base type; the column is passed on unchecked for range.
CEnemyGlobal* MakeGEnemyA04S01(int32_t variant, int32_t column) { return new GEnemyA04S01(variant, column); }

// The column is a distance along the entry edge. Column 20 gives x 5 at the top or bottom, but z
// -5 at the left or right, where x is fixed at -20 or 20.
GEnemyA04S01::GEnemyA04S01(int32_t enemyKind, int32_t column) : CEnemyClipBySec3D(0), kind(enemyKind) {
  zet::ModelDrawBlock& m = modelBlock;
  const auto c = static_cast<float>(column);
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  m.x = c - kColumnMiddle;
  m.y = 0.0f;
  m.z = kEdgeZ;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // an unknown kind keeps the common settings and does nothing
  ApplyFigures(*this, *row);
  // Height comes from the row for every entry, so it is set before the switch, which changes only
  // x and z.
  m.y = row->own.y;
  switch (row->own.entry) {
    case Entry::kTop:
      break;
    case Entry::kBottom:
      m.z = -kEdgeZ;
      break;
    case Entry::kLeft:
    case Entry::kRight:
      m.x = row->own.entry == Entry::kLeft ? -kEdgeX : kEdgeX;
      m.z = kEdgeZ - c;
      break;
    case Entry::kOrigin:
      m.x = m.z = 0.0f;
      break;
  }
  m.yaw = row->own.yaw;
  // Marks the three kinds that start at kSideFromRight. They share MoveSideUnit with the left-hand
  // ones, and this slot records which side a unit belongs to.
  if (kind >= kSideFromRight && kind < kSideFromRight + 3) workInt[kSide] = 1;
  MakeHitBoxes(this, row->boxes);
}

void GEnemyA04S01::Move() {
  // The tests run in rising order of kind. Some ranges end just before the first kind of the next
  // group, so moving a group's first number also moves the end of the group before it. A kind that
  // fits no range does nothing.
  if (kind >= kFlierFromTop && kind <= kFlierFromRight) {
    MoveSteeringFlier();
  } else if (kind == kWalker) {
    MoveWalker();
  } else if (kind >= kRiserDrifting && kind < kSideFromLeft) {
    MoveRiser();
  } else if (kind >= kSideFromLeft && kind < kSpinnerFromTop) {
    MoveSideUnit();
  } else if (kind >= kSpinnerFromTop && kind <= kSpinnerFromBottom) {
    MoveSpinningFlier();
  } else if (kind == kRingSpawner) {
    MoveRingSpawner();
  } else if (kind >= kTankFromTop && kind < kLaserFlier) {
    MoveTank();
  } else if (kind == kLaserFlier) {
    MoveLaserFlier();
  }
}
