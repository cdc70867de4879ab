#include "game/frontend/Opening.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "engine/sound/Music.h"
#include "game/camera/Camera.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/Random.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

// Sprite slots of the opening scene.
constexpr int kCaptionLineSlot = 101;   // "opening\op_font01.png", 1024 x 32 cells
constexpr int kCaptionBlockSlot = 102;  // the same sheet, 1024 x 96 cells
constexpr int kPictureSlot = 103;       // "opening\earth.bmp", one 1024 x 512 cell

// Model slots of the opening scene; 100 is the shared placeholder.
constexpr int kMachineModel = 101;
constexpr int kMachineBackdropModel = 102;
constexpr int kCityBlockModel = 103;
constexpr int kBattleshipModel = 104;
constexpr int kCraftModel = 105;
constexpr int kSkyDomeModel = 106;
constexpr int kStarDomeModel = 999;
constexpr int kDummyModel = 100;

constexpr int32_t kMachineCameraScript = 801;
constexpr int32_t kCityCameraScript = 802;

// Each scene fades in from black in front of the captions' depth.
constexpr float kSceneFadeDepth = 0.0001f;
constexpr int32_t kSceneFadeFrames = 30;

struct Caption {
  int32_t frame;
  int32_t kind;
  int32_t cell;
  int32_t row;
  int32_t hold;
  uint8_t fast;
};

using O = COpening2DGraphics;

// The captions of the timeline: blocks introduce each part, lines tell it.
constexpr Caption kCaptions[] = {
    {0, O::kCaptionBlock, 5, 0, 120, 0},    {240, O::kCaptionBlock, 6, 0, 120, 0},
    {480, O::kCaptionLine, 1, 0, 60, 0},    {720, O::kCaptionLine, 2, 0, 120, 0},
    {750, O::kCaptionLine, 3, 1, 120, 0},   {780, O::kCaptionLine, 4, 2, 120, 0},
    {1100, O::kCaptionBlock, 7, 0, 120, 0}, {1340, O::kCaptionLine, 5, 0, 60, 0},
    {1580, O::kCaptionLine, 6, 0, 120, 0},  {1610, O::kCaptionLine, 7, 1, 120, 0},
    {1960, O::kCaptionBlock, 8, 0, 120, 0}, {2260, O::kCaptionLine, 8, 0, 120, 0},
    {2290, O::kCaptionLine, 9, 1, 120, 0},  {2320, O::kCaptionLine, 10, 2, 120, 0},
    {2640, O::kCaptionBlock, 4, 0, 240, 1}, {2640, O::kPicture, 0, 0, 260, 0},
};

constexpr int32_t kMusicStart = 0;
constexpr int32_t kMachineSceneStart = 720;
constexpr int32_t kRoseFog = 1100;
constexpr int32_t kCitySceneStart = 1340;

// The machine's two lamps, small pulsing billboards on it.
constexpr float kLampScale = 0.05f;

void FadeSceneIn() { new CFadeMask(CFadeMask::kFromBlack, kSceneFadeFrames, kSceneFadeDepth, 0); }

// An explosion somewhere around the city (within 40 of the scene's path),
// drifting back past the camera.
void ExplodeOverCity() {
  const float x = GameJitter(800), y = GameJitter(800), z = GameJitter(800);
  const float drift = -GameJitter(100, 800.0f);
  // Null when the explosions' pool is out of memory: that one is not made.
  static_cast<void>(new CEnemyExplode(kExplosionMedium, x, y, z, 0.0f, 0.0f, drift - 1.0f));
}

}  // namespace

// ---- controller ----

COpeningCtrl::COpeningCtrl() : CEnemyRender3D(0), buttons(std::make_shared<GButtonCheck>()) {}

