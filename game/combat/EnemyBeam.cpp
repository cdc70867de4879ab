#include "game/combat/EnemyBeam.h"

#include <utility>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/SoundEffects.h"
#include "game/save/EffectSettings.h"
#include "game/scenery/LensFlare.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr float kSegmentLength = 2.0f;
constexpr int32_t kHeadUpdates = 0;          // work int: updates a head has had (it lives two)
constexpr int32_t kLastIndex = 18;           // of the chain and reaching kinds: 19 segments at most
constexpr int32_t kLastHitObjectIndex = 12;  // a reaching beam hurts over its first 13 segments
constexpr float kRisingTop = 40.0f;
constexpr float kGround = -10.0f;
constexpr float kReachingStopExtent = 0.5f;
constexpr plat::Vector3 kHeavyStopExtents{0.35f, 0.5f, 0.35f};
constexpr int32_t kCellScroll = 32;  // the beam texture's strips; odd cells are drawn

// The rifle's boxes.
constexpr int32_t kHeavyRing = 8;
constexpr float kHeavyRingRadius = 2.0f;
constexpr float kHeavyBoxScale = 0.8f;
// The play field a box may stand in.
constexpr float kFieldHalfWidth = 11.5f;
constexpr float kFieldHalfDepth = 8.5f;

plat::Vector3 Plus(plat::Vector3 a, plat::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
plat::Vector3 Scaled(plat::Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }

// Dust where a heavy beam meets the ground: a burn flash every frame, a
// tilted ring every eighth and burn marks around it every fourth.
void RaiseDust(CEnemyGlobal* segment, plat::Vector3 at) {
  const auto holder = [segment](int32_t kind, plat::Vector3 p, float pitch) {
    new CEnemyEffectCommonParent(segment, kind, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 1.0f, 0, pitch, 0.0f, 0.0f);
  };
  const plat::Vector3 above{at.x, at.y + 3.0f, at.z};
  holder(kHolderBurnFlash, above, 0.0f);
  if (gFrameCounter % 8 == 0) holder(kHolderRingTilted, above, kQuarterTurn);
  if (gFrameCounter % 4 == 0) {
    holder(kHolderBurnMark, {at.x - 3.0f, at.y + 2.2f, at.z}, 0.0f);
    holder(kHolderBurnMark, {at.x, at.y + 2.2f, at.z - 2.0f}, 0.0f);
    holder(kHolderBurnMark, {at.x + 3.0f, at.y + 2.2f, at.z}, 0.0f);
  }
}

void RifleHitFlash(plat::Vector3 at) {
  if (const auto flash = GetPlayHooks().rifleHitFlash) flash(at);
}

void MakeRifleBox(CEnemyGlobal* parent, plat::Vector3 offset, plat::Vector3 halfExtents) {
  if (const auto box = GetPlayHooks().rifleBox) box(parent, offset, halfExtents);
}

}  // namespace

// ---- heads and segments ----

CEneyBeam::CEneyBeam(CEnemyGlobal* owner, CEnemyGlobal* previousPiece, int32_t beamKind, float x, float y, float z,
                     float yawHalfTurns, int32_t segmentIndex, int32_t segmentCount, float beamWidth,
                     float beamBrightness)
    : CEnemyRenderBB(0),
      kind(beamKind),
      index(segmentIndex),
      count(segmentCount),
      width(beamWidth),
      brightness(beamBrightness),
      rotationForm(false),
      yaw(yawHalfTurns) {
  SetUp(owner, previousPiece, x, y, z);
}

CEneyBeam::CEneyBeam(CEnemyGlobal* owner, CEnemyGlobal* previousPiece, int32_t beamKind, float x, float y, float z,
                     float rotationX, float rotationY, float rotationZ, int32_t segmentIndex, int32_t segmentCount,
                     float beamWidth, float beamBrightness)
    : CEnemyRenderBB(0),
      kind(beamKind),
      index(segmentIndex),
      count(segmentCount),
      width(beamWidth),
      brightness(beamBrightness),
      rotationForm(true),
      rotation{rotationX, rotationY, rotationZ} {
  SetUp(owner, previousPiece, x, y, z);
}

