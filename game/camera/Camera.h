#pragma once
// The camera objects that set the view of play every frame, and the global
// camera state the letterbox bars, side masks and fast-forward read.
//
// Three kinds of camera, told apart by their mode:
//   0          the play camera: one per game, glides between the twenty
//              framings chosen with SetCameraMode(0, preset);
//   1          a scripted camera: one set piece, one script (CameraScripts.h);
//   1001-1008  demonstration shots of replay playback, each ending in a cross
//              fade into the next.
// A camera is a 3D object without a model: its position is the eye and its
// velocity moves the eye after Move.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "platform/gfx/d3d/D3dxMath.h"

namespace zet {
struct CameraView;
}

constexpr int32_t kCameraPlay = 0;
constexpr int32_t kCameraScript = 1;
constexpr int32_t kCameraDemoFirst = 1001;
constexpr int32_t kCameraDemoLast = 1008;

// The mode of the camera most recently made or asked for.
extern int32_t gCameraMode;
// The play camera's current preset.
extern int32_t gCameraSubMode;
// Frames of screen shake left.
extern int32_t gCameraShake;

class CEnemyCamera : public CEnemyRender3D {
 public:
  // Eye at (x, y, z). With a target the camera looks at it and ends when the
  // target dies or is deleted.
  CEnemyCamera(int32_t mode, CEnemyGlobal* target, int32_t script, float x, float y, float z);
  ~CEnemyCamera() override;

  void Move() override;

  // The eye is the object's position.
  plat::Vector3 Eye() const { return {modelBlock.x, modelBlock.y, modelBlock.z}; }
  void SetEye(plat::Vector3 eye);
  void SetEyeVelocity(plat::Vector3 velocity);
  plat::Vector3 EyeVelocity() const { return {velocityX, velocityY, velocityZ}; }
  // The target's position, or the last one seen.
  plat::Vector3 TargetPosition() const;
  // Sets gCameraScriptRunning and the player's sequence-hold flag back.
  void ClearSequenceFlags();

  int32_t mode;
  int32_t script;  // the preset for mode 0, the script for mode 1, 0 for shots
  int32_t presetLastSeen = 0;
  ObjectRef<CEnemyGlobal> target;
  uint8_t hasTarget = 0;
  plat::Vector3 lookAt{0.0f, 0.0f, 0.0f};
  plat::Vector3 up{0.0f, 0.0f, 0.0f};
  plat::Vector3 rememberedEye{0.0f, 0.0f, 0.0f};
  // Per-frame rates of the play camera's look-at point and up vector.
  plat::Vector3 lookAtRate{0.0f, 0.0f, 0.0f};
  plat::Vector3 upRate{0.0f, 0.0f, 0.0f};

 private:
  void MovePlayCamera();
  void MoveDemoShot();
  void SetViewForFrame();
};

// mode 0 clears gCameraScriptRunning first. During replay playback with
// demonstration cameras a preset request starts a new shot instead and
// leaves the mode and preset alone.
void SetCameraMode(int32_t mode, int32_t preset);

// A demonstration shot other than the current one at the current eye. Only
// during replay playback; null otherwise. Draws from the cosmetic generator.
CEnemyCamera* StartRandomDemoCamera();

// The replay caption's camera switch (FIGHTER during playback): flips the
// plain-camera flag and starts the play framing or a demonstration shot.
// Ignored (returns -1) outside playback and while a scripted camera runs;
// otherwise returns the new flag.
int32_t ToggleReplayDemoCamera();

// Once per frame after the object pass: displaces this frame's view while
// gCameraShake counts down.
void UpdateCameraShake();

// The play camera's framing of a preset (0 to 19).
struct CameraPreset {
  plat::Vector3 eye, lookAt, up;
};
const CameraPreset& GetCameraPreset(int32_t preset);

// The view every camera writes and reads (gCamera). Without a game system
// there is none: setting does nothing and reading gives the start view.
const zet::CameraView& CurrentCameraView();
void SetCameraView(plat::Vector3 eye, plat::Vector3 lookAt, plat::Vector3 up);

// The "DEMO_CAMERA_CANCEL" setting: scripted set pieces keep the play framing.
bool DemoCameraCancel();
// A replay plays back with demonstration cameras.
bool DemoCamerasShowing();