void COpeningCtrl::Move() {
  UpdateButtonCheck(*buttons, gPadBits);
  const bool skip = buttons->fighterPressed != 0 || buttons->pausePressed != 0;
  if (skip && State() < kFadeToWhite) State() = kFadeToWhite;
  switch (State()) {
    case kSetUp:
      new CFadeMask(CFadeMask::kFromBlack, kSceneFadeFrames, 0.0f, 0);
      new COpening3DGraphics(this, COpening3DGraphics::kStarDome, 0.0f, 0.0f, 0.0f);
      new CEnemyFog(kFogToSteelBlue);
      State() = kTimeline;
      Frame() = 0;
      break;
    case kTimeline:
      Timeline(Frame());
      ++Frame();
      break;
    case kFadeToWhite:
      new CFadeMask(CFadeMask::kToWhite, kFadeFrames, 0.0f, 0);
      State() = kToTitle;
      Frame() = 0;
      break;
    case kToTitle:
      if (++Frame() == kFadeFrames) {
        KillObject(this);
        if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Stop();
        gClearAllObjects = 1;
        gSceneRequest = kSceneTitle;
        gCameraScriptRunning = 0;
      }
      break;
    default:
      break;
  }
}

void COpeningCtrl::Timeline(int32_t frame) {
  switch (frame) {
    case kMusicStart:
      if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Play();
      break;
    case kMachineSceneStart:
      FadeSceneIn();
      new COpening3DGraphics(this, COpening3DGraphics::kMachineScene, 0.0f, 0.0f, 0.0f);
      break;
    case kRoseFog:
      new CEnemyFog(kFogRoseClear);
      break;
    case kCitySceneStart:
      FadeSceneIn();
      new COpening3DGraphics(this, COpening3DGraphics::kCityScene, 0.0f, 0.0f, 0.0f);
      break;
    case kTimelineEnd:
      Frame() = 1;
      State() = kFadeToWhite;
      break;
    default:
      break;
  }
  for (const Caption& c : kCaptions) {
    if (c.frame == frame) new COpening2DGraphics(this, c.kind, c.cell, c.row, c.hold, c.fast);
  }
}

// ---- captions ----

COpening2DGraphics::COpening2DGraphics(CEnemyGlobal* parent, int32_t captionKind, int32_t cell, int32_t row,
                                       int32_t hold, uint8_t fast)
    : kind(captionKind) {
  SetOwner(parent, this, 1);
  SetParent(this, parent);
  zet::SpriteDrawBlock& b = spriteBlock;
  zet::DrawSink& sink = zet::GetDrawSink();
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.x = 400.0f;
  b.y = 268.0f;
  b.z = 0.0001f;
  b.patternCell = cell;
  b.diffuse = 0x00FFFFFFu;
  switch (kind) {
    case kCaptionLine:
      sprite = sink.SpriteSlot(kCaptionLineSlot);
      b.y = 408.0f + 32.0f * static_cast<float>(row);
      break;
    case kCaptionBlock:
      sprite = sink.SpriteSlot(kCaptionBlockSlot);
      break;
    case kPicture:
      sprite = sink.SpriteSlot(kPictureSlot);
      b.patternCell = 0;
      b.z = 0.0002f;
      break;
    default:
      break;
  }
  workInt[kHold] = hold;
  workInt[kFast] = fast;
}

