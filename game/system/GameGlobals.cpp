#include "game/system/GameGlobals.h"

#include "game/system/GameConstants.h"

CEnemySystem* gEnemySystem = nullptr;
CEnemySystem* gEnemySystemInstance = nullptr;
GameState* gGameState = nullptr;
zet::CameraView* gCamera = nullptr;
zet::FogSettings* gFog = nullptr;
zet::LightSet* gLights = nullptr;
plat::Vector3 gCameraEye = kDefaultEye;
int32_t gSceneRequest = 0;
int32_t gCurrentScene = 0;
int32_t gPause = 0;
int32_t gHitStop = 0;
int32_t gFrameCounter = 0;
int32_t gPadBits = 0;
CEnemyGlobal* gPlayer = nullptr;
int32_t gStagePhase = 0;
StageViewBlend gStageViewBlend{};
uint8_t gExtraWave = 0;
uint8_t gClearAllObjects = 0;
uint8_t gMapScrollEnabled = 0;
int32_t gDebugMenuCreated = 0;
zet::CzetApplication* gApplicationRef = nullptr;
uint8_t gDebrisFallFlag = 0;
uint8_t gRibbonPulseFlag = 0;
float gDemoEyeFloor = 0.0f;
