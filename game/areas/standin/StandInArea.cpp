#include "game/areas/standin/StandInArea.h"

#include "engine/files/Log.h"
#include "engine/sound/Music.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"

namespace {

constexpr int32_t kBossWarningButton = PadButton(6);
// Developer keys of the stand-in, on buttons the ship leaves alone by
// default: D the next play-camera preset, A the next scripted camera
// (following the area controller), S a camera shake, Space ends the area.
constexpr int32_t kPresetButton = PadButton(5);
constexpr int32_t kScriptButton = PadButton(3);
constexpr int32_t kShakeButton = PadButton(4);
constexpr int32_t kEndAreaButton = PadButton(8);
constexpr int32_t kPresetCount = 20;

// One enemy model of each area's resources (scenes 1-5).
constexpr int kPlaceholderModel[kSceneArea1 + kAreaCount] = {0, 202, 206, 122, 144, 142};
// What a placeholder enemy takes and gives.
constexpr int32_t kPlaceholderLife = 6;
constexpr int32_t kPlaceholderPoints = 500;
// Each area's sky dome (scenes 1-5).
constexpr int kBackdropModel[kSceneArea1 + kAreaCount] = {0, 105, 105, 106, 106, 107};

void ForEachTrack(void (zet::CzetMusic::*operation)()) {
  for (zet::CzetMusic* track : zet::gMusic)
    if (track != nullptr) (track->*operation)();
}

}  // namespace

CStandInAreaCtrl::CStandInAreaCtrl(int32_t sceneId) : scene(sceneId) {
  ResetStagePhase();
  // The flags each area's stage controller sets first.
  switch (scene) {
    case 3:
    case 4:
      gDebrisFallFlag = 1;
      gRibbonPulseFlag = 1;
      break;
    case 5:
      gRibbonPulseFlag = 0;
      break;
    default:
      gDebrisFallFlag = 0;
      gRibbonPulseFlag = 0;
      break;
  }
  new CStandInBackdrop(IsAreaScene(scene) ? scene : kSceneArea1);
  // The black fog preset, as each area's stage sets its own at its start:
  // the renderer's own fog would wash every model out to white.
  new CEnemyFog(kFogBlack);
  zet::WriteLogF("AREA %d (stand-in): enemies from the map; Esc pauses; Q shows the boss warning; Space ends the area",
                 scene);
  new CSystem2dDrawObject(CSystem2dDrawObject::kAreaTitle, 0, 0);
  // A button held from the scene before is not a fresh press.
  previousPad = gPadBits;
}

void CStandInAreaCtrl::Move() {
  // The pause menu stops it, as it stops everything of play.
  const int32_t fresh = gPadBits & ~previousPad;
  previousPad = gPadBits;
  if ((fresh & kBossWarningButton) != 0) {
    // Both title pictures of the area in turn.
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, bossWarnings % 2, 0);
    ++bossWarnings;
  }
  if ((fresh & kPresetButton) != 0) {
    preset = (preset + 1) % kPresetCount;
    SetCameraMode(kCameraPlay, preset);
    zet::WriteLogF("Camera preset %d", preset);
  }
  if ((fresh & kScriptButton) != 0) {
    do script = script % 999 + 1;
    while (!IsCameraScript(script));
    const zet::CameraView& view = CurrentCameraView();
    new CEnemyCamera(kCameraScript, this, script, view.eye.x, view.eye.y, view.eye.z);
    zet::WriteLogF("Camera script %d", script);
  }
  if ((fresh & kShakeButton) != 0) gCameraShake = 60;
  ++frames;
  if (frames >= kLength || (fresh & kEndAreaButton) != 0) HandOver();
}

void CStandInAreaCtrl::HandOver() {
  int32_t next = kSceneTitle;
  if (IsAreaScene(scene)) {
    const bool fullGame = gGameState != nullptr && gGameState->startArea == 0;
    if (!fullGame) {
      // A game of one area ends with the game-over caption, then the after-game flow.
      next = kSceneAfterGame;
    } else if (scene < kSceneArea1 + kAreaCount - 1) {
      if (scene >= 2) RecordHighestArea(scene - 1);
      next = scene + 1;
    } else if (gGameMode == 0) {
      RecordHighestArea(kAreaCount - 1);
      next = kSceneEnding;
    } else {
      // A replay watched to its end records no clear and earns nothing: no
      // ending, no after-game flow, back to the title.
      next = kSceneTitle;
    }
  }
  ForEachTrack(&zet::CzetMusic::Stop);
  gSceneRequest = next;
  KillObject(this);
  // A full game goes on into the next area with its ship, pause menu and
  // furniture; the area's own objects leave with their scene.
  if (!IsAreaScene(next)) gClearAllObjects = 1;
}

CStandInBackdrop::CStandInBackdrop(int32_t area) : CEnemyRender3D(1), scene(gCurrentScene) {
  SetModel(this, kBackdropModel[area]);
  modelBlock.scale = 40.0f;
  modelBlock.fog = 0;
}

void CStandInBackdrop::Move() {
  if (gCurrentScene != scene) {
    KillObject(this);
    return;
  }
  modelBlock.yaw += 0.0005f;
}

CPlaceholderEnemy::CPlaceholderEnemy(int32_t /*typeId*/, int32_t column) : CEnemyClipBySec3D(0), scene(gCurrentScene) {
  SetModel(this, kPlaceholderModel[IsAreaScene(scene) ? scene : kSceneArea1]);
  modelBlock.x = static_cast<float>(column - 15);
  modelBlock.z = 15.0f;
  velocityZ = -0.08f;
  // The ship's weapons take it down and score, so a stand-in game can earn
  // a place in the ranking; it never harms the ship.
  life = kPlaceholderLife;
  points = kPlaceholderPoints;
  halfExtentX = halfExtentZ = 1.0f;
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  destructionClass = kDestroyExplosion1;
}

void CPlaceholderEnemy::Move() {
  if (gCurrentScene != scene) KillObject(this);
}

CEnemyGlobal* PlaceholderEnemyFactory::CreateEnemy(int32_t typeId, int32_t column) {
  if (typeId < 1 || typeId > 1023) return nullptr;
  if (typeId >= 50 && gExtraWave != 1) return nullptr;
  return new CPlaceholderEnemy(typeId, column);
}

void MakeAreaStandIn(int32_t scene) { new CStandInAreaCtrl(scene); }

EnemyFactory* MakePlaceholderFactory() { return new PlaceholderEnemyFactory; }
