// Where the scene switch finds each scene's controller and each area's enemy
// factory. Stand-ins hold the places of the controllers and factories still
// to be built; each replaces its own entries here.
#include "game/app/GameSeams.h"
#include "game/areas/StandInArea.h"
#include "game/areas/area1/BGArea001.h"
#include "game/areas/area1/EnemyFactoryArea01.h"
#include "game/areas/area2/EnemyFactoryArea02.h"
#include "game/frontend/AfterGame.h"
#include "game/frontend/Ending.h"
#include "game/frontend/Opening.h"
#include "game/frontend/TitleCtrl.h"
#include "game/frontend/TutorialBackdrop.h"
#include "game/scenes/Scenes.h"

void InstallSceneMakers() {
  GetSceneMakers() = [] {
    SceneMakers m;
    for (int area = kSceneArea1; area < kSceneArea1 + kAreaCount; ++area) {
      m.controller[area] = &MakeAreaStandIn;
      m.factory[area] = &MakePlaceholderFactory;
    }
    m.controller[kSceneArea1] = &MakeArea1Stage;
    m.factory[kSceneArea1] = &MakeEnemyFactoryArea01;
    m.factory[kSceneArea1 + 1] = &MakeEnemyFactoryArea02;  // area 2
    m.controller[kSceneEnding] = [](int32_t) { new CEndingCtrl; };
    m.controller[kSceneOpening] = [](int32_t) { new COpeningCtrl; };
    m.controller[kSceneTitle] = [](int32_t) { new CEnemyTitleCtrl; };
    for (int section = 0; section < 3; ++section)
      m.controller[kSceneTutorial1 + section] = [](int32_t scene) { new CBGTutoralCtrl(scene - kSceneTutorial1); };
    m.controller[kSceneAfterGame] = &MakeAfterGame;
    return m;
  }();
}
