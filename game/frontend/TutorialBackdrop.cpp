/*
 * Runs a tutorial section from its set-up to the return to the title. The controller prepares
 * camera, light, fog and after-image in its constructor, makes the backdrop in its first Move, and
 * from then on lets a frame count decide when text lines appear, the screen fades and the title is
 * requested. The lattice centre makes the lines as its children: they move in its local space, and
 * its growing scale and turn carry them along. A text line runs through its fades by itself once
 * made.
 */
#include "game/frontend/TutorialBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawSink.h"
#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/Random.h"
#include "game/player/Player.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/GameGlobals.h"

namespace {

// Area 1's scene slots that the tutorial uses; 100 is the shared placeholder.
constexpr int kFirstTextSlot = 101;  // "tutorial\session1.png" to "session3.png", 1024 x 32 cells
constexpr int kStarDomeModel = 105;  // "area01\bg\a01_bgDomeStar.x"
constexpr int kLineModel = kModelTutorialGrid;
constexpr int kDummyModel = 100;

constexpr int32_t kPlayCameraPreset = 1;
constexpr float kTrails = 3.0f;  // the after-image level of a section

constexpr float kTextX = 400.0f;
constexpr float kFirstTextY = 64.0f;
constexpr float kTextRowStep = 32.0f;
constexpr int32_t kTextAlphaStep = 32;

constexpr float kStarDomeScale = 64.0f;
constexpr float kLineScale = 3.0f;
// At this rate the lattice grows from 0 to its full 0.875 in 112 frames.
constexpr float kLatticeGrowth = 1.0f / 128.0f;
constexpr float kLatticeTurn = 0.005f;  // radians of yaw and roll per frame
constexpr float kHalfPi = 1.5707964f;
// Every line drifts up and across at this speed besides its own.
constexpr float kLatticeDrift = 0.2f;
constexpr float kLineBaseSpeed = 0.2f;
// A line's brightness: this over its distance from the origin, at most 255.
constexpr float kLineGlow = 1500.0f;

}  // namespace

// ---- controller ----

CBGTutoralCtrl::CBGTutoralCtrl(int32_t sectionNumber)
    : CEnemyRender3D(0), section(std::clamp(sectionNumber, 0, kSectionCount - 1)) {
  SetModel(this, kDummyModel);
  gDebrisFallFlag = 0;
  new CEnemyFog(kFogBlack);
  SetCameraMode(kCameraPlay, kPlayCameraPreset);
  gCameraScriptRunning = 0;
  SetPlayerSequenceHold(0);
  new CEnemyLight(kLightTeal, this);
  // This is a shared screen setting that outlasts the controller, so Move has to put it back to 0
  // before the title returns.
  ScreenEffects().afterimage = kTrails;
}

void CBGTutoralCtrl::Move() {
  if (State() == kSetUp) {
    new CBGTutoral3DObject(this, CBGTutoral3DObject::kStarDome, 0.0f, 0.0f, 0.0f);
    new CBGTutoral3DObject(this, CBGTutoral3DObject::kLatticeCentre, 0.0f, 0.0f, 0.0f);
    State() = kRunning;
    // The set-up call does not count as a frame: the first text line comes in the next call, at
    // frame 0.
    return;
  }
  const int32_t f = Frame();
  if (f % kLinePeriod < kLinesShownFor && f % kLineEvery == 0) {
    const int32_t line = NextLine();
    const float y = kFirstTextY + kTextRowStep * static_cast<float>(line % kLinesOnScreen);
    new CBGTutoral2DObject(this, section, kTextX, y, line);
    ++NextLine();
  }
  // The constructor has limited the section to 0 to 2, which keeps this lookup inside the table.
  const int32_t fade = kFadeFrame[section];
  if (f == fade) new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 0);
  // The frame count rises by one a call, so both equality tests are met once. The change of scene
  // waits until the 60 frames of the fade are over.
  if (f == fade + kFadeFrames) {
    ScreenEffects().afterimage = 0.0f;
    gPause = 0;
    gClearAllObjects = 1;
    gSceneRequest = kSceneTitle;
    KillObject(this);
    return;
  }
  ++Frame();
}

// ---- explanation lines ----

CBGTutoral2DObject::CBGTutoral2DObject(CEnemyGlobal* tutorial, int32_t section, float x, float y, int32_t line) {
  SetOwner(tutorial, this, 1);
  SetParent(this, tutorial);
  sprite = zet::GetDrawSink().SpriteSlot(kFirstTextSlot + section);
  zet::SpriteDrawBlock& b = spriteBlock;
  b.x = x;
  b.y = y;
  b.z = 0.0001f;
  b.patternCell = line;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.diffuse = 0x00FFFFFFu;
  if (line >= kLineCount || line < 0) KillObject(this);
}

void CBGTutoral2DObject::Move() {
  int32_t& alpha = workInt[kAlpha];
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      // Seven steps give 224 and the eighth is cut to exactly 255, the value that the next test
      // waits for.
      alpha = std::min(alpha + kTextAlphaStep, 255);
      if (alpha == 255) state = 1;
      break;
    case 1:
      if (++workInt[kFrame] >= kHoldFrames) state = 2;
      break;
    default:
      alpha -= kTextAlphaStep;
      // The eighth step down goes from 31 to -1. Leaving here keeps a negative alpha out of the
      // shift below, where it would show as nearly opaque.
      if (alpha <= 0) {
        KillObject(this);
        return;
      }
      break;
  }
  spriteBlock.diffuse = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
}

