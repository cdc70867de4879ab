/*
 * Builds one piece of the area's scenery and keeps it in place under its owner. The constructor
 * stores the start position and takes the link, model and scale from the row for its kind. Move
 * then picks the behaviour by kind, rewriting the local position before the parent transform, so
 * pieces travel with whatever they hang on. The tunnel also creates its own lamps, and it and the
 * inner dome remove themselves by stage phase.
 */
#include "game/areas/area5/stage/BG005BgObject.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"

namespace {

using T = CBG005_BgObject;

// Every piece runs only while its owner lives and dies with it.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = T::kSkyDome, .model = kModelA5SkyDome, .scale = 36.0f, .link = RowLink::kParentAndOwner},
    {.kind = T::kInnerDome, .model = kModelA5InnerDome, .scale = 16.0f, .link = RowLink::kParentAndOwner},
    {.kind = T::kTunnel, .model = kModelA5Tunnel, .scale = 16.0f, .link = RowLink::kParentAndOwner},
    {.kind = T::kStill, .model = kModelA5InnerDome, .scale = 16.0f, .link = RowLink::kParentAndOwner},
    {.kind = T::kShaft, .model = kModelA5Shaft, .scale = 16.0f, .link = RowLink::kParentAndOwner},
};
// clang-format on

// The tunnel's lamps: the blinking lamp's cell and size.
constexpr int32_t kLampCell = 1;
constexpr float kLampScale = 1.0f;
// The lamps' corners in order: upper left, upper right, lower left, lower right.
constexpr float kLampCorners[T::kLampsPerRing][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

}  // namespace

CBG005_BgObject::CBG005_BgObject(CEnemyGlobal* owner, int32_t pieceType, float x, float y, float z)
    : CEnemyRender3D(0), kind(pieceType) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kStart] = x;
  m.y = workFloat[kStart + 1] = y;
  m.z = workFloat[kStart + 2] = z;
  const ConstructionRow* row = FindRow(kRows, kind);
  // A kind without a row still gets a parent, but no model or scale is set here.
  if (row == nullptr) {
    SetParent(this, owner);
    return;
  }
  LinkToCreator(*this, owner, row->link);
  SetModel(this, row->model);
  m.scale = row->scale;
}

void CBG005_BgObject::Move() {
  switch (kind) {
    case kSkyDome:
      PlaceAtOrigin();
      break;
    case kInnerDome:
      PlaceAtOrigin();
      // Compares with >= so the dome still goes if the phase has already moved past kBossFog.
      if (gStagePhase >= CBGArea005::kBossFog) KillObject(this);
      break;
    case kTunnel:
      MoveTunnel();
      break;
    case kStill:
      PlaceAtStart();
      workInt[kState] = 1;
      break;
    case kShaft:
      PlaceAtStart();
      // Placing the piece rewrites only its position, so the yaw builds up from frame to frame.
      modelBlock.yaw += kShaftSpin;
      break;
    default:
      break;
  }
}

void CBG005_BgObject::MoveTunnel() {
  PlaceAtStart();
  int32_t& state = workInt[kState];
  // The lamps are made on the first Move, not in the constructor, and the state flag keeps them
  // from being made again.
  if (state == 0) {
    LightTunnel();
    state = 1;
    return;
  }
  // The && order matters: the frame count starts only once the stage has left its tunnel phase,
  // and the roll begins when that count exceeds kRollDelay.
  if (gStagePhase > CBGArea005::kTunnel && ++workInt[kFrame] > kRollDelay) modelBlock.roll -= kRollStep;
  if (gStagePhase >= CBGArea005::kBossFog) KillObject(this);
}

void CBG005_BgObject::LightTunnel() {
  for (int32_t g = 0; g < kRingGroups; ++g) {
    for (int32_t r = 0; r < kRingsPerGroup; ++r) {
      // Group, ring within the group and first ring add up to a z measured from the tunnel,
      // because the lamps are created with the tunnel as owner.
      const float z = kGroupSpacing * static_cast<float>(g) + kRingSpacing * static_cast<float>(r) + kFirstRing;
      for (const auto& corner : kLampCorners) {
        new BackGroundBbObject001(this, kBgLamp, corner[0] * kLampReach, corner[1] * kLampReach, z, kLampCell,
                                  kLampScale);
      }
    }
  }
}

void CBG005_BgObject::PlaceAtStart() {
  modelBlock.x = workFloat[kStart];
  modelBlock.y = workFloat[kStart + 1];
  modelBlock.z = workFloat[kStart + 2];
  ApplyParentTransform();
}

// Ignores the stored start position, so the piece stays centred on its parent whatever the
// constructor was given.
void CBG005_BgObject::PlaceAtOrigin() {
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
}
