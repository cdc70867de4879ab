/*
 * Runs the anchors behind larger effects. The constructor stores the placement and then, by kind,
 * sets up a model or keeps the numbers that ring segments and glows read back from the holder's
 * work data. Move picks the kind's routine and afterwards steps the shared frame counter, so a
 * routine sees 0 on its first run. Rings and glow anchors create CEnemyEffectCommon objects with
 * themselves as parent, while marks and ripples are models that change their own scale, alpha or
 * position.
 */
#include "game/effects/EnemyEffectCommonParent.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/save/EffectSettings.h"
#include "game/scenes/SceneLooks.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

// Work data; the ring segments and glows read the size and the cell.
constexpr int kFrame = 0;
constexpr int kState = 1;
constexpr int kCell = 3;
// FinishedSegments in the header reads this slot by its bare number, so the two must change
// together.
constexpr int kFinishedSegments = 14;
constexpr int kBright = 30;
constexpr int kSize = 0;      // float
constexpr int kGrowth = 4;    // float, the ripples
constexpr int kOffsetX = 11;  // floats 11 to 13

constexpr int32_t kRingSegments = 32;
constexpr int32_t kRingLastFrame = 180;

// Kinds 8 to 12 are tested as a range, so a kind numbered between them would be removed as well.
// The burn flash, kind 7, falls between the two tests and stays.
bool RemovedBySimpleEffects(int32_t kind) {
  return kind == kHolderBurnMark || (kind >= kHolderRipple && kind <= kHolderTrackMarkFree);
}

}  // namespace

CEnemyEffectCommonParent::CEnemyEffectCommonParent(CEnemyGlobal* followed, int32_t holderKind, float x, float y,
                                                   float z, float vx, float vy, float vz, float scale,
                                                   int32_t intParameter, float pitch, float yaw, float roll)
    : CEnemyRender3D(0), kind(holderKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  SetModel(this, kModelPlaceholder);
  // Comes before the kind's own set-up, so a removed holder is not linked to the followed object
  // and takes no scene model.
  if (RemovedBySimpleEffects(kind) && EffectSimple()) {
    KillObject(this);
    return;
  }
  const auto angles = [&] {
    m.pitch = pitch;
    m.yaw = yaw;
    m.roll = roll;
  };
  switch (kind) {
    case kHolderRing:
    case kHolderRingTilted:
    case kHolderRingDim:
    case kHolderInert:
    case kHolderInertTilted:
      workFloat[kSize] = scale;
      workInt[kCell] = intParameter;
      if (kind == kHolderRingTilted || kind == kHolderInertTilted) angles();
      break;
    case kHolderGlowAnchor:
      if (followed != nullptr) SetParent(this, followed);
      workFloat[kSize] = scale;
      workInt[kCell] = intParameter;
      // The offset is kept apart from the block's position, which every move overwrites with a
      // world position.
      workFloat[kOffsetX] = x;
      workFloat[kOffsetX + 1] = y;
      workFloat[kOffsetX + 2] = z;
      break;
    case kHolderBurnMark:
      m.scale = 3.0f;
      SetModel(this, kModelBurnMark);
      m.blendMode = zet::kBlendAlpha;
      break;
    case kHolderBurnFlash:
      m.scale = 10.0f;
      SetModel(this, kModelBurnMarkLarge);
      m.blendMode = zet::kBlendScreen;
      m.fog = 0;
      break;
    case kHolderRipple:
    case kHolderRippleLeft:
    case kHolderRippleRight:
      m.scale = 0.5f;
      m.blendMode = zet::kBlendAdd;
      m.fog = 0;
      workFloat[kGrowth] = scale;
      workInt[kBright] = 128;
      // A scene that names no ripple model leaves the placeholder set above.
      if (const int32_t look = CurrentSceneLooks().rippleModel; look != kModelPlaceholder) SetModel(this, look);
      if (kind == kHolderRippleLeft) m.roll = -kQuarterTurn;
      if (kind == kHolderRippleRight) m.roll = kQuarterTurn;
      break;
    case kHolderTrackMark:
      if (followed != nullptr) SetParent(this, followed);
      workFloat[kOffsetX] = x;
      workFloat[kOffsetX + 1] = y;
      workFloat[kOffsetX + 2] = z;
      m.scale = 0.4f;
      SetModel(this, kModelTrackMark);
      m.blendMode = zet::kBlendAlpha;
      break;
    case kHolderTrackMarkFree:
      m.scale = 3.2f;
      SetModel(this, kModelTrackMark);
      m.blendMode = zet::kBlendAlpha;
      break;
    default:
      break;
  }
}