// ---- backdrop ----

CBGTutoral3DObject::CBGTutoral3DObject(CEnemyGlobal* parent, int32_t pieceKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(pieceKind) {
  // The pieces are scenery, so they have no extent and their hit flags are off.
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  zet::ModelDrawBlock& b = modelBlock;
  b.x = workFloat[kLocalX] = x;
  b.y = workFloat[kLocalX + 1] = y;
  b.z = workFloat[kLocalX + 2] = z;
  if (kind == kStarDome) SetOwner(parent, this, 1);
  SetParent(this, parent);
  switch (kind) {
    case kStarDome:
      SetModel(this, kStarDomeModel);
      b.scale = kStarDomeScale;
      break;
    case kLatticeCentre:
      SetModel(this, kDummyModel);
      // Starts at nothing, so that the lattice opens out from its centre as MoveCentre raises the
      // scale.
      b.scale = 0.0f;
      break;
    default:
      SetModel(this, kLineModel);
      b.scale = kLineScale;
      b.blendMode = zet::kBlendScreen;
      b.rotationMode = 0;
      // The line model lies along z by itself; a quarter turn of yaw lays it along x, one of pitch
      // along y.
      if (kind == kLineAlongX) b.yaw = kHalfPi;
      if (kind == kLineAlongY) b.pitch = kHalfPi;
      break;
  }
}

void CBGTutoral3DObject::Move() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kStarDome:
      modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
      ApplyParentTransform();
      break;
    case kLatticeCentre:
      MoveCentre();
      break;
    default:
      MoveLine();
      break;
  }
}

void CBGTutoral3DObject::MoveCentre() {
  zet::ModelDrawBlock& b = modelBlock;
  if (Frame() == 0) {
    // 3 x 49 lines: each kind crosses the other two on a 10-unit grid.
    const int steps = static_cast<int>(kLatticeEdge / kLatticeStep);
    // With 30 / 10 = 3 steps, i and j run from -3 to 3, seven positions across each of the two
    // axes that a line does not run along.
    for (int i = -steps; i <= steps; ++i) {
      for (int j = -steps; j <= steps; ++j) {
        const float a = kLatticeStep * static_cast<float>(i), c = kLatticeStep * static_cast<float>(j);
        new CBGTutoral3DObject(this, kLineAlongZ, a, c, 0.0f);
        new CBGTutoral3DObject(this, kLineAlongX, 0.0f, c, a);
        new CBGTutoral3DObject(this, kLineAlongY, a, 0.0f, c);
      }
    }
    Frame() = 1;
  } else {
    b.scale = std::min(b.scale + kLatticeGrowth, kLatticeScale);
  }
  b.x = b.y = b.z = 0.0f;
  ApplyParentTransform();
  // The turn comes after the placing, so it shows from the next transform on.
  b.yaw += kLatticeTurn;
  b.roll += kLatticeTurn;
}

// The kinds are numbered z, x, y, which does not match the order of the axes, so the index cannot
// be computed from the kind.
int CBGTutoral3DObject::Axis() const {
  switch (kind) {
    case kLineAlongX:
      return 0;
    case kLineAlongY:
      return 1;
    default:
      return 2;
  }
}

void CBGTutoral3DObject::MoveLine() {
  float* local = &workFloat[kLocalX];
  float* velocity = &workFloat[kVelocityX];
  const int axis = Axis();
  // State 0 draws a speed and does not move the line. It is entered at the start and again after a
  // wrap along the line's own axis, so a line returns at a new speed.
  if (State() == 0) {
    // Both must be cleared before the drift is added below, or it would build up with each new
    // draw.
    velocity[1] = velocity[2] = 0.0f;
    // The draw gives 0.2 to 0.6 in steps of 0.1. A 3 makes 0.5 for a line along x, and 0.7 for one
    // along y or z, where the drift is added.
    velocity[axis] = static_cast<float>(GameRand() % 5) / 10.0f + kLineBaseSpeed;
    velocity[1] += kLatticeDrift;
    velocity[2] += kLatticeDrift;
    State() = 1;
  } else {
    for (int i = 0; i < 3; ++i) local[i] += velocity[i];
    if (local[axis] >= kLatticeEdge) {
      // Subtracting the whole width of 60 keeps the overshoot: 30.2 becomes -29.8.
      local[axis] -= 2.0f * kLatticeEdge;
      State() = 0;
    }
  }
  // The drift acts on y and z alone, so these are wrapped here for lines of all three kinds. This
  // also takes lines made at exactly 30 to -30 in their first step.
  for (int i = 1; i < 3; ++i)
    if (local[i] >= kLatticeEdge) local[i] -= 2.0f * kLatticeEdge;
  zet::ModelDrawBlock& b = modelBlock;
  b.x = local[0];
  b.y = local[1];
  b.z = local[2];
  ApplyParentTransform();
  // The draw block now holds the transformed position, so the glow depends on where the line is
  // after the lattice's turn and scale.
  const float distance = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
  // Full brightness holds up to a distance of about 5.9; at 10 the level is 150 and at 30 it is
  // 50. The test avoids dividing by zero at the origin.
  const float level = distance > 0.0f ? std::min(kLineGlow / distance, 255.0f) : 255.0f;
  b.red = b.green = b.blue = b.alpha = level / 255.0f;
}