void CEneyBeam::SetUp(CEnemyGlobal* owner, CEnemyGlobal* previousPiece, float x, float y, float z) {
  life = 1;
  plat::MatrixTranslation(&frame, x, y, z);
  homingTarget = 0;
  saberTarget = 0;
  zet::BillboardDrawBlock& b = billboardBlock;
  if (IsHead()) {
    pattern = zet::GetDrawSink().PatternSlot(kPatternDummy);
    b.blendMode = zet::kBlendScreen;
    if (rotationForm) {
      b.rotationX = rotation[0] * kPi;
      b.rotationY = rotation[1] * kPi;
      b.rotationZ = rotation[2] * kPi;
    } else {
      b.rotationY = yaw * kPi;
    }
    // Only a beam at exactly full brightness hurts as a body and blocks.
    if (brightness == 1.0f) {
      hitFlags.playerHarm = kHarmBody;
      if (kind == kBeamHeadHeavy) hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    }
    b.x = x;
    b.y = y;
    b.z = z;
    // The beam runs along the head's own frame: its rotations, then its
    // position (the frame a drawn billboard would also turn to the camera).
    plat::Matrix step;
    plat::MatrixRotationX(&frame, b.rotationX);
    plat::MatrixMultiply(&frame, &frame, plat::MatrixRotationY(&step, b.rotationY));
    plat::MatrixMultiply(&frame, &frame, plat::MatrixRotationZ(&step, b.rotationZ));
    plat::MatrixMultiply(&frame, &frame, plat::MatrixTranslation(&step, x, y, z));
    const int32_t first = kind == kBeamHead          ? kBeamReaching
                          : kind == kBeamHeadRotated ? kBeamChain
                          : kind == kBeamHeadHeavy   ? kBeamHeavy
                                                     : kBeamRising;
    MakeSegment(first, 0);
    return;
  }
  if (kind == kBeamAnchor) {
    if (owner != nullptr) {
      SetOwner(owner, this, 1);
      SetParent(this, owner);
    }
    b.x = x;
    b.y = y;
    b.z = z;
    return;
  }
  if (kind < kBeamRising || kind > kBeamReaching) return;  // does nothing

  if (owner != nullptr) {
    SetOwner(owner, this, 1);
    SetParent(this, owner);
  }
  previous = previousPiece;
  b.x = x;
  b.y = y;
  b.z = z;
  billboardKind = 1;
  pattern = zet::GetDrawSink().PatternSlot(kPatternBeam);
  b.blendMode = kind == kBeamChain || kind == kBeamReaching ? zet::kBlendScreen : zet::kBlendAdd;
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  if (kind == kBeamChain && index < kLastIndex && index + 1 < count) MakeSegment(kBeamChain, index + 1);
}

CEneyBeam* CEneyBeam::MakeSegment(int32_t segmentKind, int32_t segmentIndex) {
  CEnemyGlobal* head = IsHead() ? this : GetOwner(this);
  if (rotationForm) {
    return new CEneyBeam(head, this, segmentKind, 0.0f, 0.0f, 0.0f, rotation[0], rotation[1], rotation[2], segmentIndex,
                         count, width, brightness);
  }
  return new CEneyBeam(head, this, segmentKind, 0.0f, 0.0f, 0.0f, yaw, segmentIndex, count, width, brightness);
}

void CEneyBeam::Move() {
  if (IsHead()) {
    MoveHead();
  } else if (kind >= kBeamRising && kind <= kBeamReaching) {
    MoveSegment();
  }
}

void CEneyBeam::MoveHead() {
  // A glint at the muzzle while it is in front of the camera.
  if (gCamera != nullptr) {
    const plat::Vector3 at{billboardBlock.x, billboardBlock.y, billboardBlock.z};
    const plat::Vector3& eye = gCamera->eye;
    const plat::Vector3& lookAt = gCamera->lookAt;
    const float facing =
        (eye.x - at.x) * (lookAt.x - eye.x) + (eye.y - at.y) * (lookAt.y - eye.y) + (eye.z - at.z) * (lookAt.z - eye.z);
    if (facing < 0.0f) {
      int x = 0, y = 0;
      zet::ProjectToVirtualScreen(at, &x, &y);
      // The head of the frame before stands at about the same muzzle: its
      // glint is made but only this head's first one is shown (as bright as both).
      const float shown = workInt[kHeadUpdates] == 0 ? 1.0f : 0.0f;
      CLensFlare* flare = new CLensFlare(255, nullptr, kFlareSpawnerOutward, x, y, 0, shown);
      if (EffectSimple()) KillObject(flare);
    }
  }
  // A head is made every frame the firer beams and lives two updates.
  if (workInt[kHeadUpdates] == 1) KillObject(this);
  ++workInt[kHeadUpdates];
}

plat::Matrix CEneyBeam::GetWorldMatrix() const { return frame; }