void CEnemyEffectCommonParent::Move() {
  // A holder removed as it was made never runs.
  if (IsDead()) return;
  zet::ModelDrawBlock& m = modelBlock;
  switch (kind) {
    case kHolderRing:
    case kHolderRingTilted:
    case kHolderRingDim:
      MoveRing();
      break;
    case kHolderGlowAnchor:
      MoveGlowAnchor();
      break;
    case kHolderBurnMark:
      if (workInt[kFrame] == 0) {
        // Replaces the z velocity passed to the constructor; x and y stay as given.
        velocityZ = -1.2f;
        m.yaw = static_cast<float>(CosmeticRand() % 200) / 100.0f * kPi;
      }
      break;
    case kHolderBurnFlash:
      // Frame 0 shows the full size of 10. The next eight moves take 0.5 each, so the flash is at
      // 6 when it ends.
      if (workInt[kFrame] > 0) m.scale -= 0.5f;
      if (workInt[kFrame] == 8) KillObject(this);
      break;
    case kHolderRipple:
    case kHolderRippleLeft:
    case kHolderRippleRight:
      MoveRipple();
      break;
    case kHolderTrackMark:
      MoveTrackMark();
      break;
    case kHolderTrackMarkFree:
      if (m.z <= -120.0f) KillObject(this);
      break;
    default:
      break;
  }
  ++workInt[kFrame];
}

// Makes the ring in its first move and ends once a segment has finished:
// all 32 share their numbers and finish together.
void CEnemyEffectCommonParent::MoveRing() {
  zet::ModelDrawBlock& m = modelBlock;
  if (kind != kHolderRingTilted && gCamera != nullptr) {
    // Faces the camera: its billboard rotation, then the position.
    plat::Matrix step;
    // The rotation is the left factor, so the ring turns about its own centre. The other way
    // round, the holder's position would be swung about the world origin.
    plat::MatrixMultiply(&m.world, &gCamera->billboard, plat::MatrixTranslation(&step, m.x, m.y, m.z));
    m.worldMatrixFlag = 1;
  }
  if (workInt[kState] == 0) {
    const int32_t segment = kind == kHolderRingDim ? kEffectRingSegmentDim : kEffectRingSegment;
    for (int32_t i = 0; i < kRingSegments; ++i) {
      new CEnemyEffectCommon(this, segment, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, i, 0.0f);
    }
    workInt[kState] = 1;
  }
  // The frame limit ends a ring whose segments report nothing, for example because none could be
  // allocated.
  if (workInt[kFrame] > kRingLastFrame || workInt[kFinishedSegments] > 0) KillObject(this);
}

// A lasting glow on the followed object and a one-frame glow every frame,
// both sized by its glow level.
void CEnemyEffectCommonParent::MoveGlowAnchor() {
  const CEnemyGlobal* followed = GetParent(this);
  if (followed == nullptr || followed->life <= 0) {
    KillObject(this);
    return;
  }
  // Copied on each move before any glow is made, so the glows find the current level on their
  // holder.
  glowLevel = followed->glowLevel;
  if (glowLevel == 0) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kOffsetX];
  m.y = workFloat[kOffsetX + 1];
  m.z = workFloat[kOffsetX + 2];
  // Must start from the bare offset: transforming last frame's result again would carry the anchor
  // away. The one-frame glow below takes the resulting world position, while the lasting glow gets
  // zeros because it hangs on the holder.
  ApplyParentTransform();
  if (workInt[kState] == 0) {
    // Level 4 leaves the lasting glow out. The state is set either way, so a later change of level
    // does not bring it in.
    if (glowLevel != 4) new CEnemyEffectCommon(this, kEffectAttachedGlow, 0, 0, 0, 0, 0, 0, workInt[kCell], 0.0f);
    workInt[kState] = 1;
  }
  new CEnemyEffectCommon(this, kEffectOneFrameGlow, m.x, m.y, m.z, 0, 0, 0, workInt[kCell], 0.0f);
}

void CEnemyEffectCommonParent::MoveRipple() {
  zet::ModelDrawBlock& m = modelBlock;
  // Ripples drift back with the water, unless the scene moves them itself.
  if (CurrentSceneLooks().ripplesDrift) velocityZ = -0.4f;
  int32_t& bright = workInt[kBright];
  // From 128 in steps of 8, brightness is 0 after 16 moves and negative on the 17th, which ends
  // the ripple. Growth loses a twentieth a move, so the scale gains about 11.6 times the starting
  // growth in all.
  bright -= 8;
  m.scale += workFloat[kGrowth];
  workFloat[kGrowth] *= 0.95f;
  m.red = m.green = m.blue = 1.0f;
  m.alpha = static_cast<float>(bright) / 255.0f;
  if (bright < 0) KillObject(this);
}

void CEnemyEffectCommonParent::MoveTrackMark() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kOffsetX];
  m.y = workFloat[kOffsetX + 1];
  m.z = workFloat[kOffsetX + 2];
  ApplyParentTransform();
  // Moves the stored offset, not the block, so the slide runs along the followed object's own z
  // axis however it turns. From an offset of 0 the mark ends on its 247th move.
  workFloat[kOffsetX + 2] -= 0.08125f;
  if (workFloat[kOffsetX + 2] <= -20.0f) KillObject(this);
}
