#pragma once
// Scenes and the scene switch. Any object requests a scene by writing its id
// into gSceneRequest; at the start of the next frame that neither the pause
// menu nor a hit-stop holds back, ChangeScene makes it current, loads its
// resources and builds its controller, which runs the scene from then on.
// The switch deletes no objects: a controller that hands over sets
// gClearAllObjects itself.
#include <cstdint>

#include "game/system/GameConstants.h"

class EnemyFactory;

// Scene ids. -1 in gSceneRequest means no request; an id not listed here
// switches without loading or building anything.
enum SceneId : int32_t {
  kSceneShared = 0,  // sound effects and the resources every scene shares
  kSceneArea1 = 1,   // to kSceneArea1 + kAreaCount - 1: the areas
  kSceneNone = 6,
  kSceneEnding = 7,
  kSceneOpening = 8,
  kSceneTitle = 9,
  kSceneTutorial1 = 21,  // to 23: the tutorial sections
  kSceneAfterGame = 31,
};

// Builds the controller of a scene; gets the scene id it was requested by.
using SceneControllerMaker = void (*)(int32_t scene);
using EnemyFactoryMaker = EnemyFactory* (*)();

inline constexpr int kSceneIdLimit = 32;

// The scene of one of the areas.
constexpr bool IsAreaScene(int32_t scene) { return scene >= kSceneArea1 && scene < kSceneArea1 + kAreaCount; }

// Who builds what, by scene id and by area: empty until the game installs
// the makers of its areas and front end (InstallSceneMakers,
// game/app/SceneMakers.cpp); tests put recorders.
struct SceneMakers {
  SceneControllerMaker controller[kSceneIdLimit] = {};
  EnemyFactoryMaker factory[kSceneArea1 + kAreaCount] = {};  // by area 1-5
};
SceneMakers& GetSceneMakers();

// Once per frame, from the frame update.
void ChangeScene();

// A new factory of the current area (scenes 1-5), null for any other scene;
// the caller deletes it.
EnemyFactory* CreateEnemyFactory();
