// Where the scene switch finds each scene's controller, each area's enemy
// factory and each area scene's load rows and enemy map: the areas'
// descriptors (game/areas/AreaList.h) for the areas, the front end's
// controllers for the rest.
#include "game/app/GameSeams.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/frontend/AfterGame.h"
#include "game/frontend/Ending.h"
#include "game/frontend/Opening.h"
#include "game/frontend/TitleCtrl.h"
#include "game/frontend/TutorialBackdrop.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneLooks.h"
#include "game/scenes/SceneTables.h"
#include "game/scenes/Scenes.h"

void InstallAreaLoadRows() {
  for (const AreaDescriptor* area : AllAreas()) {
    SetSceneLoadRows(area->Scene(), area->load);
    SetAreaMapFile(area->Scene(), area->map);
  }
}

void InstallAreaLooks() {
  for (const AreaDescriptor* area : AllAreas()) SetSceneLooks(area->Scene(), area->looks);
}

SceneMakers GameSceneMakers() {
  SceneMakers m;
  for (const AreaDescriptor* area : AllAreas()) {
    m.controller[area->Scene()] = area->makeStage;
    m.factory[area->Scene()] = area->makeFactory;
  }
  m.controller[kSceneEnding] = [](int32_t) { new CEndingCtrl; };
  m.controller[kSceneOpening] = [](int32_t) { new COpeningCtrl; };
  m.controller[kSceneTitle] = [](int32_t) { new CEnemyTitleCtrl; };
  for (int section = 0; section < 3; ++section)
    m.controller[kSceneTutorial1 + section] = [](int32_t scene) { new CBGTutoralCtrl(scene - kSceneTutorial1); };
  m.controller[kSceneAfterGame] = &MakeAfterGame;
  return m;
}

void InstallSceneMakers() {
  InstallAreaLoadRows();
  InstallAreaLooks();
  GetSceneMakers() = GameSceneMakers();
}