bool CEneyBeam::IsBeamStopped(const CEneyBeam* segment) {
  const CEnemySystem* system = gEnemySystemInstance;
  if (system == nullptr) return false;
  for (const HitListEntry& t : system->targets) {
    if (t.object->IsDead() || t.rootOwner->beamStop != 1) continue;
    if (CheckObjectsOverlap(t.object, segment)) return true;
  }
  return false;
}

void CEneyBeam::MoveSegment() {
  CEnemyGlobal* owner = GetOwner(this);
  if (owner == nullptr) {
    KillObject(this);
    return;
  }
  // Two units a segment along the head's frame.
  const plat::Matrix headFrame = owner->GetWorldMatrix();
  const plat::Vector3 local{0.0f, 0.0f, kSegmentLength * static_cast<float>(index)};
  plat::Vector3 at;
  plat::Vec3TransformCoord(&at, &local, &headFrame);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  plat::MatrixTranslation(&frame, at.x, at.y, at.z);
  pattern = zet::GetDrawSink().PatternSlot(kPatternBeam);

  plat::Vector3 across;
  if (rotationForm) {
    GetCameraFacingAxisRotated(across, rotation[0] * kPi, rotation[1] * kPi, rotation[2] * kPi, at);
  } else {
    GetCameraFacingAxisYaw(across, yaw * kPi, at);
  }

  bool stopped = false;
  Grow(at, stopped);

  const float half = brightness * width;
  b.colour1[0] = b.colour1[1] = b.colour1[2] = brightness;
  b.colour1[3] = 1.0f;
  const plat::Vector3 side = Scaled(across, half);
  const CEnemyGlobal* before = previous.Get();
  plat::Vector3 start[2];
  const auto* previousSegment = dynamic_cast<const CEneyBeam*>(before);
  if (index == 0 || previousSegment == nullptr) {
    const plat::Vector3 from = before != nullptr ? before->GetPosition() : at;
    start[0] = Plus(from, side);
    start[1] = Plus(from, Scaled(side, -1.0f));
  } else {
    start[0] = previousSegment->endCorners[0];
    start[1] = previousSegment->endCorners[1];
  }
  // The strips scroll along the beam; only the odd ones are drawn, and the
  // remainder is taken upward so every frame has one.
  const int32_t scroll = (2 * index - 2 * gFrameCounter) % kCellScroll;
  b.patternCell = ((scroll + kCellScroll) % kCellScroll) | 1;

  // Glowing ends.
  if (index == 0 || index + 1 == count) {
    new CEnemyEffectCommon(this, kEffectChargeGlowPlain, at.x, at.y, at.z, width * 0.5f, 0.0f, 0.0f,
                           static_cast<int32_t>(brightness * 32.0f), 0.0f);
  }

  // The whole beam sorts among the blended draws where it starts. Sorted
  // piece by piece, the glow at its start (pulled towards the eye) fell
  // between two pieces: it was added over the far pieces and screened
  // under the near ones, and the fortress core's beam, wider than the
  // field, stepped in brightness in one straight line across the screen.
  const plat::Vector3 origin = owner->GetPosition();
  b.sortAtPoint = 1;
  b.sortPoint[0] = origin.x;
  b.sortPoint[1] = origin.y;
  b.sortPoint[2] = origin.z;

  endCorners[0] = Plus(at, side);
  endCorners[1] = Plus(at, Scaled(side, -1.0f));
  const plat::Vector3 corners[4] = {start[0], start[1], endCorners[1], endCorners[0]};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i].x;
    b.corners[i][1] = corners[i].y;
    b.corners[i][2] = corners[i].z;
  }

  if (kind == kBeamReaching) {
    if (index <= kLastHitObjectIndex && !stopped) new CEneyBeamHitObject(this, yaw, width, brightness);
  } else {
    new CEneyBeamHitObject(this, rotation[0], rotation[1], rotation[2], width, brightness, kind == kBeamHeavy ? 1 : 0);
  }
}

void CEneyBeam::Grow(plat::Vector3 at, bool& stopped) {
  const auto testStop = [&](plat::Vector3 extents) {
    halfExtentX = extents.x;
    halfExtentY = extents.y;
    halfExtentZ = extents.z;
    stopped = IsBeamStopped(this);
    halfExtentX = halfExtentY = halfExtentZ = 0.0f;
    if (stopped) RifleHitFlash(at);
    return stopped;
  };
  switch (kind) {
    case kBeamRising:
      if (at.y < kRisingTop && index + 1 < count) MakeSegment(kBeamRising, index + 1);
      break;
    case kBeamHeavy:
      if (at.y <= kGround) {
        RaiseDust(this, at);
      } else if (!testStop(kHeavyStopExtents) && index < kHeavyBeamLastIndex) {
        MakeSegment(kBeamHeavy, index + 1);
      }
      break;
    case kBeamReaching:
      if (index < kLastIndex && index + 1 < count &&
          !testStop({kReachingStopExtent, kReachingStopExtent, kReachingStopExtent})) {
        MakeSegment(kBeamReaching, index + 1);
      }
      break;
    default:
      break;  // the chain exists already
  }
}

