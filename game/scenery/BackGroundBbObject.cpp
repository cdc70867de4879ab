#include "game/scenery/BackGroundBbObject.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/camera/Camera.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"
#include "game/scenes/SceneLooks.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

// Work data.
constexpr int kTargetSize = 2;   // work float: where a puff's scale is heading
constexpr int kAnchor = 11;      // work floats 11 to 13: the position in the parent's frame
constexpr int kFrame = 0;        // work int
constexpr int kBrightness = 30;  // work int, 0 to 255

// Puffs show their first cell for 13 frames, then burn through the sheet.
constexpr int32_t kPuffBurnFrom = 13;
constexpr int32_t kPuffLastCell = 15;
constexpr int32_t kPuffFade = 8;  // brightness lost per burning frame

// (E - P) . (L - E): positive when P lies behind the camera, negative in front.
float BehindCamera(plat::Vector3 p) {
  const zet::CameraView& camera = CurrentCameraView();
  const plat::Vector3 e = camera.eye, l = camera.lookAt;
  return (e.x - p.x) * (l.x - e.x) + (e.y - p.y) * (l.y - e.y) + (e.z - p.z) * (l.z - e.z);
}

}  // namespace

BackGroundBbObject001::BackGroundBbObject001(CEnemyGlobal* parent, int32_t bbKind, float x, float y, float z,
                                             int32_t intParameter, float scale)
    : CEnemyClipBySecBB(0), kind(bbKind) {
  outside = 0;
  outsideFrames = 0;
  // Without a parent nothing keeps it: the object pass ends it in its first frame.
  if (parent != nullptr) SetParent(this, parent);
  if (kind < kBgPuff || kind > kBgPulseLampAdd) return;

  zet::BillboardDrawBlock& b = billboardBlock;
  zet::DrawSink& sink = zet::GetDrawSink();
  const bool owned =
      kind == kBgPuff || kind == kBgPuffSmall || kind == kBgPuffLong || kind == kBgSun || kind == kBgGlow;
  if (parent != nullptr && owned) SetOwner(parent, this, 1);
  updateMode = 1;
  b.x = x;
  b.y = y;
  b.z = z;
  // The anchor is the caller's point for every kind, the sun's included.
  workFloat[kAnchor + 0] = x;
  workFloat[kAnchor + 1] = y;
  workFloat[kAnchor + 2] = z;
  std::fill(std::begin(b.colour1), std::end(b.colour1), 1.0f);
  switch (kind) {
    case kBgPuff:
    case kBgPuffSmall:
    case kBgPuffLong:
      pattern = sink.PatternSlot(kPatternSceneBackground);
      b.patternCell = 0;
      b.blendMode = zet::kBlendScreen;
      b.scaleX = b.scaleY = 1.0f;
      b.fog = 0;
      workInt[kBrightness] = 255;
      workFloat[kTargetSize] = kind == kBgPuffSmall ? 0.2f : 5.0f;
      break;
    case kBgSun:
      pattern = sink.PatternSlot(kPatternSun);
      b.patternCell = 0;
      b.blendMode = zet::kBlendAdd;
      b.scaleX = b.scaleY = 8.0f;
      b.fog = 0;
      workInt[kBrightness] = 255;
      MakeSunLight();
      break;
    case kBgLamp:
      pattern = sink.PatternSlot(kPatternParticles);
      b.patternCell = intParameter;
      b.blendMode = zet::kBlendAddNoDepth;
      b.scaleX = b.scaleY = 0.0625f;
      b.fog = 1;
      workInt[kBrightness] = 255;
      break;
    case kBgPulseLamp:
    case kBgPulseLampAdd:
      pattern = sink.PatternSlot(kPatternParticles);
      b.patternCell = intParameter;
      b.blendMode = kind == kBgPulseLamp ? zet::kBlendAddNoDepth : zet::kBlendAdd;
      b.scaleX = b.scaleY = scale;
      b.fog = 1;
      workInt[kBrightness] = 0;
      break;
    case kBgGlow:
      pattern = sink.PatternSlot(kPatternSceneBackground);
      b.patternCell = 0;
      b.blendMode = zet::kBlendAlpha;
      b.scaleX = b.scaleY = 12.0f;
      b.fog = 0;
      workInt[kBrightness] = 0;
      b.colour1[3] = 0.0f;
      break;
    default:
      break;
  }
}

void BackGroundBbObject001::Move() {
  switch (kind) {
    case kBgPuff:
    case kBgPuffSmall:
    case kBgPuffLong:
      MovePuff();
      break;
    case kBgSun:
      MoveSun();
      break;
    case kBgLamp:
    case kBgPulseLamp:
    case kBgPulseLampAdd:
      MoveLamp();
      break;
    case kBgGlow:
      MoveGlow();
      break;
    default:
      break;
  }
}

