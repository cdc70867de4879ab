#pragma once
// Construction tables. A class whose objects are built by kind (or
// variant) keeps every construction figure in one table of rows at the top
// of its .cpp, read by its constructor and checked by one table test:
//
//   constexpr HitBoxRow kBodyBoxes[] = {{{0.0f, 0.0f, -0.5f}, Cube(0.25f)}};
//   constexpr ConstructionRow kRows[] = {
//       {.kind = K::kController, .half = {}},
//       {.kind = K::kBody, .model = kModelA1MidBossBody, .scale = 2.5f, .life = 6000, .points = 15000,
//        .hit = kHitTakesDamage, .destruction = kDestroyLivesOn, .half = Cube(1.0f), .homingTarget = 1,
//        .boxes = BoxList(kBodyBoxes)},
//   };
//   ...
//   const ConstructionRow* row = FindRow(kRows, kind);
//   if (row == nullptr) return;
//   ApplyFigures(*this, *row);
//   LinkToCreator(*this, creator, row->link);
//   MakeHitBoxes(this, row->boxes);
//
// A row left at its defaults builds what a bare object is (no model, life
// 1, no hit words, harmless, the default half extents): only what differs
// is written. Columns of the class's own (an entry edge, a laser speed)
// go in `own`, a struct the class declares: ConstructionRowOf<Own>.
// Where the row's `at` goes (a start position, a mount offset in the
// parent's frame) is the class's to say.
#include <cstddef>
#include <cstdint>

#include "game/areas/contract/Objects.h"

// A row's model: none leaves the object undrawn.
inline constexpr int32_t kModelNone = -1;

// A hit-box child (CEnemyDamageObject): its offset in the object's frame
// (scaled by the object's scale, not turned) and its half size.
struct HitBoxRow {
  plat::Vector3 offset;
  plat::Vector3 half;
};

// A class's boxes for one kind, made in row order.
struct HitBoxList {
  const HitBoxRow* rows = nullptr;
  int32_t count = 0;
};
template <size_t N>
constexpr HitBoxList BoxList(const HitBoxRow (&rows)[N]) {
  return {rows, static_cast<int32_t>(N)};
}
constexpr plat::Vector3 Cube(float half) { return {half, half, half}; }

// How a piece hangs on the object that made it.
enum class RowLink : uint8_t {
  kNone,            // not at all (a controller, a free enemy): the class keeps what it needs by reference
  kParent,          // its place is in the creator's frame; it watches its parent itself, hits are its own
  kParentAndOwner,  // and it is owned (update mode 1): it runs and dies with the creator, hits go to the root
  kOwner,           // owned only: it runs and dies with the creator but places itself (or its class parents it)
};

struct NoOwnColumns {};

template <class Own = NoOwnColumns>
struct ConstructionRowOf {
  int32_t kind = 0;
  int32_t model = kModelNone;  // a slot of the scene's models, named in the area's Models.h
  float scale = 1.0f;
  int32_t life = 1;
  int32_t points = 0;                     // the score of its kill
  int32_t hit = kHitNone;                 // both hit words (HitFlagValue)
  int32_t harm = kHarmNone;               // PlayerHarmGroup
  int32_t destruction = kDestroyQuietly;  // DestructionClass
  plat::Vector3 half{0.0f, 0.7f, 0.0f};   // collision half extents; only x above 0 enters the lists
  uint8_t homingTarget = 0;               // the homing weapons may pick it
  uint8_t saberTarget = 0;                // the armoured form's aim may pick it
  uint8_t bladeStop = 0;                  // a saber kill of it starts a hit-stop
  int32_t beamStop = 0;                   // enemy beams end at it
  plat::Vector3 at{};                     // a start position or a mount offset: the class says which
  RowLink link = RowLink::kNone;
  HitBoxList boxes{};
  Own own{};
};
using ConstructionRow = ConstructionRowOf<>;

// The row of a kind, or null.
template <class Row, size_t N>
constexpr const Row* FindRow(const Row (&rows)[N], int32_t kind) {
  for (const Row& row : rows) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// The row's figures into the object: its model (unless none), scale, life,
// points, both hit words, harm group, destruction class, half extents and
// the weapons' flags. Links, boxes and `at` are separate steps.
template <class Own>
void ApplyFigures(CEnemyRender3D& object, const ConstructionRowOf<Own>& row) {
  if (row.model != kModelNone) SetModel(&object, row.model);
  object.modelBlock.scale = row.scale;
  object.life = row.life;
  object.points = row.points;
  object.hitFlags.shotHit = object.hitFlags.blastHit = row.hit;
  object.hitFlags.playerHarm = row.harm;
  object.destructionClass = row.destruction;
  object.halfExtentX = row.half.x;
  object.halfExtentY = row.half.y;
  object.halfExtentZ = row.half.z;
  object.homingTarget = row.homingTarget;
  object.saberTarget = row.saberTarget;
  object.bladeStop = row.bladeStop;
  object.beamStop = row.beamStop;
}

// Hangs the object on its creator as the link says: parent first, then
// owner (update mode 1). Nothing for a null creator.
void LinkToCreator(CEnemyGlobal& object, CEnemyGlobal* creator, RowLink link);

// The boxes, each a CEnemyDamageObject child of the object, in row order.
void MakeHitBoxes(CEnemyGlobal* object, const HitBoxList& boxes);