// ---- hit objects ----

CEneyBeamHitObject::CEneyBeamHitObject(CEneyBeam* segment, float yawHalfTurns, float width, float brightness)
    : CEnemyRender3D(0) {
  modelBlock.yaw = yawHalfTurns * kPi;
  if (!SetUp(segment, width, brightness) || brightness < 1.0f) return;
  const float m = halfExtentX;
  // Full brightness: boxes along the beam widen the harmful part.
  if (width <= 1.0f) {
    for (float z : {0.5f, -0.5f, -1.0f}) new CEnemyDamageObject(this, 0.0f, 0.0f, z, m, m, m);
  } else if (width < 1.5f) {
    for (float z : {-1.0f, 1.0f}) new CEnemyDamageObject(this, 0.0f, 0.0f, z, m, m, m);
  } else {
    const float q = width / 4.0f, small = m / 2.5f;
    for (const auto& [x, z] : {std::pair{q, q}, {q, -q}, {-q, q}, {-q, -q}})
      new CEnemyDamageObject(this, x, 0.0f, z, small, small, small);
    new CEnemyDamageObject(this, 0.0f, 0.0f, 1.0f, m, m, m);
  }
}

CEneyBeamHitObject::CEneyBeamHitObject(CEneyBeam* segment, float rotationX, float rotationY, float rotationZ,
                                       float width, float brightness, int32_t heavy)
    : CEnemyRender3D(0) {
  modelBlock.pitch = rotationX * kPi;
  modelBlock.yaw = rotationY * kPi;
  modelBlock.roll = rotationZ * kPi;
  if (!SetUp(segment, width, brightness) || brightness < 1.0f) return;
  const float m = halfExtentX;
  if (heavy != 0 && width >= 1.5f) {
    // Blocks the ship's shots and blasts, and burns through enemies.
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    MakeRifleBox(this, {0.0f, 0.0f, 0.0f}, Scaled({m, m, m}, kHeavyBoxScale));
    const float height = segment->GetY();
    if (height > -2.0f && height < 2.0f) {
      // Where it crosses the play plane, a ring around it.
      for (int32_t i = 0; i < kHeavyRing; ++i) {
        const float t = 0.25f * static_cast<float>(i) * kPi;
        const plat::Vector3 at{kHeavyRingRadius * SinF(t), kHeavyRingRadius * CosF(t), 0.0f};
        new CEnemyDamageObject(this, at.x, at.y, at.z, 0.5f * m, m, 0.5f * m);
        MakeRifleBox(this, at, {0.5f * m, m, 0.5f * m});
      }
    }
  } else if (width < 1.0f) {
    for (float z : {0.5f, -0.5f, -1.0f}) new CEnemyDamageObject(this, 0.0f, 0.0f, z, m, m, m);
  } else {
    for (float z : {-1.0f, 1.0f}) new CEnemyDamageObject(this, 0.0f, 0.0f, z, m, m, m);
  }
}

bool CEneyBeamHitObject::SetUp(CEneyBeam* segment, float width, float brightness) {
  SetOwner(segment, this, 1);
  SetParent(this, segment);
  const float m = width * brightness / 3.2f;
  halfExtentX = halfExtentY = halfExtentZ = m;
  hitFlags.playerHarm = kHarmAttack;
  SetModel(this, kModelPlaceholder);
  // Placed now: its boxes start from its frame.
  MoveBoxOnParent(*this, offset);
  workInt[0] = 0;
  return !IsDead();
}

void CEneyBeamHitObject::Move() { MoveBoxOnParent(*this, offset); }

void MoveBoxOnParent(CEnemyRender3D& box, plat::Vector3 offset) {
  box.modelBlock.x = offset.x;
  box.modelBlock.y = offset.y;
  box.modelBlock.z = offset.z;
  box.ApplyParentTransform();
  const plat::Vector3 at = box.GetPosition();
  if (at.z > kFieldHalfDepth || at.z < -kFieldHalfDepth || at.x > kFieldHalfWidth || at.x < -kFieldHalfWidth) {
    KillObject(&box);
  }
  ++box.workInt[0];
}
