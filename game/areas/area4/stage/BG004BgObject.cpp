#include "game/areas/area4/stage/BG004BgObject.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Spawning.h"

namespace {

using T = CBG004_BgObject;

// What sets a type apart: its look. The drawing without fog, a colour and
// a blend kind are the type's own columns.
struct Look {
  bool noFog = false;
  plat::Vector4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t blend = zet::kBlendOpaque;
};
using Row = ConstructionRowOf<Look>;

// The water lets half of what lies beyond show through.
constexpr float kWaterAlpha = 0.501961f;

// clang-format off
constexpr Row kRows[] = {
    {.kind = T::kSkyDome, .model = kModelA4SkyDome, .scale = 36.0f, .own = {.noFog = true}},
    {.kind = T::kCity, .model = kModelA4City, .scale = 15.0f},
    {.kind = T::kSkyPiece, .model = kModelA4SkyPiece, .scale = 20.0f,
     .own = {.noFog = true, .colour = {0.0f, 0.0f, 0.0f, 1.0f}, .blend = zet::kBlendAlpha}},
    {.kind = T::kWater, .model = kModelA4Water, .scale = 20.0f, .own = {.colour = {1.0f, 1.0f, 1.0f, kWaterAlpha}}},
    {.kind = T::kSeaBase, .model = kModelA4SeaBase, .scale = 15.0f},
    {.kind = T::kWall, .model = kModelA4Wall, .scale = 30.0f},
    {.kind = T::kTunnelEntrance, .model = kModelA4TunnelEntrance, .scale = 15.0f},
    {.kind = T::kTunnelInside, .model = kModelA4TunnelInside, .scale = 15.0f},
    {.kind = T::kTunnelExit, .model = kModelA4TunnelExit, .scale = 15.0f},
    {.kind = T::kInnerFloor, .model = kModelA4InnerFloor, .scale = 15.0f},
    {.kind = T::kInnerGate, .model = kModelA4InnerGate, .scale = 15.0f},
    {.kind = T::kInnerDeck, .model = kModelA4InnerDeck, .scale = 15.0f},
    {.kind = T::kShaftCover, .model = kModelA4ShaftCover, .scale = 15.0f},
    {.kind = T::kCliff, .model = kModelA4Cliff, .scale = 20.0f},
    {.kind = T::kSeaBaseLights, .model = kModelA4SeaBaseLights, .own = {.blend = zet::kBlendAlpha}},
};
// clang-format on

// The master's sub-phase from which a tile has been left behind; none for
// the tiles that stay until the master goes.
constexpr int32_t kStays = 99;
int32_t RemovedAtSubPhase(int32_t type) {
  switch (type) {
    case T::kCliff:
      return CBG004_BgObjMst::kOverTheSea;
    case T::kCity:
    case T::kTunnelEntrance:
      return CBG004_BgObjMst::kInTheTunnel;
    case T::kTunnelInside:
    case T::kTunnelExit:
      return CBG004_BgObjMst::kInTheInnerArea;
    default:
      return kStays;
  }
}

// A sky piece drifts 0.4 a frame faster than the scroll and comes round
// every 160 units.
constexpr float kSkyDrift = 0.4f;
constexpr float kSkyWrapAt = -80.0f;
constexpr float kSkyWrap = 160.0f;
// A sky piece is fully opaque within 1500/255 units of the frame's origin
// and fades in over 50 frames.
constexpr float kSkyNearness = 1500.0f;
constexpr float kSkyFadeStep = 0.02f;
constexpr int32_t kOpaque = 255;
// A sea base leaves at z -140 of the stage's frame.
constexpr float kSeaBaseGone = -140.0f;

// The shaft cover's two beams rise out of the shaft, 60 below it, a unit
// either side of its middle, and narrow out once they have held.
constexpr float kBeamDepth = 60.0f;
constexpr float kBeamSide = 1.0f;
constexpr float kBeamUpward = -0.5f;  // half-turns about x
constexpr float kBeamFactor = 1.0f;
constexpr float kBeamNarrowing = 0.02f;
constexpr int32_t kBeamCountStep = 2;
constexpr int32_t kBeamSoundEvery = 4;

CBGArea004* StageOfPiece(CEnemyGlobal* piece) { return dynamic_cast<CBGArea004*>(GetParent(piece)); }

}  // namespace

CBG004_BgObject::CBG004_BgObject(CEnemyGlobal* maker, int32_t pieceType, float x, float y, float z)
    : CEnemyRender3D(0), kind(pieceType) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) {  // 14 to 17 were never used
    if (maker != nullptr) SetParent(this, maker);
    return;
  }
  ApplyFigures(*this, *row);
  if (row->own.noFog) m.fog = 0;
  m.red = row->own.colour.x;
  m.green = row->own.colour.y;
  m.blue = row->own.colour.z;
  m.alpha = row->own.colour.w;
  m.blendMode = row->own.blend;
  LinkToCreator(*this, maker, RowLink::kParentAndOwner);
  if (kind == kSeaBaseLights) m.x = m.y = m.z = 0.0f;
  if (kind != kSkyDome && kind != kSkyPiece && kind != kSeaBaseLights) {
    workFloat[kPlaceX] = x;
    workFloat[kPlaceY] = y;
    workFloat[kPlaceZ] = z;
  }
  ApplyParentTransform();
}