void BackGroundBbObject001::MovePuff() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  if (frame == 0) {
    // A puff whose anchor lies behind the camera is mirrored through the
    // parent's origin, so the scenery's puffs stay in view.
    if (kind == kBgPuff && BehindCamera({b.x, b.y, b.z}) > 0.0f) {
      for (int i = 0; i < 3; ++i) workFloat[kAnchor + i] = -workFloat[kAnchor + i];
    }
    const float spread = static_cast<float>((cosmetic_ ? CosmeticRand() : GameRand()) % 30);
    workFloat[kTargetSize] += kind == kBgPuff ? spread / 10.0f : spread / 100.0f;
  }
  b.scaleX = b.scaleY = b.scaleX + (workFloat[kTargetSize] - b.scaleX) / 5.0f;
  int32_t& brightness = workInt[kBrightness];
  if (frame < kPuffBurnFrom) {
    b.patternCell = 0;
  } else {
    brightness -= kPuffFade;
    b.patternCell = std::min((frame - 12) / 2, kPuffLastCell);
  }
  if (kind == kBgPuffLong) b.patternCell = 0;
  brightness = std::max(brightness, 0);
  SetGreyColour();
  workFloat[kAnchor + 2] -= 0.1f;
  PlaceAtAnchor();
  if (frame > (kind == kBgPuffLong ? 120 : 44)) KillObject(this);
  ++workInt[kFrame];
}

void BackGroundBbObject001::MoveSun() {
  PlaceAtAnchor();
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Vector3 at{b.x, b.y, b.z};
  if (BehindCamera(at) < 0.0f) {
    int x = 0, y = 0;
    zet::ProjectToVirtualScreen(at, &x, &y);
    const SceneLooks& looks = CurrentSceneLooks();
    const bool dark = looks.sunDarkPhases == kSunDarkInEveryPhase ||
                      (gStagePhase >= 0 && gStagePhase < 32 && ((looks.sunDarkPhases >> gStagePhase) & 1u) != 0);
    if (!dark) {
      // A script may swing the sun up over the field for a phase.
      if (gStagePhase == looks.sunRaisedPhase) {
        b.x = 180.0f * SinF(kQuarterTurn);
        b.y = 180.0f * CosF(kQuarterTurn);
        b.z = 60.0f;
      }
      MakeSunFlare(x, y);
    }
  }
  ClearOffScreenCount();
}

void BackGroundBbObject001::MoveLamp() {
  CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& brightness = workInt[kBrightness];
  const int32_t frame = workInt[kFrame];
  if (kind == kBgLamp) {
    brightness = frame % 2 == 0 ? 128 : 96;
  } else {
    // Dims through the first half of each 128-frame cycle, brightens
    // through the second.
    brightness += frame % 128 <= 64 ? -4 : 4;
    if (parent->life <= 0) {
      KillObject(this);
      return;
    }
    brightness = std::min(brightness, 192);
  }
  brightness = std::clamp(brightness, 0, 255);
  SetGreyColour();
  PlaceAtAnchor();
  ++workInt[kFrame];
  ClearOffScreenCount();
}

void BackGroundBbObject001::MoveGlow() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  PlaceAtAnchor();
  int32_t& brightness = workInt[kBrightness];
  brightness = std::min(brightness + 1, 255);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.colour1[0] = b.colour1[1] = b.colour1[2] = 1.0f;
  b.colour1[3] = static_cast<float>(brightness) / 255.0f;
  b.roll += 0.0001f;
  if (gStagePhase >= 3) KillObject(this);
  ClearOffScreenCount();
}

// The scene's key light, for as long as the sun hangs in the sky.
void BackGroundBbObject001::MakeSunLight() { new CEnemyLight(kLightSceneDefault, this); }

void BackGroundBbObject001::MakeSunFlare(int32_t x, int32_t y) {
  new CLensFlare(0, nullptr, kFlareSpawner, x, y, 0, 1.0f);
}

void BackGroundBbObject001::PlaceAtAnchor() {
  billboardBlock.x = workFloat[kAnchor + 0];
  billboardBlock.y = workFloat[kAnchor + 1];
  billboardBlock.z = workFloat[kAnchor + 2];
  ApplyParentTransform();
}

void BackGroundBbObject001::ClearOffScreenCount() {
  outside = 0;
  outsideFrames = 0;
}

void BackGroundBbObject001::SetGreyColour() {
  const float grey = static_cast<float>(workInt[kBrightness]) / 255.0f;
  zet::BillboardDrawBlock& b = billboardBlock;
  b.colour1[0] = b.colour1[1] = b.colour1[2] = grey;
  b.colour1[3] = 1.0f;
}
