#include "game/scenes/Scenes.h"

#include "engine/sound/Music.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneLoading.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

void MakeController(int32_t scene) {
  const SceneControllerMaker make = GetSceneMakers().controller[scene];
  if (make != nullptr) make(scene);
}

// 0 when the scene could not be built; the process is then on its way out.
bool LoadOrEnd(int scene) {
  if (LoadSceneResources(scene) != 0) return true;
  GetSceneLoading().EndAfterLoadFailure();
  return false;
}

}  // namespace

SceneMakers& GetSceneMakers() {
  static SceneMakers makers;
  return makers;
}

void ChangeScene() {
  // The continue screen (pause 2) does not hold a switch back.
  if (gPause == 1 || gHitStop > 0) return;
  if (gSceneRequest < 0) {
    gSceneRequest = -1;
    return;
  }
  const int32_t scene = gSceneRequest;
  gCurrentScene = scene;
  gExtraWave = 0;
  ResetEnemyMap();

  if (scene <= kSceneTitle && !LoadOrEnd(scene)) return;

  // Every area's scene is switched to alike.
  switch (IsAreaScene(scene) ? kSceneArea1 : scene) {
    case kSceneShared:
      LoadSoundEffects();
      gEnemySpawnerOn = 0;
      break;
    case kSceneArea1:
      gMapScrollEnabled = 1;
      gEnemySpawnerOn = 1;
      MakeController(scene);
      if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Play();
      if (gGameState != nullptr) gGameState->currentArea = scene;
      break;
    case kSceneEnding:
      gEnemySpawnerOn = 0;
      MakeController(scene);
      if (gGameState != nullptr) gGameState->currentArea = 6;
      break;
    case kSceneOpening:
    case kSceneTitle:
      gEnemySpawnerOn = 0;
      MakeController(scene);
      break;
    case 21:
    case 22:
    case 23: {
      // The tutorial plays on area 1's resources and factory with its own map.
      if (!LoadOrEnd(kSceneArea1)) return;
      gMapScrollEnabled = 1;
      gCurrentScene = kSceneArea1;
      // Cleared first: a section map shorter than the grid must not leave
      // area 1's enemies in the rows it does not reach.
      ResetEnemyMap();
      gEnemySpawnerOn = 1;
      if (LoadEnemyMap(TutorialMapFile(scene - kSceneTutorial1)) == 0) {
        NoteSceneLoadFailure(TutorialMapFile(scene - kSceneTutorial1));
        GetSceneLoading().EndAfterLoadFailure();
        return;
      }
      MakeController(scene);
      break;
    }
    case kSceneAfterGame:
      // The after-game flow runs on the title's resources.
      if (!LoadOrEnd(kSceneTitle)) return;
      gEnemySpawnerOn = 0;
      MakeController(scene);
      break;
    default:  // 6 and ids without a scene
      break;
  }
  gSceneRequest = -1;
}

EnemyFactory* CreateEnemyFactory() {
  if (!IsAreaScene(gCurrentScene)) return nullptr;
  const EnemyFactoryMaker make = GetSceneMakers().factory[gCurrentScene];
  return make != nullptr ? make() : nullptr;
}