void COpening2DGraphics::Move() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t step = workInt[kFast] != 0 ? 128 : (kind == kPicture ? 32 : 4);
  int32_t& alpha = workInt[kAlpha];
  switch (workInt[kState]) {
    case 0:
      alpha = 0;
      workInt[kState] = 1;
      break;
    case 1:
      alpha = std::min(alpha + step, 255);
      if (alpha == 255) workInt[kState] = 2;
      break;
    case 2:
      if (++workInt[kFrame] >= workInt[kHold]) workInt[kState] = 3;
      break;
    case 3:
      alpha = std::max(alpha - step, 0);
      if (alpha == 0) {
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  spriteBlock.diffuse = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
}

// ---- scene objects ----

COpening3DGraphics::COpening3DGraphics(CEnemyGlobal* parent, int32_t modelKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(modelKind) {
  SetOwner(parent, this, 1);
  zet::ModelDrawBlock& b = modelBlock;
  b.x = x;
  b.y = y;
  b.z = z;
  switch (kind) {
    case kMachineScene:
      SetModel(this, kMachineModel);
      b.scale = 16.0f;
      break;
    case kMachineBackdrop:
      SetModel(this, kMachineBackdropModel);
      SetParent(this, parent);
      break;
    case kCityScene:
      SetModel(this, kDummyModel);
      break;
    case kCityBlock:
      SetModel(this, kCityBlockModel);
      b.scale = 15.0f;
      velocityZ = -0.5f;
      break;
    case kBattleship:
      SetModel(this, kBattleshipModel);
      b.scale = 3.0f;
      velocityZ = 0.01f;
      break;
    case kCraft:
      SetModel(this, kCraftModel);
      b.scale = 3.0f;
      velocityZ = 1.0f;
      break;
    case kSkyDome:
      SetModel(this, kSkyDomeModel);
      b.scale = 36.0f;
      b.rotationMode = 0;
      break;
    case kStarDome:
      SetModel(this, kStarDomeModel);
      b.scale = 48.0f;
      b.rotationMode = 0;
      break;
    default:
      break;
  }
}

void COpening3DGraphics::Move() {
  if (gCurrentScene != kSceneOpening) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& b = modelBlock;
  switch (kind) {
    case kMachineScene:
      MoveMachineScene();
      break;
    case kMachineBackdrop:
      if (GetParent(this) == nullptr) {
        KillObject(this);
        return;
      }
      b.x = b.y = b.z = 0.0f;
      ApplyParentTransform();
      break;
    case kCityScene:
      MoveCityScene();
      break;
    case kCityBlock:
      // The blocks pass under the camera and come round again.
      if (b.z <= -360.0f) b.z += 720.0f;
      break;
    case kCraft:
      if (b.z > 60.0f) KillObject(this);
      break;
    case kSkyDome:
      if (GetOwner(this) == nullptr) KillObject(this);
      break;
    default:
      break;
  }
}

void COpening3DGraphics::MoveMachineScene() {
  if (Frame() == 0) {
    new CEnemyCamera(kCameraScript, this, kMachineCameraScript, 0.0f, 0.0f, 0.0f);
    new COpening3DGraphics(this, kMachineBackdrop, 0.0f, 0.0f, 0.0f);
    new CEnemyLight(kLightToRed, this);
    new BackGroundBbObject001(this, kBgPulseLamp, 0.0f, 0.0f, 0.0f, 0, kLampScale);
    new BackGroundBbObject001(this, kBgPulseLamp, 0.0f, -0.3f, 0.0f, 2, kLampScale);
  }
  modelBlock.yaw += 0.0001f;
  ++Frame();
  if (Frame() == 270) new CFadeMask(CFadeMask::kToBlack, 30, kSceneFadeDepth, 0);
  if (Frame() == 300) KillObject(this);
}

void COpening3DGraphics::BuildCity() {
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  new CEnemyLight(kLightRose, this);
  new CEnemyCamera(kCameraScript, this, kCityCameraScript, 0.0f, 0.0f, 0.0f);
  new COpening3DGraphics(this, kSkyDome, 0.0f, 0.0f, 0.0f);
  for (int i = -3; i <= 3; ++i) {
    for (int j = -3; j <= 3; ++j) {
      new COpening3DGraphics(this, kCityBlock, 120.0f * static_cast<float>(i), -160.0f, 120.0f * static_cast<float>(j));
    }
  }
  // The fleet in a loose column above the city.
  float a = 0.0f, b = 0.0f;
  for (int i = 0; i < 48; ++i) {
    a += 65.0f;
    if (a > 120.0f) a -= 240.0f;
    b += 45.0f;
    if (b > 60.0f) b -= 120.0f;
    new COpening3DGraphics(this, kBattleship, a, b, -240.0f + 15.0f * static_cast<float>(i));
  }
  new COpening3DGraphics(this, kCraft, 0.0f, 0.0f, 0.0f);
}

void COpening3DGraphics::MoveCityScene() {
  if (Frame() == 0) BuildCity();
  if (Frame() % 8 == 0) {
    for (int i = 0; i < 12; ++i) ExplodeOverCity();
    if (Frame() < 630) {
      const float x = GameJitter(800), y = GameJitter(800);
      GameRand();
      GameRand();
      new COpening3DGraphics(this, kCraft, x, y, -60.0f);
    }
  }
  ++Frame();
  if (Frame() == 660) new CFadeMask(CFadeMask::kToBlack, 90, kSceneFadeDepth, 0);
  if (Frame() == 720) KillObject(this);
}