void CBG004_BgObject::SetBase(float x, float height) {
  workFloat[kBaseX] = x;
  workFloat[kBaseHeight] = height;
}

void CBG004_BgObject::Move() {
  switch (kind) {
    case kSkyDome:
      MoveSkyDome();
      break;
    case kSkyPiece:
      MoveSkyPiece();
      break;
    case kWater:
      Place();
      if (gStagePhase >= 3) KillObject(this);
      break;
    case kSeaBase:
      MoveSeaBase();
      break;
    case kWall:
      Place();
      break;
    case kSeaBaseLights:
      modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
      ApplyParentTransform();
      break;
    case kCity:
    case kTunnelEntrance:
    case kTunnelInside:
    case kTunnelExit:
    case kInnerFloor:
    case kInnerGate:
    case kInnerDeck:
    case kShaftCover:
    case kCliff:
      MoveTile();
      break;
    default:
      break;
  }
}

void CBG004_BgObject::Place() {
  modelBlock.x = workFloat[kPlaceX];
  modelBlock.y = workFloat[kPlaceY];
  modelBlock.z = workFloat[kPlaceZ];
  ApplyParentTransform();
}

void CBG004_BgObject::MoveSkyDome() {
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
  if (gStagePhase != CBGArea004::kBossPhase) return;
  if (++workInt[kCounter] == kDarkDomeFrame && workInt[kModelSwitched] == 0) {
    SetModel(this, kModelA4DarkDome);
    workInt[kModelSwitched] = 1;
  }
}

// The piece's z is its place of the frame before, as the parent's frame
// carried it (ApplyParentTransform writes the carried place back), so a
// tilted stage moves it as well as the drift does.
void CBG004_BgObject::MoveSkyPiece() {
  const CBGArea004* stage = StageOfPiece(this);
  zet::ModelDrawBlock& m = modelBlock;
  if (stage != nullptr) {
    m.x = stage->OffsetX() + workFloat[kBaseX];
    m.y = stage->Height() + workFloat[kBaseHeight];
    m.z += stage->Scroll().z - kSkyDrift;
  }
  if (m.z <= kSkyWrapAt) m.z += kSkyWrap;
  ApplyParentTransform();
  const float d = zet::GetDistance(GetPosition(), {0.0f, 0.0f, 0.0f});
  // Clamped before it becomes an int: a piece all but at the origin would
  // overflow it.
  int32_t alpha = d == 0.0f ? kOpaque : static_cast<int32_t>(Min(kSkyNearness / d, static_cast<float>(kOpaque)));
  float& fade = workFloat[kFadeIn];
  fade = Clamp(fade + kSkyFadeStep, 0.0f, 1.0f);
  alpha = Min(static_cast<int32_t>(static_cast<float>(alpha) * fade), kOpaque);
  workInt[kAlpha] = alpha;
  m.red = m.green = m.blue = 1.0f;
  m.alpha = static_cast<float>(alpha) / static_cast<float>(kOpaque);
}

void CBG004_BgObject::MoveSeaBase() {
  const CBGArea004* stage = StageOfPiece(this);
  zet::ModelDrawBlock& m = modelBlock;
  if (stage != nullptr) {
    m.x = stage->OffsetX() + workFloat[kBaseX];
    m.y = stage->Height() + workFloat[kBaseHeight];
  }
  ApplyParentTransform();
  if (workInt[kState] == 0) {
    new CBG004_BgObject(this, kSeaBaseLights, 0.0f, 0.0f, 0.0f);
    workInt[kState] = 1;
  }
  if (stage != nullptr) m.z += stage->Scroll().z;
  if (m.z <= kSeaBaseGone) KillObject(this);
}

void CBG004_BgObject::MoveTile() {
  if (kind == kShaftCover) MoveShaftCoverBeams();
  Place();
  const auto* master = dynamic_cast<const CBG004_BgObjMst*>(GetParent(this));
  if (master != nullptr && master->SubPhase() >= RemovedAtSubPhase(kind)) KillObject(this);
}

// Two beams rise out of the shaft from the 512th frame after the cover is
// laid, whatever the script is doing then; they hold for 64 frames and
// narrow out over 50. The beams stand where the cover was placed in the
// frame before, the world's place.
void CBG004_BgObject::MoveShaftCoverBeams() {
  const int32_t frame = workInt[kCounter]++;
  float& width = workFloat[kBeamWidth];
  int32_t& count = workInt[kBeamCount];
  if (frame < kBeamFrom || frame >= kBeamUntil) return;
  if (frame < kBeamFadeFrom) {
    width = 1.0f;
  } else {
    if (width <= 0.0f) return;
    width -= kBeamNarrowing;
  }
  const plat::Vector3 at = GetPosition();
  for (float side : {-kBeamSide, kBeamSide}) {
    new CEneyBeam(this, nullptr, kBeamHeadRising, at.x + side, at.y - kBeamDepth, at.z, kBeamUpward, 0.0f, 0.0f, 0,
                  count, kBeamFactor, width);
  }
  if (frame == kBeamFrom) {
    PlaySoundEffect(kSeCannon2, 0);
  } else if (frame % kBeamSoundEvery == 0) {
    PlaySoundEffect(kSeCannon3, 0);
  }
  count += kBeamCountStep;
}
