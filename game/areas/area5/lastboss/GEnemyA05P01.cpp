/*
 * Runs a timed set piece from one root and the three layers it makes on its first move. The root
 * counts frames through its states, changes its own scale and finally kills itself. The layers
 * keep no clock: each follows its parent, then sets its tint, blend and turn again every frame.
 */
#include "game/areas/area5/lastboss/GEnemyA05P01.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/contract/Objects.h"

namespace {

// Where every piece stands before its kind places it.
constexpr float kStartDx = -15.0f;
constexpr float kStartZ = 15.0f;
constexpr float kLying = -kQuarterTurn;
constexpr float kLayerAlpha = 0.7529412f;  // 192 of 255
// Radians a frame: a full turn would take about 2000 frames, so a layer covers roughly 76 degrees
// in 420.
constexpr float kLayerTurn = 0.00314159f;
constexpr float kInnerScale = 0.5f;
constexpr float kBelow = -0.00001f;

}  // namespace

GEnemyA05P01::GEnemyA05P01(int32_t pieceKind, CEnemyGlobal* owner, float x, float y, float z)
    : BossPartOf<CEnemyClipBySec3D>(0), kind(pieceKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x + kStartDx;
  m.y = 0.0f;
  m.z = kStartZ;
  homingTarget = 1;
  if (kind == kRoot) {
    SetModel(this, kModelPlaceholder);
    m.scale = 0.0f;
    m.x = x;
    m.y = y;
    m.z = z;
  } else if (kind <= kLower) {
    SetModel(this, kModelA5Whirlpool);
    m.blendMode = zet::kBlendAlpha;
    if (owner != nullptr) SetParent(this, owner);
  }
  if (kind <= kLower) {
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
    destructionClass = kDestroyQuietly;
  }
}

void GEnemyA05P01::Move() {
  if (kind == kRoot) {
    MoveRoot();
  } else if (kind <= kLower) {
    MoveLayer();
  }
}

void GEnemyA05P01::MoveRoot() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      for (int32_t layer : {kInner, kUpper, kLower}) new GEnemyA05P01(layer, this, 0.0f, 0.0f, 0.0f);
      m.pitch = kLying;
      state = kOpening;
      break;
    case kOpening:
      // Sixty steps of 0.2 take the scale from 0 to 12; closing takes off the same sixty, so both
      // must share step and frame count.
      m.scale += kGrowStep;
      if (++frame == kGrowFrames) {
        state = kHolding;
        // Every state counts from zero; a leftover count would cut the hold short.
        frame = 0;
      }
      break;
    case kHolding:
      if (++frame == kHoldFrames) {
        state = kClosing;
        frame = 0;
      }
      break;
    case kClosing:
      m.scale -= kGrowStep;
      if (++frame == kGrowFrames) {
        state = kGone;
        KillObject(this);
      }
      break;
    default:
      break;
  }
}

void GEnemyA05P01::MoveLayer() {
  if (!FollowParent()) return;
  zet::ModelDrawBlock& m = modelBlock;
  m.red = m.green = m.blue = 1.0f;
  m.alpha = kLayerAlpha;
  switch (kind) {
    case kInner:
      // Replaces the alpha blending that the constructor gives every layer.
      m.blendMode = zet::kBlendOpaque;
      m.scale = kInnerScale;
      break;
    case kUpper:
      workFloat[kOffsetY] = 0.0f;
      m.yaw += kLayerTurn;
      break;
    case kLower:
      // The tiny offset keeps the two full-size layers from lying in exactly the same plane.
      workFloat[kOffsetY] = kBelow;
      m.yaw -= kLayerTurn;
      break;
    default:
      break;
  }
}
