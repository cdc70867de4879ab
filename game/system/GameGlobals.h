#pragma once
// Game-wide state outside the game-state record. All zero before the first
// frame unless noted.
#include <cstdint>

#include "engine/base/Globals.h"
#include "platform/gfx/d3d/D3dxMath.h"

namespace zet {
struct CameraView;
class FogSettings;
class LightSet;
class CzetApplication;
}  // namespace zet
class CEnemyGlobal;
class CEnemySystem;
struct GameState;

extern CEnemySystem* gEnemySystem;          // set by the game application
extern CEnemySystem* gEnemySystemInstance;  // set by the system itself; the collision-list users read this one
extern GameState* gGameState;
extern zet::CameraView* gCamera;
extern zet::FogSettings* gFog;
extern zet::LightSet* gLights;
// The eye the camera-facing helpers use; follows gCamera's eye once the
// camera view is built here.
extern plat::Vector3 gCameraEye;
extern int32_t gSceneRequest;  // -1 none; 0 at start, so the first frame loads scene 0
extern int32_t gCurrentScene;
extern int32_t gPause;         // 0 running, 1 pause menu, 2 continue screen
extern int32_t gHitStop;       // frames left; counted down by the object pass
extern int32_t gFrameCounter;  // modulo 256
extern int32_t gPadBits;       // the frame's pad word (PadBits.h)
// The live player ship or null.
extern CEnemyGlobal* gPlayer;
// The phase of the running area script; its stage controller writes it,
// scenery and lights read it.
extern int32_t gStagePhase;

// The stage view of the area scripts: two poses of the backdrop (yaw,
// pitch and roll in half-turns) and the weight between them. Every stage
// controller turns its scenery by their blend each frame
// (game/areas/contract/StageView.h); nothing else reads it.
struct StageViewBlend {
  float yawA = 0.0f, pitchA = 0.0f, rollA = 0.0f;
  float yawB = 0.0f, pitchB = 0.0f, rollB = 0.0f;
  float weight = 0.0f;  // 0 shows pose A, 1 pose B
};
extern StageViewBlend gStageViewBlend;

extern uint8_t gExtraWave;
extern uint8_t gClearAllObjects;
extern uint8_t gMapScrollEnabled;
extern int32_t gDebugMenuCreated;
extern zet::CzetApplication* gApplicationRef;
// The window procedure and the frame loop share these with the game, so they
// live with the engine: the pause request, Ctrl's fast-forward, the F3 flag
// (also met as gF3HideFlag), the scripted-camera flag (also met as
// gCameraSequence), the game mode (0 normal play, 1 replay playback, 3
// tutorial) and the frame-divider counter.
using zet::gCameraScriptRunning;
using zet::gFastForward;
using zet::gGameMode;
using zet::gPauseMenuHidden;
using zet::gPauseRequest;
using zet::gSkipDraw;
// Debris falls and slows while 1; also met as gDebrisDrag.
extern uint8_t gDebrisFallFlag;
// Ribbon and glow effects pulse while 1; also met as gEffectPulse and gEffectGlowPulse.
extern uint8_t gRibbonPulseFlag;
// Lowest eye height of the replay demo camera; also met as gDemoCameraFloor and gDemoCameraMinY.
extern float gDemoEyeFloor;
