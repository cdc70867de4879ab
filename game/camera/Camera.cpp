#include "game/camera/Camera.h"

#include "engine/math/EngineMath.h"
#include "game/camera/CameraScripts.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/Random.h"
#include "game/objects/ShipFace.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

int32_t gCameraMode = 0;
int32_t gCameraSubMode = 0;
int32_t gCameraShake = 0;

namespace {

using V3 = plat::Vector3;

// Presets come in pairs: the even one eases into the framing, the odd one
// blends into it linearly.
constexpr CameraPreset kPresets[10] = {
    {kDefaultEye, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, -8.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, -18.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, -18.0f}, {0.0f, 0.0f, 0.0f}, {-0.3f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, -18.0f}, {0.0f, 0.0f, 0.0f}, {0.3f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, -18.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, -8.0f}, {-4.0f, 0.0f, 0.0f}, {-0.5f, 1.0f, 1.0f}},
    {{0.0f, 18.0f, 8.0f}, {4.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.0f}},
    {{0.0f, 40.0f, -2.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
    {{0.0f, 40.0f, -64.0f}, {0.0f, 0.0f, 12.0f}, {0.0f, 1.0f, 1.0f}},
};

constexpr int32_t kPlayFrameLimit = 1024;
constexpr int32_t kBlendFrames = 120;

// (to - from) / k per axis, as the game divides.
V3 Rate(V3 to, V3 from, float k) { return {(to.x - from.x) / k, (to.y - from.y) / k, (to.z - from.z) / k}; }
void AddTo(V3& v, V3 d) {
  v.x += d.x;
  v.y += d.y;
  v.z += d.z;
}

// Demonstration shots. Each travels for a fixed number of frames, then
// cross-fades into the next. Randomness is cosmetic: shots exist only while
// a replay plays back and must not move the gameplay generator.
struct DemoShot {
  int32_t travelFrames;
};
constexpr DemoShot kDemoShots[8] = {
    {400},  // 1001 circle at radius 16
    {400},  // 1002 the same circle backwards
    {300},  // 1003 fly-through towards -z
    {240},  // 1004 behind the player
    {240},  // 1005 above the player
    {300},  // 1006 forward glide towards -z
    {300},  // 1007 glide towards +z, the mirror of 1006
    {300},  // 1008 as 1003
};

enum DemoState : int32_t { kDemoStart = 0, kDemoTravel = 1, kDemoFinal = 2 };

// Work floats of a shot.
enum DemoFloat {
  kDemoAngle = 0,
  kDemoHeight = 1,
  kDemoRoll = 2,
  kDemoRollStep = 3,
  kDemoStartX = 4,
  kDemoStartY = 5,
  kDemoStartZ = 6,
  kDemoOffsetX = 7,
  kDemoOffsetY = 8,
  kDemoOffsetZ = 9,
};

int32_t DemoRand() { return CosmeticRand(); }

// An up vector (r, 1, 0) that rolls slowly one way.
void StartRoll(CEnemyCamera& c) {
  const float r = static_cast<float>(DemoRand() % 5) * 0.1f - 0.2f;
  c.workFloat[kDemoRoll] = r;
  c.workFloat[kDemoRollStep] = r > 0.0f ? 0.0005f : -0.0005f;
}
void Roll(CEnemyCamera& c) {
  c.up = {c.workFloat[kDemoRoll], 1.0f, 0.0f};
  c.workFloat[kDemoRoll] += c.workFloat[kDemoRollStep];
}

// A start point in front of or behind the field.
void StartAt(CEnemyCamera& c, float z) {
  c.workFloat[kDemoStartX] = static_cast<float>(DemoRand() % 30 - 15);
  c.workFloat[kDemoStartY] = static_cast<float>(DemoRand() % 20 - 10);
  c.workFloat[kDemoStartZ] = z;
}

const zet::CameraView& StartView() {
  static const zet::CameraView view = [] {
    zet::CameraView v;
    v.Reset();
    v.Look(kDefaultEye, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    return v;
  }();
  return view;
}

}  // namespace

const CameraPreset& GetCameraPreset(int32_t preset) {
  if (preset < 0 || preset >= 20) preset = 0;
  return kPresets[preset / 2];
}

const zet::CameraView& CurrentCameraView() { return gCamera != nullptr ? *gCamera : StartView(); }

void SetCameraView(V3 eye, V3 lookAt, V3 up) {
  if (gCamera == nullptr) return;
  gCamera->Look(eye, lookAt, up);
  gCameraEye = gCamera->eye;
}

bool DemoCameraCancel() { return GetSetting(SystemSetting::kDemoCameraCancel) == 1; }

bool DemoCamerasShowing() { return gGameMode == 1 && gReplayLog.plainCamera == 0; }

// ---- the camera object ----

CEnemyCamera::CEnemyCamera(int32_t cameraMode, CEnemyGlobal* cameraTarget, int32_t scriptNumber, float x, float y,
                           float z)
    // List B: cameras move after every object of play, so a followed target
    // has already moved this frame.
    : CEnemyRender3D(1), mode(cameraMode), script(scriptNumber) {
  modelBlock.x = x;
  modelBlock.y = y;
  modelBlock.z = z;
  gCameraMode = mode;
  if (mode == kCameraPlay) {
    gCameraSubMode = script;
    presetLastSeen = script;
  }
  if (mode == kCameraPlay || (mode == kCameraScript && script != 406)) up = {0.0f, 1.0f, 0.0f};
  if (cameraTarget != nullptr) {
    target = cameraTarget;
    hasTarget = 1;
    lookAt = cameraTarget->GetPosition();
  }
  rememberedEye = {x, y, z};
}

CEnemyCamera::~CEnemyCamera() = default;

void CEnemyCamera::SetEye(V3 eye) {
  modelBlock.x = eye.x;
  modelBlock.y = eye.y;
  modelBlock.z = eye.z;
}

void CEnemyCamera::SetEyeVelocity(V3 velocity) {
  velocityX = velocity.x;
  velocityY = velocity.y;
  velocityZ = velocity.z;
}

V3 CEnemyCamera::TargetPosition() const {
  const CEnemyGlobal* t = target.Get();
  return t != nullptr ? t->GetPosition() : V3{0.0f, 0.0f, 0.0f};
}

void CEnemyCamera::ClearSequenceFlags() {
  gCameraScriptRunning = 0;
  SetPlayerSequenceHold(0);
}

void CEnemyCamera::Move() {
  // A dead or deleted target ends the camera before it reads the target.
  if (hasTarget != 0 && target.Live() == nullptr) {
    KillObject(this);
    return;
  }

  // A routine may end the camera; the view of this frame is still set below.
  const bool demo = mode >= kCameraDemoFirst && mode <= kCameraDemoLast;
  if (mode == kCameraPlay) {
    MovePlayCamera();
  } else if (mode == kCameraScript) {
    RunCameraScript(*this);
  } else if (demo) {
    MoveDemoShot();
  }

  if (demo && modelBlock.y < gDemoEyeFloor) modelBlock.y = gDemoEyeFloor;
  rememberedEye = Eye();
  SetViewForFrame();
}

void CEnemyCamera::SetViewForFrame() {
  const bool cancel = DemoCameraCancel();
  const bool demoShowing = DemoCamerasShowing();
  if (gCameraMode == mode) {
    // With the cancel setting only the opening, title and the first area's
    // launch keep their scripted view; other set pieces leave the play framing.
    const bool keepsView = script == 101 || script == 801 || script == 802 || script == 999;
    const bool cancelled = cancel && mode == kCameraScript && !keepsView && !demoShowing;
    if (!cancelled) SetCameraView(Eye(), lookAt, up);
  }
  if (cancel && gCameraMode == kCameraScript && mode == kCameraPlay && !demoShowing) {
    SetCameraView(rememberedEye, lookAt, up);
  }
}

void CEnemyCamera::MovePlayCamera() {
  const int32_t s = gCameraSubMode;
  int32_t& frame = workInt[0];
  if (s != presetLastSeen) frame = 0;
  const CameraPreset& preset = GetCameraPreset(s);
  const zet::CameraView& view = CurrentCameraView();

  if (s % 2 == 0) {
    if (frame == 0) {
      lookAt = view.lookAt;
      up = view.up;
    }
    SetEyeVelocity(Rate(preset.eye, rememberedEye, 16.0f));
    lookAtRate = Rate(preset.lookAt, lookAt, 16.0f);
    upRate = Rate(preset.up, up, 16.0f);
  } else {
    if (frame == 0) {
      SetEyeVelocity(Rate(preset.eye, rememberedEye, static_cast<float>(kBlendFrames)));
      lookAt = view.lookAt;
      lookAtRate = Rate(preset.lookAt, lookAt, static_cast<float>(kBlendFrames));
      up = view.up;
      upRate = Rate(preset.up, up, static_cast<float>(kBlendFrames));
    }
    if (frame > kBlendFrames) {
      SetEyeVelocity({0.0f, 0.0f, 0.0f});
      lookAtRate = upRate = {0.0f, 0.0f, 0.0f};
      gCameraSubMode = s - 1;
    }
  }
  AddTo(lookAt, lookAtRate);
  AddTo(up, upRate);

  // Resume from whatever view another camera left.
  if (!DemoCameraCancel() && gCameraMode != kCameraPlay) {
    SetEye(view.eye);
    up = view.up;
  }

  presetLastSeen = s;
  if (frame < kPlayFrameLimit) ++frame;
}

void CEnemyCamera::MoveDemoShot() {
  if (gCameraMode != mode) {
    KillObject(this);
    return;
  }
  int32_t& frame = workInt[0];
  int32_t& state = workInt[1];
  const int32_t shot = mode - kCameraDemoFirst;

  if (state == kDemoFinal) {
    if (gCameraMode > 999) StartRandomDemoCamera();
    KillObject(this);
    return;
  }

  V3 player;
  GetPlayerPositionOrZero(player);
  if (state == kDemoStart) {
    switch (mode) {
      case 1001:
      case 1002:
        workFloat[kDemoHeight] = static_cast<float>(DemoRand() % 10 + 2);
        up = {0.0f, 1.0f, 0.0f};
        break;
      case 1003:
      case 1008:
      case 1006:
        StartAt(*this, 30.0f);
        StartRoll(*this);
        break;
      case 1007:
        StartAt(*this, -30.0f);
        StartRoll(*this);
        break;
      case 1004:
        workFloat[kDemoOffsetX] = 0.0f;
        workFloat[kDemoOffsetY] = 7.0f;
        workFloat[kDemoOffsetZ] = 10.0f;
        SetEye({player.x, player.y + 7.0f, player.z + 10.0f});
        StartRoll(*this);
        break;
      case 1005:
        workFloat[kDemoOffsetX] = static_cast<float>(DemoRand() % 21 - 10);
        workFloat[kDemoOffsetY] = 20.0f;
        workFloat[kDemoOffsetZ] = static_cast<float>(DemoRand() % 21 - 10);
        SetEye({player.x + workFloat[kDemoOffsetX], player.y + 20.0f, player.z + workFloat[kDemoOffsetZ]});
        StartRoll(*this);
        break;
      default:
        break;
    }
    state = kDemoTravel;
  }

  // Positions come from the frame count, so every shot lasts exactly its
  // travel whatever the float steps would add up to.
  const float f = static_cast<float>(frame);
  switch (mode) {
    case 1001:
    case 1002: {
      const float a = mode == 1001 ? f * 0.005f : 2.0f - f * 0.005f;
      SetEye({16.0f * SinF(a * kFloatPi), workFloat[kDemoHeight], 16.0f * CosF(a * kFloatPi)});
      lookAt = {0.0f, 0.0f, 0.0f};
      break;
    }
    case 1003:
    case 1008:
      SetEye({workFloat[kDemoStartX], workFloat[kDemoStartY], workFloat[kDemoStartZ] - 0.2f * f});
      lookAt = {0.0f, 0.0f, 0.0f};
      Roll(*this);
      break;
    case 1006:
    case 1007: {
      // 1006 glides towards -z looking ahead; 1007 mirrors it towards +z.
      const float step = mode == 1006 ? -0.1f : 0.1f;
      const float z = workFloat[kDemoStartZ] + step * f;
      SetEye({workFloat[kDemoStartX], workFloat[kDemoStartY], z});
      lookAt = {0.0f, 0.0f, mode == 1006 ? z - 20.0f : z + 20.0f};
      Roll(*this);
      break;
    }
    case 1004:
    case 1005: {
      const V3 goal{player.x + workFloat[kDemoOffsetX], player.y + workFloat[kDemoOffsetY],
                    player.z + workFloat[kDemoOffsetZ]};
      SetEyeVelocity(Rate(goal, Eye(), 32.0f));
      AddTo(lookAt, Rate(player, lookAt, 32.0f));
      Roll(*this);
      break;
    }
    default:
      break;
  }

  ++frame;
  if (frame >= kDemoShots[shot].travelFrames) {
    ScreenEffects().crossFade = 1.0f;
    SetEyeVelocity({0.0f, 0.0f, 0.0f});
    state = kDemoFinal;
  }
}

// ---- free functions ----

void SetCameraMode(int32_t mode, int32_t preset) {
  if (mode == kCameraPlay) gCameraScriptRunning = 0;
  if (gReplayLog.playback != 0 && gReplayLog.plainCamera == 0) {
    StartRandomDemoCamera();
    return;
  }
  gCameraMode = mode;
  gCameraSubMode = preset;
}

CEnemyCamera* StartRandomDemoCamera() {
  if (gReplayLog.playback == 0) return nullptr;
  int32_t i = DemoRand() % 8;
  if (kCameraDemoFirst + i == gCameraMode) i = (i + 1) % 8;
  const V3 eye = CurrentCameraView().eye;
  return new CEnemyCamera(kCameraDemoFirst + i, nullptr, 0, eye.x, eye.y, eye.z);
}

int32_t ToggleReplayDemoCamera() {
  if (gReplayLog.playback == 0 || gCameraMode == kCameraScript) return -1;
  gReplayLog.plainCamera = gReplayLog.plainCamera != 0 ? 0 : 1;
  if (gReplayLog.plainCamera != 0) {
    SetCameraMode(kCameraPlay, 0);
  } else {
    // The caption picks among the first seven shots.
    const V3 eye = CurrentCameraView().eye;
    new CEnemyCamera(kCameraDemoFirst + DemoRand() % 7, nullptr, 0, eye.x, eye.y, eye.z);
  }
  return gReplayLog.plainCamera;
}

void UpdateCameraShake() {
  if (gPause != 0) return;
  gCameraShake -= 1;
  if (gCameraShake < 1) {
    gCameraShake = 0;
    return;
  }
  // The shake is part of play (explosions start it), so it draws from the
  // gameplay generator like the recorded run did.
  const int32_t n = gCameraShake;
  const zet::CameraView& view = CurrentCameraView();
  V3 eye = view.eye;
  eye.x += GameJitter(n, 20.0f);
  eye.y += GameJitter(n, 20.0f);
  eye.z += GameJitter(n, 20.0f);
  SetCameraView(eye, view.lookAt, view.up);
}
